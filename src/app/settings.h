#pragma once
// The program's settings under QSettings("Vorka", "Parvisto"). Integers and
// Booleans are stored as integers (Booleans 0 and 1) and read with toInt;
// a value that is missing or not a number keeps its default.

#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>
#include <array>
#include <optional>

class QSettings;

namespace pv {

inline constexpr const char *SettingsVersion = "3.10.0";

// Everything the main window keeps in the settings, the recent files among
// them. The port dialog reads and writes its own three values (COMdialog,
// Port, COMconfirmed; link/ui/modbusform.h).
struct TSettingsValues {
    int PosX = 10;
    int PosY = 10;
    int DimX = 600;
    int DimY = 400;
    std::array<QString, 4> Files;   // recent files 1 to 4; empty = none
    QString LoadPath;               // start folder of the parameter-file dialogs
    QString PDFPath;                // start folder of the report dialog
    QString Language;               // "de", "en", "fr", or any two-letter code
    int TempMWZ = 0;                // temperature unit: 0 degC, 1 degF
    bool StartInfo = true;          // show the about box at start
    bool ComAutoStart = true;       // identify and select the connected device at start (only read)
    // Overrides of the device-table rows, by built-in row (only read).
    std::array<std::optional<QString>, 12> RowOverrides;
};

// The user's documents folder: the start folder where none is stored.
QString DefaultDocumentsFolder();

class SettingsCodec {
public:
    // Reads into values, whose fields hold the defaults to keep for missing
    // values (Language: the one from the locale). LoadPath and PDFPath fall back
    // to the documents folder. Returns true when the stored settings come from
    // another program version (or none), so the caller writes them all back.
    static bool load(TSettingsValues &values);
    // The same from settings of one's own (a file a test or fuzzer wrote).
    static bool load(TSettingsValues &values, const QSettings &from);
    // Writes the main window's values in their fixed order: PosX, PosY, DimX,
    // DimY, File1..File4, LoadPath, PDFPath, Language, TempMWZ, Version, StartInfo.
    // Neither ComAutoStart, the row overrides nor the port values are written.
    static void save(const TSettingsValues &values);
    // The same writes, in the same order, handed to a writer of one's own.
    using SettingsWriter = std::function<void(const QString &name, const QVariant &value)>;
    static void save(const TSettingsValues &values, const SettingsWriter &write);

    // Reading helpers with the fallback rule, for other windows' values (for
    // example a window position of their own).
    static int readInt(const QSettings &s, const QString &name, int fallback);
    static bool readBool(const QSettings &s, const QString &name, bool fallback);
    // A stored window position (x and y, each with its fallback). A coordinate
    // beyond kCoordinateLimit either way lies off every screen there can be:
    // the position then counts as missing as a whole, so the window's
    // arithmetic never meets a value near the integer limits.
    static QPoint readPosition(const QSettings &s, const QString &xName, const QString &yName, QPoint fallback);
    // A stored window size, held to 0..kCoordinateLimit (the window's minimum size still applies).
    static int readExtent(const QSettings &s, const QString &name, int fallback);
    // The window system's coordinates are 16-bit.
    static constexpr int kCoordinateLimit = 32767;
};

} // namespace pv
