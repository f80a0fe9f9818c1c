// Every editor window keeps an edit the user makes as soon as a read has
// ended: nothing that follows (the window's timer, the popup running out)
// shows the read record again over it or clears the flags it set, and the
// next write carries it. Against the simulated device of each model on the
// link's manual clock: the write after an edit made at once must be the very
// write (byte for byte, but for the time stamp) that the same edit makes once
// every timer has run out.
#include "common/ui/controls.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/limit/ui/zv585700form.h"
#include "editors/temperature/ui/z81k73400form.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "editors/temperature/ui/zk73100form.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "devsim_twochannel.h"
#include "devsim_z81k74100.h"
#include "support/devsimlog.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace pv;

namespace {

struct Case {
    const char *what;
    devsim::Model sim;
    int row;
    // The window after its start-up tick, its write's clock fixed.
    std::function<std::unique_ptr<TEditorForm>(int row)> open;
    // A settings control changed as the user does it.
    std::function<void(TEditorForm &)> change;
    // The device's registers after the write carry the change.
    std::function<void(const devsim::Device &)> carried;
    bool writeWaitsForStart = true;
};

template <typename Form>
Form &as(TEditorForm &f)
{
    return static_cast<Form &>(f);
}

// The user's edit of a spin field.
void userEdit(QDoubleSpinBox *box, double value) { box->setValue(value); }

// The user's choice of a list item.
void userChoose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class EditAfterRead : public pvtest::FreshEditorWindowTest {
protected:
    // Every timer of the window and the popup run out: the window's ticks (a
    // periodic one keeps ticking), the popup's bar, its end and its hiding.
    static void letTimersRunOut(TEditorForm &ed)
    {
        for (int i = 0; i < 8 && ed.DevTimer->isActive(); ++i)
            ed.DevTimerTimer();
        for (int i = 0; i < 40 && PopupForm->isVisible(); ++i)
            PopupForm->Timer1->advance(500);
        EXPECT_FALSE(PopupForm->isVisible());
    }

    // Read; the measuring point typed and a setting changed, at once or once
    // every timer has run out; the timers run out; write. The write's
    // requests, but for the time stamp, which depends on nothing the user did.
    QStringList session(const Case &c, bool atOnce)
    {
        pvtest::EditorLinkBench bench(c.sim);
        std::shared_ptr<void> attached;
        if (c.sim == devsim::Model::ZP36500 || c.sim == devsim::Model::ZP6150)
            attached = devsim::attachTwoChannel(bench.dev);
        if (c.sim == devsim::Model::Z81K74100)
            attached = devsim::attachZ81k74100Upload(bench.dev);
        std::unique_ptr<TEditorForm> ed = c.open(c.row);

        ed->GetButton->click();
        pvtest::waitForChainEnd(*ed);
        EXPECT_FALSE(ed->ChainRunning());
        EXPECT_EQ(PopupForm->state(), TPopupForm::State::Succeeded) << "the read's popup still shows its end";
        if (!atOnce)
            letTimersRunOut(*ed);

        ed->EditMessStelle->selectAll();
        QTest::keyClicks(ed->EditMessStelle, QStringLiteral("NEU 7"));
        c.change(*ed);
        EXPECT_TRUE(DeviceModified);
        letTimersRunOut(*ed);
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("NEU 7"));
        EXPECT_TRUE(DeviceModified) << "the change is still to be sent";

        bench.dev.clearLog();
        std::unique_ptr<pvtest::PopupAnswer> start;
        if (c.writeWaitsForStart)
            start = std::make_unique<pvtest::PopupAnswer>();
        ed->PutButton->click();
        pvtest::waitForChainEnd(*ed);
        EXPECT_EQ(bench.dev.reg(8212), 0x0043) << "the write ran to its closing command";
        // The measuring point as typed, blank-filled: registers 5150-5157.
        QByteArray tag;
        for (uint16_t r = 5150; r < 5158; ++r)
            tag += char(bench.dev.reg(r) >> 8), tag += char(bench.dev.reg(r) & 0xFF);
        EXPECT_EQ(tag, QByteArray("NEU 7           "));
        c.carried(bench.dev);

        QStringList log = pvtest::hexLog(bench.dev);
        log.removeIf([](const QString &frame) { return frame.startsWith(QLatin1String("44 10 13 8a")); });
        letTimersRunOut(*ed);
        return log;
    }
};

} // namespace

TEST_F(EditAfterRead, AnEditMadeAtOnceIsWrittenAsOneMadeLater)
{
    // Limit-value windows: a switching point (tenths on the wire). Two-channel
    // windows: another function mode, whose record the write then sends.
    // Temperature windows: the second listed sensor, whose code the write
    // sends; the Z81K73400's output 0 in bits 16-17 of the device's
    // configuration word, the rest of the word as read.
    const Case cases[] = {
        {"ZV58300", devsim::Model::ZV58300, 7, pvtest::editorOpener<TZV58300Form>(),
         [](TEditorForm &f) { userEdit(as<TZV58300Form>(f).Settings->Shared->FloatSpinEditMax, 90.0); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(2018), 900); }},
        {"ZV58500", devsim::Model::ZV58500, 8, pvtest::editorOpener<TZV58500Form>(),
         [](TEditorForm &f) { userEdit(as<TZV58500Form>(f).Settings->Shared->FloatSpinEditMax, 3.0); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(2018), 3000); }},
        {"ZV58700", devsim::Model::ZV58700, 9, pvtest::editorOpener<TZV58700Form>(),
         [](TEditorForm &f) { userEdit(as<TZV58700Form>(f).Settings->Shared->FloatSpinEditMin, 24.0); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(2017), 2400); }},
        {"ZP36500", devsim::Model::ZP36500, 10, pvtest::editorOpener<TZP36500Form>(),
         [](TEditorForm &f) { userChoose(as<TZP36500Form>(f).ComboBoxBetriebsart, 7); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(2989) & 0xFF, 7); }},
        {"ZP6150", devsim::Model::ZP6150, 11, pvtest::editorOpener<TZP6150Form>(),
         [](TEditorForm &f) { userChoose(as<TZP6150Form>(f).ComboBoxBetriebsart, 7); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(2989) & 0xFF, 7); }},
        {"ZK73300", devsim::Model::ZK73300, 3, pvtest::editorOpener<TZK73300Form>(),
         [](TEditorForm &f) { userChoose(as<TZK73300Form>(f).SensorCombo, 1); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(5100), 9); }},
        {"ZK73500", devsim::Model::ZK73500, 4, pvtest::editorOpener<TZK73500Form>(),
         [](TEditorForm &f) { userChoose(as<TZK73500Form>(f).SensorCombo, 1); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(5100), 34); }},
        {"ZK73700", devsim::Model::ZK73700, 5, pvtest::editorOpener<TZK73700Form>(),
         [](TEditorForm &f) { userChoose(as<TZK73700Form>(f).SensorCombo, 1); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(5100), 25); }},
        {"ZK73900", devsim::Model::ZK73900, 6, pvtest::editorOpener<TZK73900Form>(),
         [](TEditorForm &f) { userChoose(as<TZK73900Form>(f).SensorCombo, 1); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(5100), 3); }},
        {"ZK73100", devsim::Model::ZK73100, 2, pvtest::editorOpener<TZK73100Form>(),
         [](TEditorForm &f) { userChoose(as<TZK73100Form>(f).SensorCombo, 1); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(5100), 9); }},
        {"Z81K74100", devsim::Model::Z81K74100, 1, pvtest::editorOpener<TZ81K74100Form>(),
         [](TEditorForm &f) { userChoose(as<TZ81K74100Form>(f).SensorCombo, 1); },
         [](const devsim::Device &d) { EXPECT_EQ(d.reg(5100), 0x010B); }, false}, // set 1 held, code 11
        {"Z81K73400", devsim::Model::Z81K73400, 0, pvtest::editorOpener<TZ81K73400Form>(),
         [](TEditorForm &f) { as<TZ81K73400Form>(f).AusgangRadioGroup->setItemIndex(0); },
         [](const devsim::Device &d) {
             EXPECT_EQ(uint32_t(d.reg(5004)) << 16 | d.reg(5005), 0x12D28u & ~0x30000u);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList later = session(c, false);
        const QStringList atOnce = session(c, true);
        EXPECT_EQ(atOnce, later);
    }
}
