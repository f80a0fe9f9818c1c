// The three limit-value editors after a read of the simulated device, in
// German, English and French, in every delay mode, input kind and alarm kind, with the extended delay page and the
// fault-output page: every control lies inside the window, overlaps no other
// and shows its whole text. With PARVISTO_SCREENSHOTS set to a folder, the
// windows are also saved there as PNG files (run under xvfb-run for the real
// look).

#include "common/ui/controls.h"
#include "device.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "support/editorwindowtest.h"
#include "support/layoutfaults.h"
#include "zvlisted.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace pv;

namespace {

// Pictures laid over others on purpose.
bool overlaidOnPurpose(const QWidget *a, const QWidget *b)
{
    const auto pair = [a, b](const char *x, const char *y) {
        return (a->objectName() == QLatin1String(x) && b->objectName() == QLatin1String(y))
               || (a->objectName() == QLatin1String(y) && b->objectName() == QLatin1String(x));
    };
    return pair("Image1", "Image1Overlay") || pair("SchaltpunkteImage", "SchaltpunkteImageNE43");
}

class ZVLayout : public pvtest::FreshEditorWindowTest {
protected:
    // The editor of a row after its start-up tick and a read of the simulated device.
    template <typename Form>
    std::unique_ptr<Form> openAndRead(int row)
    {
        auto ed = FreshEditorWindowTest::openAndRead<Form>(row, pvtest::EditorLinkBench::portName());
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("LS-4711"));
        return ed;
    }
    void TearDown() override
    {
        link->CloseLink();
        FreshEditorWindowTest::TearDown();
    }

    void check(TLimitSettingsForm &ed, const QString &state)
    {
        // Shown (offscreen unless under a display), so the group boxes lay out their buttons.
        ed.show();
        QApplication::processEvents();
        const QStringList faults = pvtest::layoutFaults(ed.ClientArea, {overlaidOnPurpose});
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ": " << faults.join(u'|').toStdString();
        pvtest::saveScreenshot(ed, ed.objectName() + u'_' + CurrentLanguage + u'_' + state);
    }

    // The delay modes, the extended page and the fault page of any model.
    void checkShared(TLimitSettingsForm &ed, const QString &prefix)
    {
        TLimitSettingsControls &s = *ed.Controls;
        for (int mode = 0; mode < limit::DelayModeCount; ++mode) {
            choose(s.DelayComboBox, mode);
            check(ed, prefix + QStringLiteral("delay%1").arg(mode));
        }
        s.SpeedButtonErweitertClick(s.SpeedButtonErweitert);
        s.FloatSpinEditOnDelayEnter(limit::EditOffDelay);
        check(ed, prefix + QStringLiteral("extended"));
        s.SpeedButtonErweitertClick(s.Button1);
        s.ButtonFailSetClick();
        check(ed, prefix + QStringLiteral("fault"));
        s.ButtonFailSetClick();
        for (int alarm = 0; alarm < 3; ++alarm) {
            s.AlarmRadioGroup->setItemIndex(alarm);
            check(ed, prefix + QStringLiteral("alarm%1").arg(alarm));
        }
    }
};

} // namespace

TEST_F(ZVLayout, ZV58300)
{
    devsim::Device dev(devsim::Model::ZV58300);
    pvtest::EditorLinkBench bench(dev);
    for (const char *lang : {"de", "en", "fr"}) {
        setLanguage(lang);
        auto ed = openAndRead<TZV58300Form>(7);
        checkShared(*ed, QString());
        for (int row : {1, 9, 16}) {
            choose(ed->Settings->EingangComboBox, row);
            check(*ed, QStringLiteral("input%1").arg(row));
        }
        choose(ed->Settings->ComboBoxMWZ, 1);
        check(*ed, QStringLiteral("mA"));
    }
}

TEST_F(ZVLayout, ZV58500)
{
    devsim::Device dev(devsim::Model::ZV58500);
    pvtest::EditorLinkBench bench(dev);
    for (const char *lang : {"de", "en", "fr"}) {
        setLanguage(lang);
        auto ed = openAndRead<TZV58500Form>(8);
        checkShared(*ed, QString());
        for (int input : {0, 1, 2}) {
            choose(ed->Settings->EingangComboBox, input);
            check(*ed, QStringLiteral("input%1").arg(input));
        }
        ed->Settings->FloatSpinEditShuntA->setValue(10000); // kA
        check(*ed, QStringLiteral("kA"));
        ed->Settings->Shared->AlarmRadioGroup->setItemIndex(zv585700::AlarmWindow);
        ed->Settings->Shared->FloatSpinEditMax->setValue(ed->Settings->Shared->FloatSpinEditMin->value());
        ed->CheckConfigError();
        check(*ed, QStringLiteral("conflict"));
    }
}

TEST_F(ZVLayout, ZV58700)
{
    pvtest::ListedZV58700 listed;
    devsim::Device dev(devsim::Model::ZV58700);
    pvtest::EditorLinkBench bench(dev);
    for (const char *lang : {"de", "en", "fr"}) {
        setLanguage(lang);
        auto ed = openAndRead<TZV58700Form>(9);
        checkShared(*ed, QString());
        ed->Settings->RadioButtonFilterOFF->click();
        check(*ed, QStringLiteral("filteroff"));
    }
}
