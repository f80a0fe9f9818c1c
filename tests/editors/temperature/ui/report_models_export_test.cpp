// The configuration reports of the ZK73100, Z81K74100 and Z81K73400 editors,
// exported as PDF and printed (to a PDF-format printer), read back with
// pdftotext and pdfinfo: the rows the window's settings give, in German and
// French, and the ZK73100's second page for its editable characteristic.

#include "common/ui/controls.h"
#include "editors/frame/ui/pdfexportform.h"
#include "editors/frame/ui/printreport.h"
#include "editors/temperature/report.h"
#include "editors/temperature/ui/reportpdf.h"
#include "editors/temperature/ui/z81k73400form.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "editors/temperature/ui/zk73100form.h"
#include "editors/temperature/zk73100_output.h"
#include "support/editorwindowtest.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

using namespace pv;
using pvtest::infoField;
using pvtest::pdfLines;

namespace {

// Adds report helpers to the shared editor fixture. The helpers reach the same script, PDF export
// form and language as the editor under test.
class ModelReportExport : public pvtest::ExportingEditorWindowTest {
protected:
    // A record as a device read leaves it.
    static void deviceRecord(const char *measuringPoint, uint16_t firmware, uint32_t serial)
    {
        DeviceData.MeasuringPoint = text16FromString(QString::fromLatin1(measuringPoint));
        DeviceData.Firmware = firmware;
        DeviceData.SerialNumber = serial;
    }
    // The global language alone does not relabel an open window, so the editor is told to apply
    // it.
    static void switchLanguage(TTemperatureEditorForm &ed, const char *lang)
    {
        setLanguage(lang);
        ed.ApplyLanguage();
    }
    QString exportTo(TTemperatureEditorForm &ed, const QString &name)
    {
        const QString path = dir.filePath(name);
        script.answerFile(path);
        ed.MenuItem7->trigger();
        return path;
    }
    // The output name is cleared after the print so the shared printer does not keep it. The path
    // is returned whether or not a file was written.
    QString printTo(TTemperatureEditorForm &ed, const QString &name)
    {
        QPrinter &printer = ReportPrinter();
        const QString path = dir.filePath(name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        script.answerPrint(true);
        ed.MenuItem8->trigger();
        printer.setOutputFileName(QString());
        return path;
    }
    // The table rows appear in this order on the page, one after the other.
    static void expectTable(const QStringList &lines, const QStringList &table)
    {
        const qsizetype first = lines.indexOf(table.first());
        ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.mid(first, table.size()), table) << lines.join(u'\n').toStdString();
    }
    static QString number(double v) { return reportNumber(v, 1); }
    static void click(RadioGroup *g, int i) { g->button(i)->click(); }

    QTemporaryDir dir;
};

// The characteristic as the characteristic window leaves it: Ohm in, °C out.
void storeCurve(const char *name)
{
    DeviceData.CurveName = text16Padded(name, ' ');
    DeviceData.CurveKinds = 0x00;
    // All 21 points are written, and the second page lists one row for each.
    for (int i = 0; i < 21; ++i)
        DeviceData.CurvePoints[size_t(i)] = {i * 10 - 50, 80.0f + float(i) * 2.5f};
}

} // namespace

TEST_F(ModelReportExport, Zk73100WithLineResistanceAndAdjustableVoltage)
{
    auto ed = open<TZK73100Form>(2);
    choose(ed->SensorCombo, ed->SensorCombo->findText(QStringLiteral("Pt 100")));
    choose(ed->KompensationComboBox, 2); // 2-wire
    // The leading space is trimmed in the report, which shows "1,5 Ohm".
    ed->EditOfs2Wire->setText(QStringLiteral(" 1,5"));
    edit(ed->AnfangFloatSpinEdit, -50);
    edit(ed->EndFloatSpinEdit, 150);
    choose(ed->AusgangComboBox, zk73100::OutputAdjustableVoltage);
    edit(ed->OutEndFloatSpinEdit, 10);
    edit(ed->OutAnfangFloatSpinEdit, 2);
    deviceRecord("TT-0815", 0x0260, 4711);
    const QString file = exportTo(*ed, QStringLiteral("zk73100.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(script.messages().isEmpty());

    const QStringList lines = pdfLines(file, 1);
    expectTable(lines, {
                           QStringLiteral("Messstellennummer TT-0815"),
                           QStringLiteral("Gerät ") + ed->Label1->text(),
                           QStringLiteral("Firmware Version 02.6.0"),
                           QStringLiteral("Seriennummer 00004711"),
                           QStringLiteral("Sensor Pt 100"),
                           QStringLiteral("Kompensation 2-Leiter"),
                           QStringLiteral("Leitungswid. 2-Leiter 1,5 Ohm"),
                           QStringLiteral("Messbereich"),
                           QStringLiteral("Messbereichsanfang ") + number(-50) + QStringLiteral(" °C"),
                           QStringLiteral("Messbereichsende ") + number(150) + QStringLiteral(" °C"),
                           QStringLiteral("Ausgang ") + ed->AusgangComboBox->currentText(),
                           QStringLiteral("Ausgangsbereich ") + number(2) + QStringLiteral(" V bis ") + number(10)
                               + QStringLiteral(" V"),
                           QStringLiteral("Kennlinie ") + ed->KennlinieComboBox->currentText(),
                           QStringLiteral("bei Fehler ") + ed->FehlerComboBox->currentText(),
                       });
    EXPECT_TRUE(lines.contains(QStringLiteral("DIP-Schalter")));
    EXPECT_EQ(infoField(file, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_EQ(infoField(file, QStringLiteral("Title")), QStringLiteral("Protokoll der Programmierung - TT-0815"));
    // The connection picture is the one named for the 2-wire compensation chosen at the start.
    EXPECT_EQ(pdf->PRImage3.Picture.toString(), QStringLiteral("IDB_2POL"));
    // An adjustable range is no DIP setting: the note shows.
    EXPECT_EQ(pdf->PRLabel5.Printable, !ed->PCLabel->isHidden());
}

TEST_F(ModelReportExport, Zk73100CharacteristicInFrenchGivesItsSecondPageOnPdfAndOnPaper)
{
    auto ed = open<TZK73100Form>(2);
    storeCurve("NTC Kessel 3");
    choose(ed->SensorCombo, ed->SensorCombo->findText(QStringLiteral("Eingebbare Kennlinie")));
    switchLanguage(*ed, "fr");
    DeviceData.MeasuringPoint = TText16{};
    DeviceData.SerialNumber = 0; // firmware stays unread ($9999)
    const QString file = exportTo(*ed, QStringLiteral("courbe.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    // The editable characteristic adds a second page.
    EXPECT_EQ(infoField(file, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(infoField(file, QStringLiteral("Title")), QStringLiteral("Protocole de configuration"));

    const QStringList first = pdfLines(file, 1);
    const QString all = first.join(u'\n');
    EXPECT_TRUE(first.contains(QStringLiteral("Point de mesure ") + QString(29, u'_'))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Numéro de série")));
    // An unread record gives the firmware label alone. The sensor row follows straight after, with
    // no serial-number row between.
    const qsizetype firmware = first.indexOf(QStringLiteral("Firmware:"));
    ASSERT_GE(firmware, 0) << all.toStdString();
    EXPECT_EQ(first.value(firmware + 1),
              QStringLiteral("Capteur Caractéristique modifiable: \"NTC Kessel 3\""));
    // The unit's long French label reaches into the value column.
    EXPECT_EQ(first.value(firmware + 2).remove(u' '), QStringLiteral("Compensationdesoudurefroide:4fils"));

    const QStringList second = pdfLines(file, 2);
    const QStringList head = {
        QStringLiteral("Caractérist. modifiable"),
        QStringLiteral("Point de mesure ") + QString(29, u'_'),
        QStringLiteral("Datum ") + reportDate(QDate::currentDate()),
        QStringLiteral("Libellé du capteur NTC Kessel 3"),
        QStringLiteral("Mesure Ohms"),
        QStringLiteral("Affichage °C"),
        QStringLiteral("Caractérist. Mesure [Ohms] Affichage [°C]"),
    };
    // The page opens with its head rows, followed by exactly one row for each of the 21 points.
    EXPECT_EQ(second.mid(0, head.size()), head) << second.join(u'\n').toStdString();
    ASSERT_EQ(second.size(), head.size() + 21) << second.join(u'\n').toStdString();
    // The first row is point 0 (80 Ohm, -50 °C). The last is point 20: 80 + 20 × 2.5 = 130 Ohm and
    // 20 × 10 − 50 = 150 °C.
    EXPECT_EQ(second[head.size()], number(80) + QStringLiteral(" -50"));
    EXPECT_EQ(second.last(), number(130) + QStringLiteral(" 150"));

    // The printed report has the same two pages and the same head as the exported PDF.
    const QString printed = printTo(*ed, QStringLiteral("courbe-imprimee.pdf"));
    ASSERT_TRUE(QFile::exists(printed));
    EXPECT_EQ(infoField(printed, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(pdfLines(printed, 1).contains(QStringLiteral("Micro-interrupteurs:")));
    const QStringList paper = pdfLines(printed, 2);
    EXPECT_EQ(paper.mid(0, head.size()), head) << paper.join(u'\n').toStdString();
    EXPECT_EQ(paper.size(), head.size() + 21);
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(ModelReportExport, Z81k74100ShowsLineResistanceOnlyFor2WireAndNoDipBlock)
{
    auto ed = open<TZ81K74100Form>(1);
    choose(ed->SensorCombo, 0); // Pt 100
    choose(ed->KompensationComboBox, 2);
    ed->EditOfs2Wire->setText(QStringLiteral("0,8"));
    click(ed->AusgangRadioGroup, 1);
    deviceRecord("Kessel 2", 0x0105, 12);
    const QString file = exportTo(*ed, QStringLiteral("z81k74100.pdf"));
    const QStringList lines = pdfLines(file, 1);
    // The table is checked from the serial-number row onwards. The line-resistance row is there
    // only because 2-wire was chosen.
    expectTable(lines, {
                           QStringLiteral("Seriennummer 00000012"),
                           QStringLiteral("Sensor Pt 100"),
                           QStringLiteral("Kompensation 2-Leiter"),
                           QStringLiteral("Leitungswid. 2-Leiter 0,8 Ohm"),
                           QStringLiteral("Messbereich"),
                           QStringLiteral("Messbereichsanfang ") + number(0) + QStringLiteral(" °C"),
                           QStringLiteral("Messbereichsende ") + number(100) + QStringLiteral(" °C"),
                           QStringLiteral("Ausgang 4 ... 20 mA"),
                           QStringLiteral("Kennlinie steigend"),
                           QStringLiteral("bei Fehler ") + ed->FehlerRadioGroup->button(0)->text(),
                       });
    const QString all = lines.join(u'\n');
    // This model's report has no DIP block at all: no heading, no switch labels and no switch
    // picture.
    EXPECT_FALSE(all.contains(QStringLiteral("DIP"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("S2")));
    EXPECT_FALSE(pdf->PRImageDIP_S1.Printable);
    EXPECT_EQ(pdf->PRLabel1.Caption, QString());

    // Potentiometer in French: no extra row, the range in percent.
    choose(ed->SensorCombo, z81k74100::rowForCode(8));
    switchLanguage(*ed, "fr");
    // An empty record, so the French table starts at the firmware label with no serial row before
    // it.
    deviceRecord("", 0, 0);
    const QStringList fr = pdfLines(exportTo(*ed, QStringLiteral("potentiometre.pdf")), 1);
    EXPECT_EQ(pvtest::contactsNotReserved(fr), QStringList()) << fr.join(u'\n').toStdString();
    expectTable(fr, {
                        QStringLiteral("Firmware:"),
                        QStringLiteral("Capteur Potentiomètre"),
                        QStringLiteral("Compensation ") + ed->KompensationComboBox->currentText(),
                        QStringLiteral("Plage de mesure"),
                        QStringLiteral("Début de la plage de mesure ") + number(0) + QStringLiteral(" %"),
                        QStringLiteral("Fin de la plage de mesure ") + number(100) + QStringLiteral(" %"),
                        QStringLiteral("Sortie 4 ... 20 mA"),
                    });
    // No line-resistance row for the potentiometer.
    EXPECT_FALSE(fr.join(u'\n').contains(QStringLiteral("câble")));
}

TEST_F(ModelReportExport, Z81k73400InGermanAndFrenchAndOnPaper)
{
    auto ed = open<TZ81K73400Form>(0);
    click(ed->SensorRadioGroup, 0);
    click(ed->KompensationRadioGroup, 1);
    click(ed->AusgangRadioGroup, 1);
    click(ed->KennlinieRadioGroup, 0);
    click(ed->FehlerRadioGroup, 0);
    deviceRecord("TI-7", 0x0112, 815);
    const QStringList de = pdfLines(exportTo(*ed, QStringLiteral("z81k73400.pdf")), 1);
    EXPECT_EQ(pvtest::contactsNotReserved(de), QStringList()) << de.join(u'\n').toStdString();
    const QStringList table = {
        QStringLiteral("Sensor Pt 100"),
        QStringLiteral("Kompensation 3-Leiter"),
        QStringLiteral("Temperatur-Messbereich"),
        QStringLiteral("Messbereichsanfang ") + ed->StartTempComboBox->currentText(),
        QStringLiteral("Messbereichsende ") + ed->EndTempComboBox->currentText(),
        QStringLiteral("Ausgang 4 ... 20 mA"),
        QStringLiteral("Kennlinie steigend"),
        QStringLiteral("bei Fehler ") + ed->FehlerRadioGroup->button(0)->text(),
    };
    expectTable(de, table);
    EXPECT_TRUE(de.contains(QStringLiteral("DIP-Schalter")));
    EXPECT_FALSE(pdf->PRLabel5.Printable);

    switchLanguage(*ed, "fr");
    expectTable(pdfLines(exportTo(*ed, QStringLiteral("z81k73400-fr.pdf")), 1),
                {QStringLiteral("Numéro de série: 00000815"), QStringLiteral("Capteur Pt 100"),
                 QStringLiteral("Compensation 3 fils"), QStringLiteral("Plage de température"),
                 QStringLiteral("Début de la plage de mes. ") + ed->StartTempComboBox->currentText()});

    // Back to German, so the printed page can be checked against the German table above.
    switchLanguage(*ed, "de");
    const QString printed = printTo(*ed, QStringLiteral("z81k73400-papier.pdf"));
    EXPECT_EQ(infoField(printed, QStringLiteral("Pages")), QStringLiteral("1"));
    const QStringList paper = pdfLines(printed, 1);
    expectTable(paper, table);
    // The print carries the DIP block with its switch labels.
    EXPECT_TRUE(paper.contains(QStringLiteral("S1 S2")));
}
