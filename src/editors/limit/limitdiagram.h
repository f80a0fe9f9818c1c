#pragma once
// What the limit-value editors' pictures show, as functions of the settings:
// the switching diagram with the values written under it, the connection
// picture, the terminal hints of the device picture and the timing picture
// of the extended delay page. The windows only load and place them.

#include "editors/limit/zv58300_settings.h"
#include "editors/limit/zv585700_settings.h"

#include <QString>

namespace pv::limit {

// Size of the switching diagram picture; label columns count from its left.
inline constexpr int DiagramWidth = 300;
inline constexpr int DiagramHeight = 58;

struct TDiagramLabel {
    QString text;
    int centre = 0; // column the label is centred on
    bool visible = true;
};

struct TSwitchingDiagram {
    QString picture;       // "IDB_MIN_N_O" ...
    TDiagramLabel point1;  // Label17: the (first) switching point
    TDiagramLabel caption1; // Label20: "Schaltpunkt" under it
    TDiagramLabel edge1;   // Label18: hysteresis edge, or the second point
    TDiagramLabel edge2;   // Label16: MIN/MAX only, the first point's edge
    TDiagramLabel point2;  // Label19: MIN/MAX only, the second point's edge
    TDiagramLabel caption2; // Label21: MIN/MAX only
    bool ne43 = false;     // ZV58300: the NE43 overlay and its note
};

TSwitchingDiagram switchingDiagram(const zv58300::TZV58300Settings &s);
TSwitchingDiagram switchingDiagram(TLimitModel model, const zv585700::TZV585700Settings &s);

// The connection picture's name; for the ZV58500 the shunt controls are shown
// exactly when the external shunt is chosen.
QString connectionPicture(const zv58300::TZV58300Settings &s);
QString connectionPicture(TLimitModel model, const zv585700::TZV585700Settings &s);
bool shuntControlsVisible(const zv585700::TZV585700Settings &s);

// The device front of a model.
QString devicePicture(TLimitModel model);
inline constexpr const char *TerminalOverlayPicture = "IDB_ZKKLEMMEN";

// "(n) " and the terminal's function under the point (x, y) of the device
// picture, empty outside every terminal.
QString terminalHint(TLimitModel model, int x, int y);

// The time edits that show a timing picture when entered.
enum TTimeEdit {
    EditOnDelay,
    EditOffDelay,
    EditMinTime,
    EditMaxTime,
    EditStartup,
    EditFailDelay,
    EditFailMinTime,
};
struct TTimingPicture {
    bool visible;          // picture and title shown
    QString picture;
    TTimeEdit captionOf;   // the extended page's caption the title takes
    int centre;            // title column from the picture's left edge
    bool latchingNote;     // "fuer Quittungsbetrieb -0,1 einstellen"
};
TTimingPicture timingPicture(TLimitModel model, TTimeEdit entered);

} // namespace pv::limit
