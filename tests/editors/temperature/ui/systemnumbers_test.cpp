// The numbers of the temperature windows as a user with one regional setting
// and another program language sees them: range boxes, the texts under the
// transfer diagram and its hover, the line resistance and manual reference
// temperature, the adjustable range in the fault list and the report rows all
// take the system's decimal separator; only the fixed fault items written
// through LocalDecimal follow the program's language.

#include "common/utils.h"
#include "editors/frame/ui/pdfexportform.h"
#include "editors/temperature/transferdiagram.h"
#include "editors/temperature/ui/reportpdf.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "editors/temperature/ui/zk73100form.h"
#include "editors/temperature/zk73100_output.h"
#include "support/editorwindowtest.h"
#include "support/systemlocale.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace pv;

namespace {

struct Pair {
    const char *system;   // the user's regional settings
    const char *language; // the program's language
    const char *point;    // the system's decimal separator
};
const Pair kPairs[] = {
    {"de_DE", "en", ","}, {"en_US", "de", "."}, {"de_DE", "de", ","},
    {"fr_FR", "en", ","}, {"en_GB", "fr", "."}, {"C", "de", "."},
};

// The decimal separators of every number in a text.
QStringList separators(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("\\d([.,])\\d"));
    QStringList found;
    for (auto m = number.globalMatch(text); m.hasNext();)
        found << m.next().captured(1);
    return found;
}

// The numbers of a text, as they stand.
QStringList numbers(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+([.,]\\d+)?"));
    QStringList found;
    for (auto m = number.globalMatch(text); m.hasNext();)
        found << m.next().captured();
    return found;
}

class SystemNumbers : public pvtest::ExportingEditorWindowTest {
protected:

    // A ZK73100 showing a record: Pt 100 from 0 to 100 °C on 0 ... 20 mA, with a
    // line resistance and a manual reference temperature.
    std::unique_ptr<TZK73100Form> zk73100()
    {
        auto ed = open<TZK73100Form>(2);
        DeviceData.ModeWord = 1;
        DeviceData.PcSet.Sensor = 0;
        DeviceData.PcSet.RangeStart = 0.0f;
        DeviceData.PcSet.RangeEnd = 100.0f;
        DeviceData.PcSet.LineOffset = 1.5f;
        DeviceData.PcSet.ManualTemperature = 21.5f;
        DeviceData.PcSet.Output = 0;
        DeviceData.OutputStart = 4.0f;
        DeviceData.OutputEnd = 20.0f;
        ed->RecordToControls();
        return ed;
    }
    static QString hover(TTemperatureEditorForm &ed)
    {
        ed.DiagrammImageMouseMove(167, 60);
        return ed.ValueLabel->text();
    }
    // Every text of the window that carries a number of the system, with the
    // adjustable current output chosen.
    static QStringList systemTexts(TZK73100Form &ed)
    {
        return {ed.AnfangFloatSpinEdit->cleanText(),    ed.EndFloatSpinEdit->cleanText(),
                ed.Diagram.startText,                   ed.Diagram.endText,
                hover(ed),                              ed.EditOfs2Wire->text(),
                ed.EditManTemp->text(),                 ed.OutAnfangFloatSpinEdit->cleanText(),
                ed.OutEndFloatSpinEdit->cleanText(),    ed.FehlerComboBox->itemText(1),
                ed.FehlerComboBox->itemText(3)};
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SystemNumbers, Zk73100WindowWritesEveryNumberAsTheSystemDoes)
{
    for (const Pair &p : kPairs) {
        SCOPED_TRACE(std::string(p.system) + " / " + p.language);
        const pvtest::PretendSystem system(p.system);
        setLanguage(p.language);
        const QString d = QString::fromLatin1(p.point);
        {
            auto fresh = open<TZK73100Form>(2); // nothing shown yet: the design texts
            EXPECT_EQ(fresh->EditOfs2Wire->text(), "0" + d + "0");
            EXPECT_EQ(fresh->EditManTemp->text(), fresh->AnfangFloatSpinEdit->cleanText());
        }
        auto ed = zk73100();

        EXPECT_EQ(ed->AnfangFloatSpinEdit->cleanText(), "0" + d + "0");
        EXPECT_EQ(ed->Diagram.startText, "0" + d + "0 °C");
        EXPECT_EQ(ed->Diagram.endText, "100" + d + "0 °C");
        const QString shown = hover(*ed);
        EXPECT_TRUE(shown.startsWith("50" + d + "0 °C")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(" 10" + d + "00 mA")) << shown.toStdString();
        EXPECT_EQ(ed->EditOfs2Wire->text(), "1" + d + "5");
        EXPECT_EQ(ed->EditManTemp->text(), "21" + d + "5");
        EXPECT_EQ(scaleText(outputScale(Out0To5V).middle), "2" + d + "5 V");

        choose(ed->AusgangComboBox, zk73100::outputCodeToIndex(zk73100::OutputAdjustableCurrent));
        EXPECT_EQ(ed->OutAnfangFloatSpinEdit->cleanText(), "4" + d + "000");
        EXPECT_EQ(ed->FehlerComboBox->itemText(1), "4" + d + "0 mA");
        EXPECT_EQ(ed->FehlerComboBox->itemText(3), "20" + d + "0 mA");
        // The fixed fault items stay with the program's language.
        choose(ed->AusgangComboBox, zk73100::outputCodeToIndex(1));
        EXPECT_TRUE(ed->FehlerComboBox->itemText(2).startsWith(
            QLatin1String(p.language) == QLatin1String("de") ? "3,5 mA; " : "3.5 mA; "));

        // What the user types is read in the system's format.
        ed->EditOfs2Wire->setText("2" + d + "25");
        emit ed->EditOfs2Wire->textEdited(ed->EditOfs2Wire->text());
        EXPECT_FLOAT_EQ(DeviceData.PcSet.LineOffset, 2.25f);
    }
}

// A number typed into a range box takes a point or a comma as its decimal
// point, whatever the system writes; neither is read as grouping ("2.5" was
// 25 on a German system).
TEST_F(SystemNumbers, Zk73100RangeStartTakesEitherSeparatorAsTyped)
{
    for (const char *systemName : {"de_DE", "fr_FR"}) {
        for (const char *typed : {"2.5", "2,5"}) {
            SCOPED_TRACE(std::string(systemName) + " '" + typed + "'");
            const pvtest::PretendSystem system(systemName);
            auto ed = zk73100();
            ed->show();
            ed->AnfangFloatSpinEdit->setFocus();
            ed->AnfangFloatSpinEdit->selectAll();
            QTest::keyClicks(ed->AnfangFloatSpinEdit, QString::fromLatin1(typed));
            QTest::keyClick(ed->AnfangFloatSpinEdit, Qt::Key_Return);
            EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeStart, 2.5f);
            EXPECT_EQ(ed->AnfangFloatSpinEdit->cleanText(), QStringLiteral("2,5"));
            EXPECT_EQ(ed->Diagram.startText, QStringLiteral("2,5 °C"));
        }
    }
}

TEST_F(SystemNumbers, Zk73100LanguageSwitchChangesOnlyTheLocalDecimalTexts)
{
    for (const char *systemName : {"de_DE", "en_US"}) {
        SCOPED_TRACE(systemName);
        const pvtest::PretendSystem system(systemName);
        setLanguage("de");
        auto ed = zk73100();
        const int adjustable = zk73100::outputCodeToIndex(zk73100::OutputAdjustableCurrent);
        choose(ed->AusgangComboBox, adjustable);
        for (const char *language : {"en", "fr", "de"}) {
            const QStringList before = systemTexts(*ed);
            setLanguage(language);
            ed->ApplyLanguage();
            const QStringList after = systemTexts(*ed);
            ASSERT_EQ(after.size(), before.size());
            for (qsizetype i = 0; i < before.size(); ++i)
                EXPECT_EQ(numbers(after[i]), numbers(before[i])) << language << " " << after[i].toStdString();
            // What LocalDecimal writes is the one number that follows the language.
            choose(ed->AusgangComboBox, zk73100::outputCodeToIndex(1));
            EXPECT_EQ(numbers(ed->FehlerComboBox->itemText(2)),
                      QStringList{QLatin1String(language) == QLatin1String("de") ? "3,5" : "3.5"});
            choose(ed->AusgangComboBox, adjustable);
        }
    }
}

TEST_F(SystemNumbers, Z81k74100EditsAndDiagramTakeTheSystemSeparator)
{
    for (const Pair &p : kPairs) {
        SCOPED_TRACE(std::string(p.system) + " / " + p.language);
        const pvtest::PretendSystem system(p.system);
        setLanguage(p.language);
        auto ed = open<TZ81K74100Form>(1);
        DeviceData.PcSet.LineOffset = 0.8f;
        DeviceData.PcSet.ManualTemperature = -12.5f;
        ed->RecordToControls();
        const QString d = QString::fromLatin1(p.point);
        EXPECT_EQ(ed->EditOfs2Wire->text(), "0" + d + "8");
        EXPECT_EQ(ed->EditManTemp->text(), "-12" + d + "5");
        EXPECT_EQ(ed->Diagram.startText, "0" + d + "0 °C");
        const QString shown = hover(*ed);
        EXPECT_TRUE(shown.endsWith(" 10" + d + "00 mA")) << shown.toStdString();
        EXPECT_EQ(ed->EndFloatSpinEdit->cleanText(), "100" + d + "0");
    }
}

TEST_F(SystemNumbers, Zk73100ReportRowsMatchTheWindow)
{
    for (const Pair &p : {kPairs[0], kPairs[1]}) {
        SCOPED_TRACE(std::string(p.system) + " / " + p.language);
        const pvtest::PretendSystem system(p.system);
        setLanguage(p.language);
        auto ed = zk73100();
        choose(ed->AusgangComboBox, zk73100::outputCodeToIndex(zk73100::OutputAdjustableCurrent));
        const QString file = dir.filePath(QString::fromLatin1(p.system) + QStringLiteral(".pdf"));
        script.answerFile(file);
        ed->MenuItem7->trigger();
        ASSERT_TRUE(QFile::exists(file));
        const QString all = pvtest::pdfLines(file, 1).join(u'\n');
        const QString d = QString::fromLatin1(p.point);
        for (const QString &row : {ed->Diagram.startText, ed->Diagram.endText, "4" + d + "0 mA"})
            EXPECT_TRUE(all.contains(row)) << row.toStdString() << "\n" << all.toStdString();
        // The dates aside, no number of the page has the other separator.
        const QString other = d == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
        QString withoutDate = all;
        withoutDate.remove(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}")));
        EXPECT_FALSE(separators(withoutDate).contains(other)) << all.toStdString();
    }
}
