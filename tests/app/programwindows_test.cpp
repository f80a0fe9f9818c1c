// The program's start as runApplication builds it: the main window on the
// screen first, the windows that live for the run right after it, and nothing
// the user sees or does changed by that.
#include "app/ui/application.h"
#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/devicetable.h"
#include "common/programstate.h"
#include "common/ui/aboutform.h"
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "device.h"
#include "editors/frame/ui/pdfexportform.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "service/ui/formdiag.h"
#include "service/ui/formdiagzp.h"
#include "service/ui/formfaultdiag.h"
#include "service/ui/servicelaunch.h"
#include "support/testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

using namespace pv;

namespace {

void put(const char *name, const QVariant &v)
{
    QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
    s.setValue(QString::fromLatin1(name), v);
}

// Each global window of the run, whether it is there.
struct Built {
    bool link, popup, question, diag, diagZP36500, diagZP6150, faultDiag, about, report;
    bool serviceEntries;
    bool operator==(const Built &) const = default;
};

Built built()
{
    return {ModbusForm != nullptr,      PopupForm != nullptr,     DialogForm != nullptr,
            FormDiag != nullptr,        FormDiagZP36500 != nullptr, FormDiagZP6150 != nullptr,
            FormFaultDiag != nullptr,   AboutForm != nullptr,     PDFExportForm != nullptr,
            OpenServiceWindow != nullptr};
}

constexpr Built None{};
constexpr Built All{true, true, true, true, true, true, true, true, true, true};

// Notes whether the link window existed when the watched window was first painted.
class FirstPaint : public QObject {
public:
    std::optional<bool> linkBuilt;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !linkBuilt)
            linkBuilt = ModbusForm != nullptr;
        return false;
    }
};

// Clean settings in German, the program's flags at their start values,
// scripted dialogs.
class ProgramWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        put("Language", QStringLiteral("de"));
    }
    void TearDown() override { reset(); }
    static void reset()
    {
        pvtest::CleanSettings::clear();
        DeviceNames = DefaultDeviceNames;
        ComConfirmed = false;
        ComAutoStart = false;
        ShowStartInfo = true;
        CurrentDevice = -1;
        CurrentLanguage = QStringLiteral("de");
        for (const char *unit : {"main", "popup", "about"})
            translateUnit(QStringLiteral("de"), unit);
    }
    static bool waitForTheRest(TProgramWindows &windows)
    {
        return QTest::qWaitFor([&] { return windows.restBuilt(); }, 5000);
    }

    const QStringList args{QStringLiteral("parvisto")};
    ScriptedDialogs dialogs;
};

} // namespace

// Only the main window exists until it has been shown and drawn; then the
// others follow, the link window belonging to the main window as before, and
// all of them go with the run.
TEST_F(ProgramWindowsTest, TheMainWindowIsDrawnBeforeTheOthersAreBuilt)
{
    {
        TProgramWindows windows(args);
        EXPECT_EQ(CoreForm, &windows.coreForm());
        EXPECT_EQ(built(), None);
        // The start-up tick (800 ms) needs the others too and builds them when
        // it comes first, which on a loaded machine it may before the first
        // paint; held back, only the showing itself builds them.
        windows.coreForm().Timer1->stop();
        FirstPaint paint;
        windows.coreForm().installEventFilter(&paint);
        windows.show();
        EXPECT_EQ(built(), None);
        ASSERT_TRUE(waitForTheRest(windows));
        EXPECT_EQ(built(), All);
        ASSERT_TRUE(paint.linkBuilt.has_value());
        EXPECT_FALSE(*paint.linkBuilt);
        EXPECT_EQ(ModbusForm->parent(), &windows.coreForm());
        EXPECT_TRUE(windows.coreForm().isVisible());
        for (QWidget *w : std::initializer_list<QWidget *>{ModbusForm, PopupForm, DialogForm, FormDiag, FormDiagZP36500,
                                                           FormDiagZP6150, FormFaultDiag, AboutForm, PDFExportForm})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        windows.coreForm().removeEventFilter(&paint);
    }
    EXPECT_EQ(built(), None);
    EXPECT_EQ(CoreForm, nullptr);
}

// The status bar names the port the link takes from the settings from the
// first showing on, before the link window exists, and the same after.
TEST_F(ProgramWindowsTest, TheStatusBarNamesTheStoredPortFromTheStart)
{
    devsim::Device dev(devsim::Model::ZK73300);
    ASSERT_TRUE(dev.start());
    const struct {
        std::optional<QString> stored;
        QString port;
    } cases[] = {
        {std::nullopt, kNoPort},
        {dev.portPath(), dev.portPath()},
        {QStringLiteral("/dev/parvisto-no-such-port"), kNoPort},
        {QStringLiteral("COM7"), kNoPort},
        {kNoPort, kNoPort},
    };
    for (const auto &c : cases) {
        const std::string label = c.stored.value_or(QStringLiteral("(none)")).toStdString();
        if (c.stored)
            put("Port", *c.stored);
        const QString panel = u' ' + (c.port == kNoPort ? QStringLiteral("kein COM") : c.port);
        TProgramWindows windows(args);
        windows.show();
        ASSERT_EQ(ModbusForm, nullptr) << label;
        EXPECT_EQ(windows.coreForm().StatusPanel1->text(), panel) << label;
        ASSERT_TRUE(waitForTheRest(windows)) << label;
        EXPECT_EQ(ModbusForm->PortName, c.port) << label;
        EXPECT_EQ(windows.coreForm().StatusPanel1->text(), panel) << label;
        reset();
        put("Language", QStringLiteral("de"));
    }
}

// The start-up tick shows the about box (unless switched off), shows the
// automatic-selection button after an earlier run found a device, and with
// automatic start identifies the connected device and selects its row: when
// it comes in its time after the windows were built, and also should it come
// before they are.
TEST_F(ProgramWindowsTest, TheStartupTickBehavesAsBefore)
{
    const struct {
        bool shownFirst, startInfo, confirmed, autoStart;
    } cases[] = {
        {true, true, false, false},  {true, false, true, false},  {true, true, true, true},
        {false, true, false, false}, {false, false, true, false}, {false, true, true, true},
    };
    for (const auto &c : cases) {
        const std::string label = std::string(c.shownFirst ? "shown" : "not shown") + (c.startInfo ? " info" : "")
                                  + (c.confirmed ? " confirmed" : "") + (c.autoStart ? " auto" : "");
        devsim::Device dev(devsim::Model::ZK73300);
        ASSERT_TRUE(dev.start());
        put("Port", dev.portPath());
        put("StartInfo", c.startInfo ? 1 : 0);
        put("COMconfirmed", c.confirmed ? 1 : 0);
        put("ComAutoStart", c.autoStart ? 1 : 0);
        dialogs.clearShown();

        TProgramWindows windows(args);
        TCoreForm &core = windows.coreForm();
        ASSERT_TRUE(core.Timer1->isActive()) << label;
        EXPECT_EQ(core.Timer1->interval(), 800) << label;
        if (c.shownFirst) {
            windows.show();
            ASSERT_TRUE(waitForTheRest(windows)) << label;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !core.Timer1->isActive(); }, 3000)) << label;
        } else {
            core.Timer1Timer();
        }
        EXPECT_TRUE(windows.restBuilt()) << label;
        EXPECT_EQ(core.Timer1Tag, 0) << label;
        QStringList shown;
        for (const auto &d : dialogs.shown())
            shown << d.text;
        EXPECT_EQ(shown, c.startInfo ? QStringList{QStringLiteral("AboutForm")} : QStringList{}) << label;
        EXPECT_EQ(!core.ButtonAutoStart->isHidden(), c.confirmed) << label;
        const QList<QListWidgetItem *> selected = core.ListView1->selectedItems();
        EXPECT_EQ(selected.isEmpty() ? QString() : selected.first()->text(),
                  c.confirmed && c.autoStart ? QStringLiteral("ZK 73300") : QString())
            << label;
        EXPECT_EQ(!dev.requests().empty(), c.confirmed && c.autoStart) << label;
        EXPECT_FALSE(ModbusForm->isOpen()) << label;
        reset();
        put("Language", QStringLiteral("de"));
    }
}

// The main window's own ways to a window of the run (port dialog, about box,
// identification) find it there even before the main window was shown.
TEST_F(ProgramWindowsTest, TheMainWindowFindsTheOthersWhenItNeedsThemFirst)
{
    const struct {
        const char *what;
        std::function<void(TCoreForm &)> use;
        const char *window; // the modal window shown, if any
    } cases[] = {
        {"port dialog", [](TCoreForm &f) { f.MenuItem12->trigger(); }, "ModbusForm"},
        {"about box", [](TCoreForm &f) { f.MenuItem7->trigger(); }, "AboutForm"},
        {"identification", [](TCoreForm &f) { f.DetectDevice(); }, nullptr},
    };
    for (const auto &c : cases) {
        dialogs.clearShown();
        TProgramWindows windows(args);
        c.use(windows.coreForm());
        EXPECT_EQ(built(), All) << c.what;
        QStringList shown;
        for (const auto &d : dialogs.shown())
            shown << d.text;
        EXPECT_EQ(shown, c.window ? QStringList{QString::fromLatin1(c.window)} : QStringList{}) << c.what;
    }
}

// A language chosen before the windows of the run exist is theirs when they
// come: the port dialog at once, the popup and the about box when shown.
TEST_F(ProgramWindowsTest, ALanguageChosenBeforeReachesTheWindowsBuiltAfter)
{
    TProgramWindows windows(args);
    TCoreForm &core = windows.coreForm();
    ASSERT_EQ(core.Language, QStringLiteral("de"));
    core.MenuItem22->trigger(); // English
    ASSERT_EQ(core.Language, QStringLiteral("en"));
    EXPECT_EQ(built(), None);
    windows.show();
    ASSERT_TRUE(waitForTheRest(windows));

    EXPECT_EQ(ModbusForm->windowTitle(), QStringLiteral("Settings - Communication"));
    EXPECT_EQ(ModbusForm->CheckBox1->text(), QStringLiteral("View COM port selection"));
    EXPECT_EQ(core.StatusPanel1->text(), QStringLiteral(" no COM"));

    PopupForm->show();
    EXPECT_EQ(PopupForm->Button1->text(), QStringLiteral("Cancel"));
    PopupForm->hide();

    core.MHilfeAboutClick();
    EXPECT_EQ(AboutForm->LabelDescription->text(), QStringLiteral("Programming and Diagnostics Program"));
}
