// The whole road through the windows for each limit-value model: pick it in
// the main window, read the simulated device, change a switching point, write
// it back, keep it in a file, open the file again from the main window.

#include "common/devicetable.h"
#include "common/ui/controls.h"
#include "device.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"
#include "zvlisted.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

using namespace pv;
using pvtest::waitForChainEnd;

namespace {

// Each test gets a fresh editor frame from the base fixture, plus the main window with the ZV58700
// row listed.
class ZVEndToEnd : public pvtest::FreshEditorWindowTest {
protected:
    void SetUp() override
    {
        FreshEditorWindowTest::SetUp();
        // After the main window has read its settings, which leave the row unlisted.
        useMainWindow();
        listed.emplace();
        mainWindow->FillDeviceList();
    }
    void TearDown() override
    {
        // Released before the base teardown, in the reverse order of SetUp.
        listed.reset();
        FreshEditorWindowTest::TearDown();
    }
    // Held in an optional so that SetUp can build it after the main window exists.
    std::optional<pvtest::ListedZV58700> listed;
    void openRow(const char *caption)
    {
        // Looks up the row by its caption, where the last matching row wins. It then selects the
        // row and double-clicks it the way the user opens an editor.
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < mainWindow->ListView1->count(); ++i)
            if (mainWindow->ListView1->item(i)->text() == QLatin1String(caption))
                item = mainWindow->ListView1->item(i);
        ASSERT_NE(item, nullptr) << caption;
        mainWindow->ListView1->setCurrentItem(item);
        mainWindow->ListView1DblClick();
    }
};

// One model's run: what the read must show, the user's change, the device register and value it
// must reach, and the value shown after reopening the file.
struct Case {
    devsim::Model model;
    const char *caption;
    // What the simulated device's PC bank shows after a read.
    std::function<void(TLimitSettingsForm &)> expectRead;
    // The user's change, the register it goes to and the value the device then holds.
    std::function<void(TLimitSettingsForm &)> change;
    uint16_t reg;
    uint16_t value;
    // The value shown after the file is opened again.
    std::function<double(TLimitSettingsForm &)> shown;
    double expected;
};

// static_cast assumes the form really is of that model, so each case passes the form its own row
// opened.
TZV58300Controls &zv58300Of(TLimitSettingsForm &f) { return *static_cast<TZV58300Form &>(f).Settings; }
TZV585700Controls &zv585700Of(TLimitSettingsForm &f) { return *static_cast<TZV585700Form &>(f).Settings; }

} // namespace

TEST_F(ZVEndToEnd, ReadChangeWriteSaveAndOpenAgain)
{
    const Case cases[] = {
        {devsim::Model::ZV58300, "ZV 58300",
         [](TLimitSettingsForm &f) {
             auto &s = zv58300Of(f);
             EXPECT_EQ(s.EingangComboBox->currentIndex(), 3);
             EXPECT_EQ(s.Shared->AlarmRadioGroup->itemIndex(), zv58300::AlarmMax);
             EXPECT_EQ(s.Shared->FloatSpinEditMax->value(), 80.0);
             EXPECT_EQ(s.FloatSpinEditHyst->value(), 2.0);
             EXPECT_EQ(s.Shared->DelayComboBox->currentIndex(), limit::DelayExtended);
         },
         [](TLimitSettingsForm &f) { zv58300Of(f).Shared->FloatSpinEditMax->setValue(90.0); }, 2018, 900,
         [](TLimitSettingsForm &f) { return zv58300Of(f).Shared->FloatSpinEditMax->value(); }, 90.0},
        {devsim::Model::ZV58500, "ZV 58500",
         [](TLimitSettingsForm &f) {
             auto &s = zv585700Of(f);
             EXPECT_EQ(s.EingangComboBox->currentIndex(), zv585700::Input5A);
             EXPECT_EQ(s.Shared->AlarmRadioGroup->itemIndex(), zv585700::AlarmMax);
             EXPECT_EQ(s.Shared->FloatSpinEditMax->value(), 2.5);
             EXPECT_EQ(s.FloatSpinEditHystMax->value(), 1.0);
         },
         [](TLimitSettingsForm &f) { zv585700Of(f).Shared->FloatSpinEditMax->setValue(3.0); }, 2018, 3000,
         [](TLimitSettingsForm &f) { return zv585700Of(f).Shared->FloatSpinEditMax->value(); }, 3.0},
        {devsim::Model::ZV58700, "ZV 58700",
         [](TLimitSettingsForm &f) {
             auto &s = zv585700Of(f);
             EXPECT_EQ(s.Shared->AlarmRadioGroup->itemIndex(), zv585700::AlarmMin);
             EXPECT_EQ(s.Shared->FloatSpinEditMin->value(), 23.0);
             EXPECT_EQ(s.FloatSpinEditHystMin->value(), 0.5);
         },
         [](TLimitSettingsForm &f) { zv585700Of(f).Shared->FloatSpinEditMin->setValue(24.0); }, 2017, 2400,
         [](TLimitSettingsForm &f) { return zv585700Of(f).Shared->FloatSpinEditMin->value(); }, 24.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        // Each case gets its own temporary directory. The file name matches the measuring point
        // typed later.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("LS 2.dat"));
        devsim::Device dev(c.model);
        ASSERT_TRUE(dev.start());
        // The editor talks to this case's simulated device through the port it opened.
        link->PortName = dev.portPath();

        // Queued before the row is opened, because the editor runs modally and the work has to
        // happen inside it. DevTimerTimer stands for the timer tick that readies the window.
        script.answerModal([&](QDialog *d) -> int {
            auto *ed = qobject_cast<TLimitSettingsForm *>(d);
            EXPECT_NE(ed, nullptr);
            if (!ed)
                return 0;
            ed->DevTimerTimer();
            ed->GetButton->click();
            waitForChainEnd(*ed);
            EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("LS-4711"));
            c.expectRead(*ed);
            // A read from the device counts as no change of the user's.
            EXPECT_FALSE(DeviceModified);

            // Selecting and inserting goes the typing path, unlike setText. Together with the
            // case's change it must mark the device as modified.
            ed->EditMessStelle->selectAll(); // typed by the user
            ed->EditMessStelle->insert(QStringLiteral("LS 2"));
            c.change(*ed);
            EXPECT_TRUE(DeviceModified);
            // Answers the popup that appears while the write is started.
            pvtest::PopupAnswer start;
            ed->PutButton->click();
            waitForChainEnd(*ed);
            ed->SaveButton->click();
            return 0;
        });
        // The path the save dialog is given, queued before the row opens the editor.
        script.answerFile(path);
        openRow(c.caption);
        // The device must hold the new value in its register, for example 90 % as 900, 3.0 as 3000
        // and 24.0 as 2400. Register 8212 must read 0x0043.
        EXPECT_EQ(dev.reg(c.reg), c.value);
        EXPECT_EQ(dev.reg(8212), 0x0043);

        double shown = 0;
        QString point;
        // Opening from the main window asks for the file before it opens the editor, so the file
        // answer is queued first. The handler copies what it sees into locals, which are read
        // after MDateiOpenClick returns.
        script.answerFile(path);
        script.answerModal([&](QDialog *d) -> int {
            auto *ed = qobject_cast<TLimitSettingsForm *>(d);
            EXPECT_NE(ed, nullptr);
            if (!ed)
                return 0;
            ed->DevTimerTimer();
            shown = c.shown(*ed);
            point = ed->EditMessStelle->text().trimmed();
            return 0;
        });
        mainWindow->MDateiOpenClick();
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(point, QStringLiteral("LS 2"));
        // Any message box shown during the run would end up in the list and be printed.
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();

        // Closing the link and stopping the device lets the next case start its own device on a
        // fresh port.
        link->CloseLink();
        dev.stop();
    }
}
