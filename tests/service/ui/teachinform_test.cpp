// The teach-in window on a simulated ZK73100: a whole teach-in, the refusals
// and what each sends, the store button's span rule and the manual end points.
#include "common/programstate.h"
#include "support/testshell.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "devsim_teachin.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "service/teachintexts.h"
#include "service/ui/benchlink.h"
#include "service/ui/teachinform.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <bit>

#include <gtest/gtest.h>

using namespace pv;
using devsim::Model;
using pvtest::BenchLink;
using pvtest::RequestSeen;

namespace {

// Each test builds the window from scratch with fresh global state: a shell, a link, a popup,
// scripted dialogs and a ZK73100 editor whose teach-in button is visible. The window reads these
// globals, and TearDown clears the pointers so the next test cannot see stale objects.
class TeachInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<pvtest::TestShell>();
        CoreForm = core.get();
        link = std::make_unique<TModbusForm>();
        ModbusForm = link.get();
        popup = std::make_unique<TPopupForm>();
        PopupForm = popup.get();
        setDialogs(&script);
        CurrentLanguage = QStringLiteral("de");
        // Panels are formatted with the system locale, so the expected texts carry a decimal
        // comma, such as "42,0".
        SetSystemLocale(QLocale(QLocale::German)); // a system with a decimal comma
        CurrentDevice = 2;
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
        // The window places itself relative to this editor, 20 pixels right and down. It also
        // checks the editor's teach-in button, which the "button hidden" refusal case turns off.
        editor = std::make_unique<TZK73100Form>();
        editor->TeachInBitBtn->setVisible(true);
        // A known range of 0 to 100 lets the refusal cases prove that a refused teach-in leaves
        // RangeEnd at 100.
        DeviceData.PcSet.RangeStart = 0.0f;
        DeviceData.PcSet.RangeEnd = 100.0f;
    }
    void TearDown() override
    {
        // Restores the locale before the editor goes, so later tests format numbers as the system
        // does.
        SetSystemLocale(QLocale::system());
        editor.reset();
        setDialogs(nullptr);
        PopupForm = nullptr;
        ModbusForm = nullptr;
        CoreForm = nullptr;
        DeviceIdentity = TDeviceIdentity{};
        LinkStep = 0;
    }

    // Opens the window as the editor does and runs its start tick.
    std::unique_ptr<TTeachInForm> open(BenchLink &bench)
    {
        // The expected identity is type 2, variant 0, which a ZK73100 must match. A ZK73300 is
        // refused.
        auto f = std::make_unique<TTeachInForm>();
        f->Editor = editor.get();
        f->ExpectedType = 2;
        f->ExpectedVariant = 0;
        f->ExpectedOem = -1;
        f->HelpFolder = QStringLiteral("zk73100");
        f->show();
        // The start tick is called directly instead of waiting for the timer. settle() then lets
        // the bench answer, so after open a valid device has already received the start command 1.
        f->TeachTimerTimer();
        bench.settle();
        return f;
    }
    static void poll(TTeachInForm &f, BenchLink &bench)
    {
        f.TeachTimerTimer();
        bench.settle();
    }
    // Collects the values written with function 6 to register 1100. For a single write, count
    // holds the written value, so a full teach-in reads {1, 2, 0}: start, store, end.
    static std::vector<int> commands(const BenchLink &bench)
    {
        std::vector<int> out;
        for (const RequestSeen &r : bench.cb.seen())
            if (r.fc == 6 && r.reg == 1100)
                out.push_back(r.count);
        return out;
    }

    ScriptedDialogs script;
    std::unique_ptr<pvtest::TestShell> core;
    std::unique_ptr<TModbusForm> link;
    std::unique_ptr<TPopupForm> popup;
    std::unique_ptr<TZK73100Form> editor;
};

} // namespace

TEST_F(TeachInWindow, TeachInShowsLiveValueAndPointerAndStoresTheRange)
{
    BenchLink bench(Model::ZK73100);
    devsim::setTeachIn(bench.dev, {.sensor = 6, .live = 42.0f, .first = 20.0f, .second = 80.0f});
    auto f = open(bench);
    EXPECT_EQ(f->pos(), editor->pos() + QPoint(20, 20));
    EXPECT_EQ(commands(bench), std::vector<int>{1});
    EXPECT_EQ(f->TeachTimerTag, TTeachInForm::TagPoll);

    // From here the device acts on the commands (the store copies its pointer into the range).
    devsim::followTeachIn(bench.dev);
    poll(*f, bench);
    EXPECT_EQ(f->Panel3->text(), QStringLiteral("42,0"));
    EXPECT_EQ(f->Panel1->text(), QStringLiteral("20,0"));
    EXPECT_EQ(f->Panel2->text(), QStringLiteral("80,0"));
    EXPECT_EQ(f->Panel1->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_TRUE(f->Button1->isEnabled());
    // Green marks a panel whose value changed since the previous poll. A second poll with the same
    // values clears it.
    poll(*f, bench); // nothing changed: the panels lose their colour
    EXPECT_NE(f->Panel1->palette().color(QPalette::Window), QColor(0, 255, 0));

    f->Button1->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(commands(bench), (std::vector<int>{1, 2, 0}));
    EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeStart, 20.0f);
    EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeEnd, 80.0f);
    // Rebuilds a float from two registers with the high word first. For 20.0f the bits are
    // 0x41A00000, so r holds 0x41A0 and r + 1 holds 0x0000.
    const auto f32 = [&](uint16_t r) {
        return std::bit_cast<float>(uint32_t(bench.dev.reg(r)) << 16 | bench.dev.reg(uint16_t(r + 1)));
    };
    EXPECT_FLOAT_EQ(f32(5102), 20.0f); // the device stored it too
    EXPECT_FLOAT_EQ(f32(5104), 80.0f);
}

TEST_F(TeachInWindow, RefusalsTellWhyAndSendOnlyTheEndCommand)
{
    const struct {
        const char *name;
        Model model;
        uint16_t mode;
        uint8_t sensor;
        bool buttonShown;
        bool silent;
        QString message;
        std::vector<int> commands;
    } cases[] = {
        {"DIP-switch mode", Model::ZK73100, 0, 6, true, false, teach::rsfehlerteachnurpcbetrieb, {0}},
        {"button hidden", Model::ZK73100, 1, 6, false, false, teach::rsfehlerteachnurpcbetrieb, {0}},
        {"sensor without teach-in", Model::ZK73100, 1, 3, true, false, teach::rsfehlerteachnurpcbetrieb, {0}},
        {"other model", Model::ZK73300, 1, 6, true, false, teach::rsfehlerteachunzulaessig, {0}},
        {"no answer", Model::ZK73100, 1, 6, true, true, teach::rsfehlercom, {}},
    };
    // Every refusal hides the window and shows exactly one message. Only the "no answer" case
    // sends no command at all, because the end command 0 is sent only after the device has
    // answered.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script.clearShown();
        BenchLink bench(c.model);
        bench.dev.setModeValue(c.mode);
        devsim::setTeachIn(bench.dev, {.sensor = c.sensor});
        if (c.silent)
            bench.dev.addFault({.kind = devsim::Fault::Silence});
        // The window refuses when the editor's teach-in button is hidden, even if mode and sensor
        // would allow a teach-in.
        editor->TeachInBitBtn->setVisible(c.buttonShown);
        auto f = open(bench);
        EXPECT_TRUE(f->isHidden());
        EXPECT_EQ(script.messages(), QStringList{c.message});
        EXPECT_EQ(commands(bench), c.commands);
        EXPECT_FLOAT_EQ(DeviceData.PcSet.RangeEnd, 100.0f);
    }
}

TEST_F(TeachInWindow, StoreNeedsASpanAboveTenAndManualPointsSendCommandThree)
{
    const struct {
        float a, b;
        bool store;
    } cases[] = {{4.0f, 14.5f, true}, {4.0f, 14.0f, false}};
    // The span is the difference between the pointer ends. 14.5 - 4.0 = 10.5 enables the store
    // button; 14.0 - 4.0 = 10.0 does not.
    for (const auto &c : cases) {
        BenchLink bench(Model::ZK73100);
        devsim::setTeachIn(bench.dev, {.sensor = 7, .live = 5.0f, .first = c.b, .second = c.a});
        auto f = open(bench);
        poll(*f, bench);
        EXPECT_EQ(f->Button1->isEnabled(), c.store) << c.b;
    }

    BenchLink bench(Model::ZK73100);
    // With sensor 5 the button offers "MAN". Each click sends command 3 and leaves "SET" showing,
    // so two clicks add 3, 3 after the start command.
    devsim::setTeachIn(bench.dev, {.sensor = 5});
    auto f = open(bench);
    EXPECT_EQ(f->BitBtn1->text(), QStringLiteral("MAN"));
    f->BitBtn1->click();
    bench.settle();
    EXPECT_EQ(f->BitBtn1->text(), QStringLiteral("SET"));
    EXPECT_EQ(f->Label4->text(), teach::rsmanuelleendp.text());
    f->BitBtn1->click();
    bench.settle();
    EXPECT_EQ(f->BitBtn1->text(), QStringLiteral("SET"));
    EXPECT_EQ(commands(bench), (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(f->TeachTimerTag, TTeachInForm::TagPoll);

    // Cancel ends the teach-in; the close sends the end command once more.
    f->Button2->click();
    EXPECT_EQ(commands(bench), (std::vector<int>{1, 3, 3, 0, 0}));
    EXPECT_FALSE(bench.handlerInstalled());
}
