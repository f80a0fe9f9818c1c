#pragma once
// What distinguishes the seven temperature editors in their shared frame:
// device identity, unit and help folder, file layout and save rules, the
// menus they have and the names their menu items carry.

#include "editors/temperature/parameterfile.h"
#include "editors/temperature/terminalhints.h"

#include <QPoint>

namespace pv {

struct TTemperatureModel {
    int row;                  // row of the device table
    const char *unit;         // the editor's unit, also its help folder
    uint8_t deviceType;
    uint8_t variant;
    TRecordLayout layout;     // what its parameter files hold

    bool saveDialogOnSaveButton; // "Datensatz speichern" always asks for the file
    bool saveAsOnQuestion;       // "Ja" to the save question saves like "Speichern unter ..."
    bool numberWhenNameEmpty;    // default file name: the row's Number when its Name is empty
    bool resetsUnitToCelsius;    // shows every temperature in degrees Celsius
    bool hasUnitMenu;            // "°C" / "°F" entries
    bool hasSimulation;          // "Simulation ..." entry
    bool hasItemHint;            // hint beside the open sensor list
    bool hasDipPictures;
    bool dipHighlightsPcMode;    // the PC-mode-only word shows yellow knobs and the note
    bool clearsValueOnPictureLeave; // leaving the device picture empties the diagram's value text
    bool helpFolderInCapitals;   // help keywords of the frame controls carry the folder in capitals

    TTerminalLayout terminals;
    const char *devicePicture;
    const char *overlayPicture;
    QPoint devicePicturePos;
    QPoint overlayPos;
    QPoint diagramPos;
    QPoint valueLabelPos;

    // Object names of the language items, of the help menu and its items
    // (help, web site, separator, about); they differ between the editors.
    const char *languageItems[3];
    const char *helpMenu;
    const char *helpItems[4];
};

// What the model's files hold and whose rules they keep.
inline TTemperatureFileModel fileModelOf(const TTemperatureModel &m) { return {m.deviceType, m.variant, m.layout}; }

// The seven models by row (0 Z81K73400 ... 6 ZK73900); nullptr for other rows.
const TTemperatureModel *temperatureModel(int row);

} // namespace pv
