/*
 * Turns the settings of either model family into what the editor pictures show: resource names,
 * label texts and the columns the labels are centred on. Both switchingDiagram overloads reduce
 * their settings to one TDiagramValues (switching points, hysteresis edges, a number formatter and
 * a unit) and leave the placing to layOut, so every label position is defined in one place. The
 * connection, device, terminal and timing functions are independent lookups that keep no state, so
 * each can be called again whenever a setting changes.
 */
#include "editors/limit/limitdiagram.h"

#include "editors/limit/limitsettings_texts.h"
#include "editors/limit/zv58300_texts.h"
#include "editors/limit/zv585700_texts.h"
#include "editors/frame/terminalzones.h"
#include "common/utils.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pv::limit {

namespace {

QString pictureName(int alarm, int contact)
{
    // Alarm 1 is MAX, 2 is MIN/MAX and any other value is MIN; contact 1 is N/C. Alarm 2 with
    // contact 1 therefore gives IDB_MIN_MAX_N_C.
    const char *kind = alarm == 1 ? "IDB_MAX_" : alarm == 2 ? "IDB_MIN_MAX_" : "IDB_MIN_";
    return QString::fromLatin1(kind) + (contact == 1 ? QStringLiteral("N_C") : QStringLiteral("N_O"));
}

// The labels of one diagram: p1, p2 the switching points, h1, h2 their
// hysteresis edges, text the value text and unit the suffix.
struct TDiagramValues {
    int alarm;
    int contact;
    double p1, p2, h1, h2;
    std::function<QString(double)> text;
    QString unit;
    bool marks; // ZV58300: "... " and " ..." on the MIN/MAX edges, no unit on the outer labels
};

TSwitchingDiagram layOut(const TDiagramValues &v)
{
    TSwitchingDiagram d;
    d.picture = pictureName(v.alarm, v.contact);
    const QString caption = limitsettings::rsschaltpunkt;
    // The second point's labels start hidden and are shown only for alarm 2.
    d.edge2.visible = d.point2.visible = d.caption2.visible = false;
    // For MIN/MAX, p1 sits at column 67 with its upper edge p1 + h1 at 114, and p2 sits at 240
    // with its lower edge p2 - h2 at 190. With marks on, the edges get "... " and " ...", and the
    // labels at 67 and 190 carry no unit.
    if (v.alarm == 2) {
        d.edge2.visible = d.point2.visible = d.caption2.visible = true;
        d.point1 = {v.text(v.p1) + (v.marks ? QString() : v.unit), 67};
        d.caption1 = {caption, 67};
        d.edge2 = {(v.marks ? QStringLiteral("... ") : QString()) + v.text(v.p1 + v.h1) + v.unit, 114};
        d.edge1 = {v.text(v.p2) + v.unit, 240};
        d.caption2 = {caption, 240};
        d.point2 = {v.text(v.p2 - v.h2) + (v.marks ? QStringLiteral(" ...") : v.unit), 190};
    } else if (v.alarm == 1) {
        d.point1 = {v.text(v.p1) + v.unit, 208};
        d.caption1 = {caption, 208};
        d.edge1 = {v.text(v.p1 - v.h1) + v.unit, 111};
    } else {
        d.point1 = {v.text(v.p1) + v.unit, 111};
        d.caption1 = {caption, 111};
        d.edge1 = {v.text(v.p1 + v.h1) + v.unit, 208};
    }
    return d;
}

QString restartOrStartup(const zv585700::TZV585700Settings &s)
{
    // A negative off delay means latching, which shows the RESTART picture; any other value shows
    // STARTUP.
    return s.times.offDelay < 0.0 ? QStringLiteral("RESTART") : QStringLiteral("STARTUP");
}

} // namespace

TSwitchingDiagram switchingDiagram(const zv58300::TZV58300Settings &s)
{
    using namespace zv58300;
    const int row = s.inputRow;
    // For a MAX alarm the first point is s.max, otherwise s.min, and the second point is always
    // s.max. The single hysteresis serves both edges.
    TDiagramValues v{s.alarm, s.contact, s.alarm == AlarmMax ? s.max : s.min, s.max, s.hyst, s.hyst,
                     nullptr, physicalUnitText(row), true};
    const bool physical = s.unit == UnitPhysical;
    // When the unit is not physical, each value goes through scaleToPhysical before formatting, so
    // the labels match physicalUnitText as their unit.
    v.text = [physical, row](double x) {
        return SystemNumber(physical ? x : double(scaleToPhysical(row, float(x))), 2, 4);
    };
    TSwitchingDiagram d = layOut(v);
    // The NE43 overlay belongs to one input row only.
    d.ne43 = row == NE43Row;
    return d;
}

TSwitchingDiagram switchingDiagram(TLimitModel model, const zv585700::TZV585700Settings &s)
{
    using namespace zv585700;
    const bool maxAlarm = s.alarm == AlarmMax;
    const double p1 = maxAlarm ? s.max : s.min, p2 = s.max;
    double h1, h2;
    if (model == TLimitModel::ZV58700) {
        // The hystereses are volts; the device keeps at least 0.2 V.
        h1 = std::max(maxAlarm ? s.hystMax : s.hystMin, 0.2);
        h2 = std::max(s.hystMax, 0.2);
    } else {
        // Percent of the switching point, at least the smallest step of the input.
        const double floor = s.input == Input150mV ? 0.05 : s.input == InputShunt ? shuntToPrimary(s, 0.05) : 0.01;
        // Turns the percentage into an absolute edge. 2 % of a point of 50 gives 1.0, while 2 % of
        // 0.3 on the 150 mV input gives 0.006 and is raised to the floor of 0.05. fabs prevents a
        // negative point from giving a negative edge.
        h1 = std::max(std::fabs((maxAlarm ? s.hystMax : s.hystMin) * p1 / 100.0), floor);
        h2 = std::max(std::fabs(s.hystMax * p2 / 100.0), floor);
    }
    // The formatter captures s by value, so the result does not depend on the caller's settings
    // after the call. The unit is empty, so each label is formatLimitText's text alone.
    TDiagramValues v{s.alarm, s.contact, p1, p2, h1, h2,
                     [model, s](double x) { return formatLimitText(model, s, x); }, QString(), false};
    return layOut(v);
}

QString connectionPicture(const zv58300::TZV58300Settings &s)
{
    using namespace zv58300;
    // A voltage row gives IDB_U_IN and any other row IDB_I_IN; latching appends _Q, as in
    // IDB_I_IN_Q.
    QString name = inputRange(s.inputRow).UnitCode == UnitVolt ? QStringLiteral("IDB_U_IN")
                                                                : QStringLiteral("IDB_I_IN");
    if (s.delayMode == DelayLatching)
        name += QStringLiteral("_Q");
    return name;
}

QString connectionPicture(TLimitModel model, const zv585700::TZV585700Settings &s)
{
    using namespace zv585700;
    // On the ZV58700 the picture depends only on latching, not on the input.
    if (model == TLimitModel::ZV58700)
        return QStringLiteral("IDB_IN_") + restartOrStartup(s);
    // For example, the shunt input with a negative off delay gives IDB_SH_RESTART.
    const char *prefix = s.input == Input150mV ? "IDB_U_" : s.input == InputShunt ? "IDB_SH_" : "IDB_I_";
    return QString::fromLatin1(prefix) + restartOrStartup(s);
}

bool shuntControlsVisible(const zv585700::TZV585700Settings &s) { return s.input == zv585700::InputShunt; }

QString devicePicture(TLimitModel model)
{
    switch (model) {
    case TLimitModel::ZV58300: return QStringLiteral("IDB_ZV58300");
    case TLimitModel::ZV58500: return QStringLiteral("IDB_ZV58500");
    // An enum value outside the three cases also falls through to the ZV58700 picture.
    case TLimitModel::ZV58700: break;
    }
    return QStringLiteral("IDB_ZV58700");
}

QString terminalHint(TLimitModel model, int x, int y)
{
    using namespace limitsettings;
    // The limit-value fronts have their terminals where the ZK7 transmitters have them.
    const int terminal = terminalAt(TTerminalLayout::ZK7, x, y);
    QString text;
    // Terminals 5 and 6 share the relay-contact text, and terminal 1's text differs between the
    // ZV58300 and the other models. A point that is on no numbered terminal returns an empty
    // string; terminal 6 gives "(6) " followed by the relay-contact text.
    switch (terminal) {
    case 8: text = rshilfsenergieminus; break;
    case 7: text = rshilfsenergieplus; break;
    case 6: case 5: text = rsrelaiskontakt; break;
    case 4: text = rseingangu; break;
    case 3: text = rsground; break;
    case 2: text = rseingangi; break;
    case 1:
        text = model == TLimitModel::ZV58300 ? zv58300::rstransmitterspeisung.text()
                                             : zv585700::rstransmitterspeisung.text();
        break;
    default: return {};
    }
    return QStringLiteral("(%1) ").arg(terminal) + text;
}

TTimingPicture timingPicture(TLimitModel model, TTimeEdit entered)
{
    // Only the off-delay picture carries the latching note. The maximum-time edit, and on the
    // ZV58300 every edit not listed (start-up, fault times), shows the maximum-time picture with
    // its caption at 83. On the other models those edits hide the picture.
    switch (entered) {
    case EditOnDelay: return {true, QStringLiteral("IDB_ONDELAY"), EditOnDelay, 64, false};
    case EditOffDelay: return {true, QStringLiteral("IDB_OFFDELAY"), EditOffDelay, 100, true};
    case EditMinTime: return {true, QStringLiteral("IDB_MINTIME"), EditMinTime, 64, false};
    case EditMaxTime: break;
    default:
        // The ZV58300 shows the maximum-time picture for every other time edit.
        if (model != TLimitModel::ZV58300)
            return {false, QString(), entered, 0, false};
        break;
    }
    return {true, QStringLiteral("IDB_MAXTIME"), EditMaxTime, 83, false};
}

} // namespace pv::limit
