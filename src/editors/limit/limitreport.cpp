/*
 * Builds the limit-value editors' configuration report from a window snapshot and renders it two
 * ways: as text columns and pictures on the shared PDF page, and as drawing steps for the printer.
 * buildLimitReport picks the model's text unit, then fills the head rows (shared head plus the
 * ZV58300 rows or the ZV58500/ZV58700 rows), the settings rows and, only when the fault output is
 * not standard, the fault items. limitPageRows and fillLimitReportPage go through the same
 * sequence: head, picture blank rows, settings, fault rows, DIP row. The page's picture positions
 * are derived from how many lines precede them, so that order matters. layoutLimitPrintedReport
 * places the same content with its own millimetre geometry and a moving y cursor.
 */
#include "editors/limit/limitreport.h"

#include "common/reportpage.h"
#include "common/utils.h"
#include "editors/limit/zv58300_settings.h"

#include <array>

namespace pv::limit {

// Each member is built from the unit, its own member name as key (via #name) and the German
// default text.
#define RS(name, text) name(u, #name, text)

// The base keeps the unit; every text member below is looked up under that same unit, which is
// what limitReportUnit relies on.
TLimitReportUnitTexts::TLimitReportUnitTexts(const char *u)
    : TReportUnitTexts(u),
      RS(rsmessstellennummer, "Messstellennummer"),
      RS(rseingang, "Eingang"),
      RS(rseingangsfilt, "Eingangsfilter"),
      RS(rsein, "Ein"),
      RS(rsaus, "Aus"),
      RS(rsalarm, "Alarm"),
      RS(rsschaltpunkt, "Schaltpunkt"),
      RS(rshysterese, "Hysterese"),
      RS(rsmax, "MAX"),
      RS(rsmin, "MIN"),
      RS(rshigh, "HIGH"),
      RS(rslow, "LOW"),
      RS(rsteachin, "TeachIN"),
      RS(rswirkrichtung, "Wirkrichtung"),
      RS(rsschaltverzoe, "Schaltverzögerung"),
      RS(rsquittungsbet, "Quittungsbetrieb"),
      RS(rsmeldeausgang, "Meldeausgang ...")
{
}

#undef RS

namespace {

// The ZV58300's own report unit, and one for the two models that share a window.
const TLimitReportUnitTexts zv58300Texts("zv58300report");
// Any model other than the ZV58300 uses this second unit (see limitReportTexts).
const TLimitReportUnitTexts zv585700Texts("zv585700report");

// standardMask is the fault mask counted as standard; itemBits[i] holds the mask bits of the i-th
// reported item; only the first itemCount entries are used, the rest stay zero.
struct TFaultBits {
    uint16_t standardMask;
    std::array<uint16_t, 8> itemBits;
    int itemCount;
};

const TFaultBits &faultBits(TLimitModel model)
{
    // An item may own several bits: the ZV58300's last item covers 0x180, the other models' last
    // 0x380. An item counts as set when any of its bits is set.
    static const TFaultBits zv58300{0x1F0, {0x001, 0x002, 0x004, 0x008, 0x010, 0x020, 0x040, 0x180}, 8};
    // The check group's sixth item is not reported.
    static const TFaultBits zv585700{0x3D0, {0x004, 0x008, 0x010, 0x040, 0x380}, 5};
    // Every model other than the ZV58300 gets the ZV58500/ZV58700 table.
    return model == TLimitModel::ZV58300 ? zv58300 : zv585700;
}

// In the snapshot's 0.1 s units, so 5 stands for 0.5 s.
constexpr uint16_t StandardFaultTime = 5; // 0.5 s

QString seconds(const QString &shown) { return shown + QStringLiteral(" s"); }

// Only the ZV58300 can be on NE43, and only with a valid row; validRow is checked first so
// inputRange is never called with an index such as -1.
bool isNE43(const TLimitReportSnapshot &s)
{
    return s.Model == TLimitModel::ZV58300 && zv58300::validRow(s.InputIndex)
           && zv58300::inputRange(s.InputIndex).Code == zv58300::NE43Row;
}

// Switching points follow the alarm kind: Alarm 0 gives only MIN, 1 only MAX, and 2 or any other
// value (including -1) gives MAX then MIN.
QList<TReportRow> zv58300Rows(const TLimitReportSnapshot &s, const TLimitReportUnitTexts &t,
                              TLimitReportOutput output)
{
    // Example: Max "20,0" with unit "mA" reads "20,0 mA" on the page and "20,0mA" on paper.
    const QString gap = output == TLimitReportOutput::Paper ? QString() : QStringLiteral(" ");
    const auto value = [&](const QString &shown) { return shown + gap + s.UnitText; };
    // Without a valid row the range cell stays empty.
    const QString range = zv58300::validRow(s.InputIndex)
                              ? zv58300::inputRange(s.InputIndex).Name.text(s.Language).trimmed()
                              : QString();
    QList<TReportRow> rows{{t.rseingang, range}, {t.rsalarm, s.AlarmText.trimmed()}};
    if (s.Alarm != 0)
        rows.append({t.rsschaltpunkt + u' ' + t.rsmax, value(s.Max)});
    if (s.Alarm != 1)
        rows.append({t.rsschaltpunkt + u' ' + t.rsmin, value(s.Min)});
    rows.append({t.rshysterese, value(s.Hyst)});
    rows.append({t.rsteachin, s.TeachIn});
    return rows;
}

// The ZV58500 shows its input (with the shunt for InputIndex 2) and uses mV or A; the ZV58700
// shows its AC/DC text and uses V.
QList<TReportRow> zv585700Rows(const TLimitReportSnapshot &s, const TLimitReportUnitTexts &t)
{
    QString input;
    QString unit;
    if (s.Model == TLimitModel::ZV58500) {
        input = s.InputText.trimmed();
        // Example: input text "Shunt", voltage "60", current "100" give "Shunt: 60 mV <ShuntAt>
        // 100 A".
        if (s.InputIndex == 2)
            input += QStringLiteral(": ") + s.ShuntVoltage + QStringLiteral(" mV ") + s.ShuntAt + u' '
                     + s.ShuntCurrent + QStringLiteral(" A");
        // Only InputIndex 1 is in mV; every other index, the shunt's included, is in A.
        unit = s.InputIndex == 1 ? QStringLiteral("mV") : QStringLiteral("A");
    } else {
        input = s.AcDcText.trimmed();
        unit = QStringLiteral("V");
    }
    QList<TReportRow> rows{{t.rseingang, input},
                           {t.rseingangsfilt, s.FilterOff ? t.rsaus.text() : t.rsein.text()},
                           {t.rsalarm, s.AlarmText.trimmed()}};
    // Example: shown "5,0" with unit V and AC/DC text "DC" gives "5,0 V DC".
    const auto point = [&](const QString &which, const QString &shown) {
        rows.append({t.rsschaltpunkt + u' ' + which, shown + u' ' + unit + u' ' + s.AcDcText});
    };
    const auto hysteresis = [&](const QString &which, const QString &shown) {
        rows.append({t.rshysterese + u' ' + which, shown + QStringLiteral(" %")});
    };
    // Alarm 2 writes HIGH from Max and LOW from Min, each followed by its hysteresis; an alarm
    // outside 0 to 2 adds no point rows.
    switch (s.Alarm) {
    case 0:
        point(t.rsmin, s.Min);
        hysteresis(t.rsmin, s.HystMin);
        break;
    case 1:
        point(t.rsmax, s.Max);
        hysteresis(t.rsmax, s.HystMax);
        break;
    case 2:
        point(t.rshigh, s.Max);
        hysteresis(t.rshigh, s.HystMax);
        point(t.rslow, s.Min);
        hysteresis(t.rslow, s.HystMin);
        break;
    default:
        break;
    }
    return rows;
}

QList<TReportRow> settingsRows(const TLimitReportSnapshot &s, const TLimitReportUnitTexts &t)
{
    QList<TReportRow> rows{{t.rswirkrichtung, s.Contact.trimmed()}};
    // Only these delay modes carry a single time in the third column; mode 5 instead adds the
    // extended rows below.
    const bool timed = s.DelayMode == 1 || s.DelayMode == 2 || s.DelayMode == 4;
    rows.append({t.rsschaltverzoe, s.DelayText.trimmed(), timed ? seconds(s.Delay) : QString()});
    if (s.DelayMode == 5) {
        QString off = seconds(s.OffDelay);
        // Example: an off-delay of "-0,1" shown as latching becomes "-0,1 s (Quittungsbetrieb)".
        if (s.OffDelayLatching)
            off += QStringLiteral(" (") + t.rsquittungsbet + u')';
        rows.append({QString(), s.OnDelayCaption, seconds(s.OnDelay)});
        rows.append({QString(), s.OffDelayCaption, off});
        rows.append({QString(), s.MinTimeCaption, seconds(s.MinTime)});
        rows.append({QString(), s.MaxTimeCaption, seconds(s.MaxTime)});
        // The start-up delay row exists only on the ZV58500 and ZV58700.
        if (s.Model != TLimitModel::ZV58300)
            rows.append({QString(), s.StartupCaption, seconds(s.Startup)});
    }
    // The closing blank row separates the settings from what follows.
    rows.append(TReportRow());
    return rows;
}

} // namespace

const char *limitReportUnit(TLimitModel model)
{
    // Every member carries the same unit, so the measuring-point text stands for all of them.
    return limitReportTexts(model).rsmessstellennummer.unit();
}

const TLimitReportUnitTexts &limitReportTexts(TLimitModel model)
{
    return model == TLimitModel::ZV58300 ? zv58300Texts : zv585700Texts;
}

// All three values must match exactly. Example: ZV58300 mask 0x1F0 with both times 5 is standard;
// a minimum ON time of 6 makes the report list the fault rows.
bool isStandardFaultOutput(TLimitModel model, uint16_t mask, uint16_t onDelay, uint16_t minOnTime)
{
    return mask == faultBits(model).standardMask && onDelay == StandardFaultTime
           && minOnTime == StandardFaultTime;
}

TLimitReport buildLimitReport(const TLimitReportSnapshot &s, TLimitReportOutput output, const QDate &today)
{
    const TLimitReportUnitTexts &t = limitReportTexts(s.Model);
    TLimitReport r;
    r.Model = s.Model;
    r.Title = t.rskonfigurationsprotok;
    r.Creator = reportCreator(t.rsversion);
    r.DocumentTitle = reportDocumentTitle(r.Title, s.MeasuringPoint);
    r.Subject = s.WindowCaption;
    r.DipLabel = t.rsdipschalter;
    r.DateSignature = t.rsdatumsignatur;
    r.Footer1 = t.rsfooter1;
    r.Footer2 = t.rsfooter2;
    r.Date = reportDate(today);

    r.Head = reportHeadRows(t, t.rsmessstellennummer, text16Trimmed(s.MeasuringPoint), s.DeviceTitle, s.Firmware,
                            s.SerialNumber);
    r.Head += s.Model == TLimitModel::ZV58300 ? zv58300Rows(s, t, output) : zv585700Rows(s, t);

    r.NE43 = isNE43(s);
    r.NE43Caption = s.NE43Caption;
    r.Settings = settingsRows(s, t);

    // The fault block is filled only for a non-standard fault output; otherwise FaultItems stays
    // empty and both renderers skip it.
    r.FaultRows = !isStandardFaultOutput(s.Model, s.FaultMask, s.FaultOnDelay, s.FaultMinOnTime);
    if (r.FaultRows) {
        const TFaultBits &bits = faultBits(s.Model);
        r.FaultLabel = s.Model == TLimitModel::ZV58300 ? s.FaultCaption : t.rsmeldeausgang.text();
        for (int i = 0; i < bits.itemCount; ++i)
            r.FaultItems.append({(s.FaultMask & bits.itemBits[size_t(i)]) != 0, s.FaultItems.value(i)});
        r.FaultDelay = {QString(), s.FailDelayCaption, seconds(s.FailDelay)};
        r.FaultMinTime = {QString(), s.FailMinTimeCaption, seconds(s.FailMinTime)};
    }
    // The DIP value is empty while the PC-mode note is hidden; both renderers then omit its value
    // line.
    r.Dip = {t.rsdipschalter, s.PcNoteShown ? s.PcNote : QString()};
    r.Wiring = s.Wiring;
    r.Diagram = s.Diagram;
    r.DipS1 = s.DipS1;
    r.DipS2 = s.DipS2;
    return r;
}

// The label goes only on the first item row (the list is still empty then); the page uses its own
// unset marker.
QList<TReportRow> limitFaultPageRows(const TLimitReport &r)
{
    QList<TReportRow> rows;
    if (!r.FaultRows)
        return rows;
    for (const TLimitFaultItem &item : r.FaultItems) {
        const char *marker = item.Set ? FaultMarkerSet : FaultMarkerUnsetPage;
        rows.append({rows.isEmpty() ? r.FaultLabel : QString(), QString::fromUtf8(marker) + item.Text});
    }
    rows << r.FaultDelay << r.FaultMinTime << TReportRow();
    return rows;
}

namespace {

// Blank rows that keep the text clear of the pictures on the page.
int pictureBlankRows(TLimitModel model) { return model == TLimitModel::ZV58300 ? 5 : 7; }

// Example: ZV58300 on NE43 gives 5 blanks, the caption and a blank, 7 rows; without NE43, 6; the
// other models 7 blanks.
QList<TReportRow> pictureRows(const TLimitReport &r)
{
    QList<TReportRow> rows(pictureBlankRows(r.Model));
    if (r.Model == TLimitModel::ZV58300) {
        if (r.NE43)
            rows.append({QString(), r.NE43Caption});
        rows.append(TReportRow());
    }
    return rows;
}

} // namespace

QList<TReportRow> limitPageRows(const TLimitReport &r)
{
    // Same order as fillLimitReportPage adds its lines, so row indexes match the page's text
    // lines.
    return r.Head + pictureRows(r) + r.Settings + limitFaultPageRows(r) + QList<TReportRow>{r.Dip};
}

void fillLimitReportPage(TReportPage &page, const TLimitReport &r)
{
    page.PRLabel2.Printable = false;
    page.PRLabel5.Printable = false;
    // The three columns share top and height and start empty, so line i of each belongs to the
    // same row.
    for (TReportItem *text : {&page.PRText1, &page.PRText2, &page.PRText4}) {
        text->Top = 102;
        text->Height = 550;
        text->Lines.clear();
    }
    page.PRText4.Left = 370;
    page.PRLabel4.Top = 50;
    page.PRPage1.MarginTop = 10;
    page.PRPage1.MarginBottom = 10;
    page.PRGridPanel1.Top = 10;
    page.PRGridPanel1.Height = 820;

    page.PReport1.Creator = r.Creator;
    page.PReport1.Author = QStringLiteral("Parvisto");
    page.PReport1.Title = r.DocumentTitle;
    page.PReport1.Subject = r.Subject;
    page.PRImage1.Picture = QStringLiteral("IDB_LOGO");
    page.PRLabel4.Caption = r.Title;

    // Each row adds a line to all three columns, empty ones too, keeping the columns aligned.
    const auto add = [&](const QList<TReportRow> &rows) {
        for (const TReportRow &row : rows) {
            page.PRText1.Lines.append(row.Label);
            page.PRText2.Lines.append(row.Value);
            page.PRText4.Lines.append(row.Third);
        }
    };
    add(r.Head);
    // The pictures follow the rows above them.
    const int n = int(page.PRText1.Lines.size());
    // 13 page units per line. Example: top 102 and 10 head lines give base 232, so the ZV58300
    // wiring picture stands at 242 and the diagram at 252.
    const int base = page.PRText1.Top + 13 * n;
    page.PRImage3.Left = 90;
    page.PRImage3.Top = base + (r.Model == TLimitModel::ZV58300 ? 10 : 20);
    page.PRImage3.Width = 104;
    page.PRImage3.Height = 75;
    page.PRImage3.Picture = r.Wiring;
    page.PRImage2.Left = 212;
    page.PRImage2.Top = base + 20;
    page.PRImage2.Width = 200;
    page.PRImage2.Height = 40;
    page.PRImage2.Picture = r.Diagram;
    // The blank picture rows reserve the space the pictures take, so the settings start below
    // them.
    add(pictureRows(r));
    add(r.Settings);
    add(limitFaultPageRows(r));
    // The DIP row has no third text, and no value line while the note is
    // hidden, so the pictures then stand at its height.
    page.PRText1.Lines.append(r.Dip.Label);
    if (!r.Dip.Value.isEmpty())
        page.PRText2.Lines.append(r.Dip.Value);

    // Here 14 units per line of PRText2. Example: 40 lines from top 102 put the DIP pictures at
    // 662.
    const int dipTop = page.PRText2.Top + 14 * int(page.PRText2.Lines.size());
    page.PRImageDIP_S1.Top = dipTop;
    page.PRImageDIP_S1.Picture = r.DipS1;
    page.PRImageDIP_S2.Top = dipTop;
    page.PRImageDIP_S2.Picture = r.DipS2;
    page.PRLabel1.Top = page.PRImageDIP_S2.Top + page.PRImageDIP_S2.Height + 3;
    page.PRLabel1.Caption = QString::fromLatin1(ReportDipNamesPage);

    // Date, signature boxes and footer all move down by the same 52 units, keeping their relative
    // layout.
    for (TReportItem *item : {&page.PRLabelDatum, &page.PRRect1, &page.PRRect2, &page.PRLabel3, &page.PRText3})
        item->Top += 52;
    page.PRLabelDatum.Caption = r.Date;
    page.PRLabel3.Caption = r.DateSignature;
    page.PRText3.Lines = {r.Footer1, r.Footer2};
}

QList<TPrintOp> layoutLimitPrintedReport(const TLimitReport &r, const TPrintMetrics &m)
{
    TPrintLayout p(m);
    const TPrintColumns c = printColumns(m.geometry);
    const bool zv58300 = r.Model == TLimitModel::ZV58300;
    const int s = m.lineStep11;
    // y is the cursor down the sheet; each block advances it by line steps or picture heights.
    int y = c.Y0 + p.mmY(45);

    p.head(c, r.Title);
    y = p.rows(c, y, r.Head);

    const int wiringLeft = c.X0 + p.mmX(15);
    const int wiringTop = y + p.mmY(1);
    p.picture(r.Wiring, wiringLeft, wiringTop, p.mmX(28), p.mmY(20));
    // Text continues one line below the wiring picture; the diagram is placed from wiringTop and
    // does not move y.
    y = wiringTop + p.mmY(20) + s;
    if (r.NE43) {
        p.text(c.X1, y, r.NE43Caption);
        y += 2 * s;
    }
    p.picture(r.Diagram, c.X1, wiringTop + p.mmY(6), p.mmX(67), p.mmY(13));

    for (const TReportRow &row : r.Settings) {
        p.text(c.X0, y, row.Label);
        p.text(c.X1, y, row.Value);
        p.text(c.X3, y, row.Third);
        y += s;
    }

    if (r.FaultRows) {
        p.text(c.X0, y, r.FaultLabel);
        // Fault items are drawn in 8 point; the size goes back to 11 for the time rows.
        p.fontSize = 8;
        const auto item = [&](int i) {
            const TLimitFaultItem &f = r.FaultItems[i];
            return QString::fromUtf8(f.Set ? FaultMarkerSet : FaultMarkerUnsetPaper) + f.Text;
        };
        if (zv58300) {
            // Two items per line: the ZV58300's eight items take four lines as pairs 0-1, 2-3,
            // 4-5, 6-7.
            for (int i = 0; i + 1 < r.FaultItems.size(); i += 2) {
                p.text(c.X1, y, item(i));
                p.text(c.X2, y, item(i + 1));
                y += s;
            }
        } else {
            for (int i = 0; i < r.FaultItems.size(); ++i) {
                p.text(c.X1, y, item(i));
                y += s;
            }
        }
        p.fontSize = 11;
        for (const TReportRow &row : {r.FaultDelay, r.FaultMinTime}) {
            p.text(c.X1, y, row.Value);
            p.text(c.X3, y, row.Third);
            y += s;
        }
        // Extra spacing after the fault block: one line for the ZV58300, two for the others.
        y += zv58300 ? s : 2 * s;
    }

    p.text(c.X0, y, r.Dip.Label);
    // Without the PC-mode note the DIP pictures start on the label's own line.
    if (!r.Dip.Value.isEmpty()) {
        p.text(c.X1, y, r.Dip.Value);
        y += s;
    }
    p.picture(r.DipS1, c.X1, y, p.mmX(39), p.mmY(13));
    p.picture(r.DipS2, c.X1 + p.mmX(42), y, p.mmX(39), p.mmY(13));
    // The DIP pictures are 13 mm high; the cursor moves 14 mm to leave a gap before the switch
    // names.
    y += p.mmY(14);
    p.text(c.X1, y, QString::fromLatin1(ReportDipNamesPrint));
    y += (zv58300 ? 4 : 3) * s;

    p.signatureAndFooter(c, y, r.Date, r.DateSignature, 264, r.Footer1, r.Footer2);
    return p.ops;
}

} // namespace pv::limit
