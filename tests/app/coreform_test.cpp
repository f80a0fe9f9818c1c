/*
 * Tests of the main window: its model list and pictures, its menus and status bar in each
 * language, its stored place and size, the settings it writes at first start and on closing, its
 * start-up tick and the launch of a model's editor. Every test builds a form only after
 * CoreFormTest::reset has emptied the settings and put the shared device table, flags and main
 * texts back, so no case sees another's state. put and stored write and read the same settings
 * store the form reads when it is constructed and writes when it closes. Editors are stood in for
 * by FakeEditor through ScopedEditor, modal dialogs are answered by ScriptedDialogs callbacks, and
 * some tests talk to a simulated device on its port path.
 */
#include "common/devicetable.h"
#include "common/mainstrings.h"
#include "common/programstate.h"
#include "app/settings.h"
#include "app/ui/coreform.h"
#include "common/ui/editorlaunch.h"
#include "common/ui/namedpicture.h"
#include "device.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "support/testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>

using namespace pv;

namespace {

// Must run before the form is constructed, because the constructor is what reads the settings.
void put(const char *name, const QVariant &v)
{
    QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
    s.setValue(QString::fromLatin1(name), v);
}

// An absent key gives an invalid QVariant, which compares unequal to every value the tests expect.
QVariant stored(const char *name)
{
    QSettings s(QStringLiteral("Vorka"), QStringLiteral("Parvisto"));
    return s.value(QString::fromLatin1(name));
}

// Settings emptied, program flags and texts back to their start values.
class CoreFormTest : public ::testing::Test {
protected:
    // reset runs both before and after each test, so a test starts clean and leaves nothing
    // behind; tests that loop over cases also call it at the start of each case.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        pvtest::CleanSettings::clear();
        DeviceNames = DefaultDeviceNames;
        ComConfirmed = false;
        CurrentDevice = -1;
        // Only texts of the "main" unit go back to their defaults, so a language chosen in one
        // case cannot carry into the next.
        for (const ResourceString *rs : allResourceStrings())
            if (QByteArray(rs->unit()) == "main")
                rs->setText(rs->defaultText());
    }
    // A main window as the program creates it, shown.
    std::unique_ptr<TCoreForm> makeForm(const QStringList &args = {QStringLiteral("parvisto")})
    {
        // The arguments stand for argv, with the program name first.
        auto f = std::make_unique<TCoreForm>(args);
        f->show();
        return f;
    }
    // Captions in list order, so a whole list can be compared in one expectation.
    static QStringList captions(const TCoreForm &f)
    {
        QStringList out;
        for (int i = 0; i < f.ListView1->count(); ++i)
            out << f.ListView1->item(i)->text();
        return out;
    }
    // ASSERT_EQ inside a void helper only returns from the helper, so the calling test goes on
    // even when the caption was not found exactly once.
    static void select(TCoreForm &f, const QString &caption)
    {
        const auto items = f.ListView1->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        items.first()->setSelected(true);
        f.ListView1->setCurrentItem(items.first());
    }
};

// An editor window standing in for a model's real one.
class FakeEditor : public QDialog {
public:
    // The object name is what the tests check, both on the editor itself and in the texts of the
    // dialogs recorded as shown.
    explicit FakeEditor(QWidget *owner) : QDialog(owner) { setObjectName(QStringLiteral("FakeEditor")); }
};

} // namespace

// With empty settings the list holds nine models in table order, with a drawn picture each, and
// the window has its default place and size.
TEST_F(CoreFormTest, ListsTheNineModelsWithTheirPictures)
{
    auto f = makeForm();
    EXPECT_EQ(captions(*f), (QStringList{"ZK 73100", "ZK 73300", "ZK 73500", "ZK 73700", "ZK 73900", "ZV 58300",
                                         "ZV 58500", "ZP 36500", "ZP 6150"}));
    for (int i = 0; i < f->ListView1->count(); ++i) {
        const QListWidgetItem *it = f->ListView1->item(i);
        // Each item's UserRole data is its row in DeviceNames, which ties the caption back to the
        // table entry.
        const int row = it->data(Qt::UserRole).toInt();
        EXPECT_EQ(DeviceNames[size_t(row)].Name, it->text());
        // The picture is drawn, not a blank placeholder.
        const QImage img = it->icon().pixmap(64, 64).toImage();
        bool drawn = false;
        // Samples every fourth pixel in each direction and stops at the first one that is not
        // fully transparent.
        for (int y = 0; y < img.height() && !drawn; y += 4)
            for (int x = 0; x < img.width() && !drawn; x += 4)
                drawn = qAlpha(img.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << it->text().toStdString();
    }
    // No stored geometry: 600 by 400 at 10, 10. Start stays disabled while nothing is selected,
    // and the automatic button stays hidden.
    EXPECT_EQ(f->size(), QSize(600, 400));
    EXPECT_EQ(f->pos(), QPoint(10, 10));
    EXPECT_FALSE(f->ButtonStart->isEnabled());
    EXPECT_TRUE(f->ButtonAutoStart->isHidden());
}

// The picture name is changed after the form is built, so FillDeviceList must rebuild the list; a
// name with no picture behind it still leaves all nine items in their order.
TEST_F(CoreFormTest, MissingPictureShowsNothingButKeepsTheItem)
{
    auto f = makeForm();
    DeviceNames[3].ImageName = QStringLiteral("IDB_NOT_DRAWN_YET");
    f->FillDeviceList();
    EXPECT_EQ(f->ListView1->count(), 9);
    EXPECT_EQ(f->ListView1->item(1)->text(), QStringLiteral("ZK 73300"));
}

// The pictures are drawn when the list first paints them, yet the list looks
// as with every picture drawn at once: the selected item, a picture of another
// shape and a missing one included. The menu pictures likewise.
TEST_F(CoreFormTest, PicturesDrawnWhenPaintedLookAsDrawnAtOnce)
{
    // The picture as the list had it drawn when it was filled.
    const auto drawnAtOnce = [](const QString &name, qreal dpr) {
        QPixmap pm = namedPicture(name, QSize(64, 64), dpr);
        if (pm.isNull()) {
            pm = QPixmap(64, 64);
            pm.fill(Qt::transparent);
        }
        return QIcon(pm);
    };
    // An empty name leaves the table as it is, IDB_ABOUT is a picture of another shape, and the
    // last name has no picture at all; reset is needed each time because the table is changed.
    for (const char *row3 : {"", "IDB_ABOUT", "IDB_NOT_DRAWN_YET"}) {
        reset();
        if (*row3)
            DeviceNames[3].ImageName = QString::fromLatin1(row3);
        auto f = makeForm();
        select(*f, QStringLiteral("ZK 73300"));
        // Grabbed before the icons are replaced, so this image holds the pictures as drawn on
        // demand.
        const QImage onDemand = f->ListView1->grab().toImage();
        for (int i = 0; i < f->ListView1->count(); ++i) {
            QListWidgetItem *it = f->ListView1->item(i);
            it->setIcon(drawnAtOnce(DeviceNames[size_t(it->data(Qt::UserRole).toInt())].ImageName,
                                    f->devicePixelRatioF()));
        }
        // Lays out the replaced icons again before the second grab, so both images come from the
        // same layout.
        f->ListView1->doItemsLayout();
        EXPECT_EQ(f->ListView1->grab().toImage(), onDemand) << row3;
    }
    // A menu picture is its square drawing rendered straight from the
    // resource into the menu's 32 pixels.
    const auto rendered = [](const char *name) {
        // Premultiplied ARGB, the same format the shown icon is converted to below, so the two
        // images compare pixel for pixel.
        QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        QSvgRenderer(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(name))).render(&p, QRectF(0, 0, 32, 32));
        return img;
    };
    auto f = makeForm();
    const std::pair<QAction *, const char *> menuPictures[] = {
        {f->MenuItem9, "ICON_OPEN"},    {f->MenuItem21, "ICON_LANG_DE"}, {f->MenuItem22, "ICON_LANG_EN"},
        {f->MenuItem5, "ICON_LANG_FR"}, {f->MenuItem12, "IDB_USB"},      {f->MHilfeThemen, "ICON_HELP"},
        {f->MZurWebsite, "ICON_WEB"},   {f->MenuItem7, "ICON_ABOUT"},
    };
    for (const auto &[action, name] : menuPictures) {
        const QImage shown = action->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, rendered(name)) << name;
    }
    // An action with no picture has a null icon rather than an empty one.
    EXPECT_TRUE(f->MenuItem3->icon().isNull()); // no picture, no icon
}

TEST_F(CoreFormTest, MenusStatusBarAndButtonsInTheLanguage)
{
    struct Case {
        const char *language;
        const char *open, *about, *start, *status, *comm;
    } cases[] = {
        {"de", "Öffnen ...", "Über Parvisto ...", "Gerät auswählen", " kein COM", "Kommunikation ..."},
        {"en", "Open ...", "About Parvisto ...", "Select Device", " no COM", "Communication ..."},
        {"fr", "Ouvrir ...", "À propos de Parvisto ...", "Sélectionner l'appareil", " pas de COM",
         "Communication ..."},
    };
    // The language is stored before the form is built, so the constructor picks it up from the
    // settings; the French entry and the window title are the same in every language.
    for (const Case &c : cases) {
        reset();
        put("Language", QString::fromLatin1(c.language));
        auto f = makeForm();
        EXPECT_EQ(f->MenuItem9->text(), QString::fromUtf8(c.open)) << c.language;
        EXPECT_EQ(f->MenuItem7->text(), QString::fromUtf8(c.about)) << c.language;
        EXPECT_EQ(f->ButtonStart->text(), QString::fromUtf8(c.start)) << c.language;
        EXPECT_EQ(f->StatusPanel1->text(), QString::fromUtf8(c.status)) << c.language;
        EXPECT_EQ(f->MenuItem12->text(), QString::fromUtf8(c.comm)) << c.language;
        EXPECT_EQ(f->MenuItem5->text(), QString::fromUtf8("Français")) << c.language;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Parvisto :: ") + QLatin1String(CompanyName));
    }
}

TEST_F(CoreFormTest, GermanMenuStructureByObjectName)
{
    put("Language", QStringLiteral("de"));
    // Actions are found by object name, so the check holds however the menus are nested; the
    // hidden entries have empty texts or stay invisible.
    auto f = makeForm();
    struct Case {
        const char *name, *text;
        bool visible;
    } cases[] = {
        {"MenuItem1", "Datei", true},         {"MenuItem9", "Öffnen ...", true},
        {"MenuItem3", "Beenden", true},       {"Ntrenn", "", false},
        {"N1DateiAlt", "", false},            {"N4DateiAlt", "", false},
        {"MenuItem2", "Einstellungen", true}, {"MenuItem21", "Deutsch", true},
        {"MenuItem22", "English", true},      {"MenuItem12", "Kommunikation ...", true},
        {"MenuItem4", "Hilfe", true},         {"MHilfeThemen", "Hilfethemen Online", true},
        {"MZurWebsite", "Zur Website", true}, {"MenuItem19", "Nach Updates suchen", false},
        {"MenuItem6", "", false},             {"MenuItem7", "Über Parvisto ...", true},
    };
    for (const Case &c : cases) {
        auto *a = pvtest::child<QAction>(f.get(), c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
    }
    EXPECT_EQ(f->MenuItem9->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(f->MenuItem3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The language entries carry their choice as a "Tag" property.
    EXPECT_EQ(f->MenuItem5->property("Tag").toInt(), 2);
    EXPECT_EQ(f->MenuItem22->property("Tag").toInt(), 1);
    // The filter is written as description and pattern pairs, separated by '|'.
    EXPECT_EQ(f->OpenDialog1.filter, QString::fromUtf8("Gerätedaten (*.dat)|*.dat|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(f->SavePDFDialog.defaultExt, QStringLiteral("pdf"));
}

// A language with no catalogue, such as "it", falls back to the English titles; clearing the
// selection empties panel 0 and disables Start again.
TEST_F(CoreFormTest, SelectingAnItemShowsTheModelsTitle)
{
    struct Case {
        const char *language, *caption, *panel;
    } cases[] = {
        {"de", "ZK 73300", "Pt-Temperatur-Messumformer ZK 73300"},
        {"fr", "ZV 58300", "Unité d'alarme ZV 58300"},
        {"en", "ZP 6150", "Function Signal Converter ZP 6150"},
        {"it", "ZV 58500", "Current Monitoring Relay ZV 58500"}, // no catalogue: English titles
    };
    for (const Case &c : cases) {
        reset();
        put("Language", QString::fromLatin1(c.language));
        auto f = makeForm();
        select(*f, QString::fromLatin1(c.caption));
        EXPECT_EQ(f->StatusPanel0->text(), QString::fromUtf8(c.panel)) << c.language;
        EXPECT_TRUE(f->ButtonStart->isEnabled());
        f->ListView1->clearSelection();
        EXPECT_EQ(f->StatusPanel0->text(), QString());
        EXPECT_FALSE(f->ButtonStart->isEnabled());
    }
}

TEST_F(CoreFormTest, OverridesFromTheSettingsChangeTheList)
{
    // The three override forms: a '|'-separated name with titles, "-" to drop a model, and a bare
    // name to rename one. The expected list still has nine entries: ZK 73100 is gone, the '|'
    // entry's name comes first, and "Waechter" stands where ZV 58500 was.
    put("73400", QStringLiteral("Z81 K73400|Messumformer|Transmitter|Transmetteur"));
    put("73100", QStringLiteral("-"));
    put("58500", QStringLiteral("Waechter"));
    auto f = makeForm();
    EXPECT_EQ(captions(*f), (QStringList{"Z81 K73400", "ZK 73300", "ZK 73500", "ZK 73700", "ZK 73900",
                                         "ZV 58300", "Waechter", "ZP 36500", "ZP 6150"}));
    EXPECT_EQ(DeviceNames[2].TitleDe, QString());
    EXPECT_EQ(DeviceNames[8].TitleEn, QString());
}

// A single construction with empty settings stores the whole set: place, size, version, start
// information, temperature unit, language and load path.
TEST_F(CoreFormTest, FirstStartWritesTheFullSettingsAtOnce)
{
    auto f = makeForm();
    EXPECT_EQ(stored("PosX"), QVariant(10));
    EXPECT_EQ(stored("DimY"), QVariant(400));
    EXPECT_EQ(stored("Version"), QVariant(QStringLiteral("3.10.0")));
    EXPECT_EQ(stored("StartInfo"), QVariant(1));
    EXPECT_EQ(stored("TempMWZ"), QVariant(0));
    EXPECT_EQ(stored("Language").toString(), f->Language);
    EXPECT_EQ(stored("LoadPath").toString(), DefaultDocumentsFolder());
}

// Each case also stores the version, next to the geometry. An x of 100000 lies off every monitor,
// so the place goes back to 10, 10 while 700 by 500 is kept; 300 by 200 is below the minimum and
// grows to 520 by 300.
TEST_F(CoreFormTest, StoredPlaceAndSizeWithTheirCorrections)
{
    struct Case {
        int x, y, w, h;
        QPoint pos;
        QSize size;
        const char *what;
    } cases[] = {
        {120, 80, 700, 500, {120, 80}, {700, 500}, "taken as stored"},
        {100000, 80, 700, 500, {10, 10}, {700, 500}, "off the monitor: back to 10, 10, size kept"},
        {40, 40, 300, 200, {40, 40}, {520, 300}, "below the minimum size"},
    };
    for (const Case &c : cases) {
        reset();
        put("Version", QStringLiteral("3.10.0"));
        put("PosX", c.x);
        put("PosY", c.y);
        put("DimX", c.w);
        put("DimY", c.h);
        TCoreForm f({QStringLiteral("parvisto")});
        EXPECT_EQ(f.pos(), c.pos) << c.what;
        EXPECT_EQ(f.size(), c.size) << c.what;
    }
}

TEST_F(CoreFormTest, ResizeKeepsMarginsAndButtonsBelowTheList)
{
    auto f = makeForm();
    // As first shown, then resized to the minimum and beyond.
    for (QSize s : {QSize(600, 400), QSize(520, 300), QSize(800, 600)}) {
        f->resize(s);
        // Lets the resize and layout events be handled before the geometry is read.
        QCoreApplication::processEvents();
        const QRect list = f->ListView1->geometry();
        const QWidget *client = f->centralWidget();
        EXPECT_EQ(list.topLeft(), QPoint(12, 12));
        EXPECT_EQ(list.width(), client->width() - 24);
        // The client area below the menu, status bar included, less 100.
        EXPECT_EQ(list.height(), f->height() - f->menuBar()->height() - 100) << s.width();
        for (QPushButton *b : {f->ButtonStart, f->ButtonAutoStart, f->ButtonClose})
            EXPECT_EQ(b->y(), list.bottom() + 1 + 12) << s.width();
        EXPECT_EQ(f->ButtonStart->x(), 12);
        // The automatic button starts 6 pixels right of Start, and Close ends flush with the
        // list's right edge.
        EXPECT_EQ(f->ButtonAutoStart->x(), f->ButtonStart->geometry().right() + 1 + 6);
        EXPECT_EQ(f->ButtonClose->geometry().right(), list.right());
        EXPECT_LE(f->ButtonClose->geometry().bottom(), client->height()) << "buttons stay inside";
    }
}

// Panel 1 shows the whole port name or its "no port" text; panel 0 takes the rest.
TEST_F(CoreFormTest, StatusPanelsShareTheBarWithoutCuttingText)
{
    // A real link window is registered as ModbusForm, because the status bar reads the port name
    // from it; it is unregistered at the end, before the local object goes away.
    TModbusForm link;
    ModbusForm = &link;
    auto f = makeForm();
    for (const QString &port : {kNoPort, QStringLiteral("/dev/ttyUSB0"),
                                QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")}) {
        link.PortName = port;
        f->UpdateStatusBar();
        QCoreApplication::processEvents();
        const QLabel *p1 = f->StatusPanel1;
        EXPECT_GE(p1->width(), p1->sizeHint().width()) << port.toStdString();
        EXPECT_GE(p1->width(), 50) << port.toStdString();
        EXPECT_LE(p1->geometry().right(), f->StatusBar1->width()) << port.toStdString();
        // Panel 0 gets the window width less panel 1 and 30, never below 0; for example, 600 less
        // a 120 wide panel 1 gives 450.
        EXPECT_EQ(f->StatusPanel0->width(), qMax(0, f->width() - p1->width() - 30)) << port.toStdString();
    }
    ModbusForm = nullptr;
}

// Creating the main window starts the program's shared state afresh.
TEST_F(CoreFormTest, CreationStartsTheSharedStateAfresh)
{
    // Every shared flag and the device table are dirtied before construction; the constructor has
    // to reset all of them and rebuild the table entries.
    FileModified = DeviceModified = ComConfirmed = true;
    LinkStep = 7;
    CurrentDevice = 3;
    DeviceIdentity.DeviceType = 2;
    DeviceIdentity.ModeByte = 0;
    DeviceNames[2].Name = QStringLiteral("-");
    auto f = makeForm();
    EXPECT_FALSE(FileModified);
    EXPECT_FALSE(DeviceModified);
    EXPECT_FALSE(ComConfirmed);
    EXPECT_EQ(LinkStep, 0);
    EXPECT_EQ(CurrentDevice, -1);
    EXPECT_EQ(DeviceIdentity, TDeviceIdentity{});
    EXPECT_EQ(f->TemperatureUnit, 0);
    EXPECT_FALSE(f->OpenAtStart);
    EXPECT_EQ(DeviceNames[2].Name, QStringLiteral("ZK 73100"));
}

TEST_F(CoreFormTest, ServiceModeFromTheFirstArgument)
{
    struct Case {
        QStringList args;
        bool service;
    } cases[] = {
        {{"parvisto", "/KELMX"}, true},
        {{"parvisto", "/kelmx"}, false},
        {{"parvisto", "-x", "/KELMX"}, false},
    };
    // Only an exact "/KELMX" as the first argument after the program name switches service mode
    // on; lowercase, or the same text further along, does not.
    for (const Case &c : cases) {
        TCoreForm f(c.args);
        EXPECT_EQ(ServiceMode, c.service) << c.args.join(u' ').toStdString();
    }
    // reset does not touch ServiceMode, so it is put back here.
    ServiceMode = false;
}

TEST_F(CoreFormTest, StartupTickShowsTheAutomaticButtonOnlyAfterAFoundDevice)
{
    // The button shows what an earlier run found, before this start's
    // identification: with no port that one fails, and the button stays.
    const struct {
        bool confirmed, autoStart, visible;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
    for (const auto &c : cases) {
        auto f = makeForm();
        // Construction starts the 800 ms tick, and running the tick stops it and clears Timer1Tag.
        EXPECT_TRUE(f->Timer1->isActive());
        EXPECT_EQ(f->Timer1->interval(), 800);
        ComConfirmed = c.confirmed;
        ComAutoStart = c.autoStart;
        f->Timer1Timer();
        EXPECT_FALSE(f->Timer1->isActive());
        EXPECT_EQ(f->Timer1Tag, 0);
        EXPECT_EQ(f->ButtonAutoStart->isVisible(), c.visible);
    }
    // reset does not touch ComAutoStart either.
    ComAutoStart = false;
}

// With a device found in an earlier run the start-up tick identifies the
// connected device and selects its model, unless automatic start is off in the
// settings; the automatic button shows either way. No editor opens.
TEST_F(CoreFormTest, StartupTickSelectsTheConnectedDeviceOnlyWithAutomaticStart)
{
    for (bool autoStart : {true, false}) {
        reset();
        // A stored 0 turns automatic start off; it is written before the form is built so the
        // constructor reads it.
        if (!autoStart)
            put("ComAutoStart", 0);
        devsim::Device dev(devsim::Model::ZK73300);
        ASSERT_TRUE(dev.start());
        ShowStartInfo = false;
        auto f = makeForm();
        TModbusForm link;
        // The link window is registered after the form exists but before the tick, which is the
        // first point at which it is needed.
        ModbusForm = &link;
        link.PortName = dev.portPath();
        // Set after construction, because the constructor clears ComConfirmed.
        ComConfirmed = true; // as the port dialog reads it from the settings
        ScriptedDialogs dialogs;
        f->Timer1Timer();
        EXPECT_TRUE(f->ButtonAutoStart->isVisible()) << autoStart;
        // Requests reach the device only when automatic start is on, and in both cases the port is
        // closed again afterwards.
        EXPECT_EQ(!dev.requests().empty(), autoStart);
        EXPECT_EQ(f->ListView1->currentItem() ? f->ListView1->currentItem()->text() : QString(),
                  autoStart ? QStringLiteral("ZK 73300") : QString());
        EXPECT_TRUE(dialogs.shown().empty()) << autoStart;
        EXPECT_FALSE(link.isOpen());
        ModbusForm = nullptr;
        ShowStartInfo = true;
        ComConfirmed = false;
    }
}

TEST_F(CoreFormTest, ChoosingAModelOpensItsEditorInPlaceOfTheMainWindow)
{
    struct Case {
        const char *how;
        // Three routes, a double click, Enter and the Start button, must all launch the same
        // editor.
        std::function<void(TCoreForm &)> choose;
    } cases[] = {
        {"double click on the item",
         [](TCoreForm &f) {
             // visualItemRect needs the items laid out, so pending events are handled first.
             QCoreApplication::processEvents(); // the list lays out its items
             const QRect r = f.ListView1->visualItemRect(f.ListView1->currentItem());
             QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, r.center());
             QTest::mouseDClick(f.ListView1->viewport(), Qt::LeftButton, {}, r.center());
         }},
        {"Enter in the list", [](TCoreForm &f) { QTest::keyClick(f.ListView1, Qt::Key_Return); }},
        {"start button", [](TCoreForm &f) { QTest::mouseClick(f.ButtonStart, Qt::LeftButton); }},
    };
    for (const Case &c : cases) {
        reset();
        // The QPointer turns null once the editor is deleted, which is how the test sees that
        // closing frees it.
        QPointer<QDialog> opened;
        ScopedEditor fake(4, [&](QWidget *owner) {
            opened = new FakeEditor(owner);
            return opened.data();
        });
        auto f = makeForm();
        f->FileName = QStringLiteral("/old.dat");
        f->move(50, 60);
        // With ComConfirmed set, the automatic button must be visible once the editor is closed.
        ComConfirmed = true;
        select(*f, QStringLiteral("ZK 73500"));

        ScriptedDialogs dialogs;
        bool checked = false;
        dialogs.answerModal([&](QDialog *editor) {
            EXPECT_EQ(editor->objectName(), QStringLiteral("FakeEditor"));
            EXPECT_EQ(CurrentDevice, 4);
            EXPECT_TRUE(f->isHidden()) << "the editor takes the main window's place";
            EXPECT_TRUE(f->FileName.isEmpty());
            // While the editor runs, the main window is hidden, its file name is cleared and the
            // editor stands where the main window stood; moving the editor here checks that the
            // main window takes over its last place.
            EXPECT_EQ(editor->pos(), QPoint(50, 60));
            editor->move(200, 150); // the user moves the editor
            checked = true;
            return int(QDialog::Accepted);
        });
        c.choose(*f);
        EXPECT_TRUE(checked) << c.how;
        EXPECT_TRUE(opened.isNull()) << c.how << ": the editor is freed when it closes";
        EXPECT_FALSE(f->isHidden()) << c.how;
        EXPECT_EQ(f->pos(), QPoint(200, 150)) << c.how;
        EXPECT_TRUE(f->ButtonAutoStart->isVisible()) << c.how;
        EXPECT_EQ(CurrentDevice, 4);
    }
}

TEST_F(CoreFormTest, NothingOpensWithoutAnEditorOrAnItem)
{
    // An empty factory for row 2 ("ZK 73100") stands for a model without an editor; neither that
    // nor an empty selection may open anything or set CurrentDevice.
    ScopedEditor none(2, {});
    auto f = makeForm();
    ScriptedDialogs dialogs;

    f->ListView1DblClick(); // nothing selected
    select(*f, QStringLiteral("ZK 73100"));
    f->ListView1DblClick(); // a model whose editor is not part of the program
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(CurrentDevice, -1);
    EXPECT_FALSE(f->isHidden());

    // A double click on empty space of the list, below the items.
    ScopedEditor fake(2, [](QWidget *owner) { return new FakeEditor(owner); });
    // A point 5 pixels inside the viewport's bottom-right corner, asserted below to hold no item.
    const QPoint empty(f->ListView1->viewport()->width() - 5, f->ListView1->viewport()->height() - 5);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->ListView1->itemAt(empty), nullptr);
    QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(CoreFormTest, EditorRegistrationKeepsTheFormVariable)
{
    static FakeEditor *FakeForm = nullptr;
    // formFactory points FakeForm at the editor while it runs and sets it back to nullptr
    // afterwards.
    ScopedEditor fake(7, formFactory<FakeEditor>(FakeForm));
    auto f = makeForm();
    select(*f, QStringLiteral("ZV 58300"));
    ScriptedDialogs dialogs;
    dialogs.answerModal([&](QDialog *editor) {
        EXPECT_EQ(editor, FakeForm);
        return 0;
    });
    f->ButtonStartClick();
    EXPECT_EQ(FakeForm, nullptr);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(CoreFormTest, PortDialogFirstWhenNoPortIsSetAndTheOptionIsOn)
{
    TModbusForm link;
    ModbusForm = &link;
    ScopedEditor fake(3, [](QWidget *owner) { return new FakeEditor(owner); });
    auto f = makeForm();
    select(*f, QStringLiteral("ZK 73300"));
    struct Case {
        QString port;
        bool option;
        QStringList shown;
    } cases[] = {
        {kNoPort, true, {"ModbusForm", "FakeEditor"}}, // cancelled: the editor opens all the same
        {kNoPort, false, {"FakeEditor"}},
        {QStringLiteral("/dev/ttyUSB0"), true, {"FakeEditor"}},
    };
    for (const Case &c : cases) {
        link.PortName = c.port;
        link.CheckBox1->setChecked(c.option);
        ScriptedDialogs dialogs;
        // Two rejections are queued, one for each modal that may show; a rejected port dialog does
        // not stop the editor from opening.
        dialogs.answerModal(int(QDialog::Rejected));
        dialogs.answerModal(int(QDialog::Rejected));
        f->ButtonStartClick();
        QStringList shown;
        for (const auto &d : dialogs.shown())
            shown << d.text;
        EXPECT_EQ(shown, c.shown) << c.port.toStdString() << " " << c.option;
        // Panel 1 shows a space and then either the "no COM" text or the port name.
        EXPECT_EQ(f->StatusPanel1->text(), u' ' + (c.port == kNoPort ? rskeincom.text() : c.port));
    }
    ModbusForm = nullptr;
}

namespace {
// Records what the settings hold at the moment the port is closed.
class ClosingForm : public TCoreForm {
public:
    using TCoreForm::TCoreForm;
    std::vector<QString> events;
    // Takes a snapshot of the stored settings at the moment the port would be closed, so the test
    // can see which came first.
    void closeLinkIfOpen() override
    {
        events.push_back(QStringLiteral("port closed with PosX=") + stored("PosX").toString()
                         + QStringLiteral(" Language=") + stored("Language").toString());
    }
};
} // namespace

// Closing stores place, language, temperature unit, recent file, PDF folder and start information,
// and the snapshot shows PosX and Language were already written when the port was closed.
TEST_F(CoreFormTest, ClosingWritesTheSettingsBeforeThePortCloses)
{
    ClosingForm f({QStringLiteral("parvisto")});
    f.show();
    f.move(77, 66);
    f.Language = QStringLiteral("fr");
    f.TemperatureUnit = 1;
    f.RecentFiles[0] = QStringLiteral("/data/a.dat");
    f.SavePDFDialog.initialDir = QStringLiteral("/reports");
    // Cleared so StartInfo is stored as 0, then set back because reset does not restore it.
    ShowStartInfo = false;
    EXPECT_TRUE(f.close());
    ShowStartInfo = true;
    EXPECT_EQ(f.events, (std::vector<QString>{QStringLiteral("port closed with PosX=77 Language=fr")}));
    EXPECT_EQ(stored("TempMWZ"), QVariant(1));
    EXPECT_EQ(stored("File1").toString(), QStringLiteral("/data/a.dat"));
    EXPECT_EQ(stored("PDFPath").toString(), QStringLiteral("/reports"));
    EXPECT_EQ(stored("StartInfo"), QVariant(0));
}
