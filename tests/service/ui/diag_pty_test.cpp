// The limit-value and two-channel diagnosis windows opened as their editors
// open them, on the simulated device's pseudo-terminal in real time: the
// program's own identification, link and timers. With PARVISTO_SCREENSHOTS set
// to a folder the windows are saved there as PNG files in each language (run
// under xvfb-run for the real look).
#include "devsim_diagnosis.h"
#include "service/chainbench.h"
#include "service/ui/formdiagzp.h"
#include "service/ui/formfaultdiag.h"
#include "service/ui/ptyfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace pv;
using devsim::Model;
using pvtest::RequestSeen;
using pvtest::ServiceOnPty;
using pvtest::waitFor;

namespace {

// Picture names lampPicture reports; the tests compare lamps by these strings.
const QString kOff = QStringLiteral("IDB_LED_OFF");
const QString kRed = QStringLiteral("IDB_LED_RT");
const QString kYellow = QStringLiteral("IDB_LED_GE");
const QString kGreen = QStringLiteral("IDB_LED_GN");

// type and variant go to the window as what it must expect. folder must come back unchanged as the
// window's HelpFolder.
struct ModelCase {
    const char *name;
    Model model;
    uint8_t type, variant;
    const char *folder;
};
// The order matters: kFirstValue is indexed in step with this table. The three type-4 models share
// one window, while types 13 and 15 each have their own.
const ModelCase kModels[] = {
    {"ZV58300", Model::ZV58300, 4, 2, "zv58300"},
    {"ZV58500", Model::ZV58500, 4, 3, "ZV58500"},
    {"ZV58700", Model::ZV58700, 4, 4, "ZV58700"},
    {"ZP36500", Model::ZP36500, 13, 1, "ZP36500"},
    {"ZP6150", Model::ZP6150, 15, 0, "ZP6150"},
};

// The windows are fixture members. SetUp puts them in the program-wide pointers so
// OpenServiceWindow opens these instances, and TearDown clears those pointers before the base
// fixture tears down.
class DiagOnPty : public ServiceOnPty {
protected:
    void SetUp() override
    {
        ServiceOnPty::SetUp();
        FormFaultDiag = &fault;
        FormDiagZP36500 = &zp36500;
        FormDiagZP6150 = &zp6150;
        core->UpdateStatusBar(); // shows the port, as after choosing it
    }
    void TearDown() override
    {
        FormFaultDiag = nullptr;
        FormDiagZP36500 = nullptr;
        FormDiagZP6150 = nullptr;
        // One test changes the language; resetting it here keeps the other tests in German.
        CurrentLanguage = QStringLiteral("de");
        ServiceOnPty::TearDown();
    }
    // The model's setup in its device and its live values.
    void prepare(const ModelCase &m)
    {
        // One setup serves both window families: it writes the registers of both, and below the
        // live values of both.
        dev.setModel(m.model);
        dev.withRegisters([](devsim::RegisterImage &r) {
            r[2000] = 0x0001; // ZV58300 0-20 mA, ZV58500 150 mV, ZV58700 up to 150 V, ZP AI1 4-20 mA
            r[2010] = 0;
            r.setFloat(2005, 0.0f); // no external shunt behind the ZV58500's 150 mV input
            r.setFloat(2007, 0.0f);
            r[2100] = 258;    // ZP AI2 0-5 V
            r[2400] = 1;      // ZP OUT1 4-20 mA
            r[2500] = 257;    // ZP OUT2 2-10 V
        });
        devsim::setLimitLive(dev, {12345, 500, 0x1808});
        devsim::followAcknowledge(dev);
        // The two-channel status set here turns the panel to fault on opening. The first test
        // later sets the same values with status 0 to see it recover.
        devsim::setTwoChannelLive(dev, {{50.0f, 40.0f, 50.0f, 75.0f}, {1, 0, 0, 0}, 1, 241, 0x0001});
    }
    // Type 4 gets the shared window, 13 the ZP36500 one, and any other type the ZP6150 one.
    TDiagnosisWindow &windowOf(const ModelCase &m)
    {
        if (m.type == 4)
            return fault;
        if (m.type == 13)
            return zp36500;
        return zp6150;
    }
    // The label the tests wait on to know that a measurement has arrived.
    QLabel *firstValue(const ModelCase &m)
    {
        if (m.type == 4)
            return fault.mwPrimary;
        return m.type == 13 ? zp36500.mwAI1 : zp6150.mwAI1;
    }
    static TServiceLaunch launchOf(const ModelCase &m)
    {
        return TServiceLaunch{TServiceLaunch::Diagnosis, m.type, m.variant, -1, QString::fromLatin1(m.folder),
                              QString()};
    }

    TFormFaultDiag fault;
    TFormDiagZP36500 zp36500;
    TFormDiagZP6150 zp6150;
};

// Indexed together with kModels: the first value each window shows after prepare.
const char *const kFirstValue[] = {"12.35 mA", "  123 mV", "123.5 V", "12.000 mA", "12.000 mA"};

// For each model: open it as the editor does, then check the requests after identification, the
// lamps and the values. Then silence the measurement and setup reads until dashes and the fault
// panel appear, lift the silence and wait for the value and the good panel to return.
TEST_F(DiagOnPty, EachModelIsIdentifiedReadAndPolledFallsSilentAndRecovers)
{
    int i = 0;
    for (const ModelCase &m : kModels) {
        SCOPED_TRACE(m.name);
        // i advances once per model, keeping kFirstValue aligned with kModels.
        const QString expectedValue = QString::fromLatin1(kFirstValue[i++]);
        prepare(m);
        // A clear log, so requests() holds only this opening.
        dev.clearLog();
        bool checked = false;
        // Runs while OpenServiceWindow shows the window as a modal dialog. All checks sit inside
        // because the window is closed once this returns, and the returned value becomes the
        // dialog's result.
        script.answerModal([&](QDialog *d) -> int {
            TDiagnosisWindow &w = windowOf(m);
            EXPECT_EQ(d, &w);
            EXPECT_EQ(w.HelpFolder, QString::fromLatin1(m.folder));
            w.show();
            QLabel *value = firstValue(m);
            EXPECT_TRUE(waitFor([&] { return value->text() == expectedValue; }));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Diagnose - ") + dev.portPath());
            // After the identification: the setup, then the measurement, as the device got them.
            std::vector<RequestSeen> seen = pvtest::decodeRequests(dev.requests());
            // The first four requests are the identification. They are dropped, and only the
            // prefix as long as `expected` is compared, so later polls do not matter.
            EXPECT_GE(seen.size(), 4u);
            seen.erase(seen.begin(), seen.begin() + std::min<size_t>(4, seen.size()));
            std::vector<RequestSeen> expected;
            if (m.type == 4) {
                // Only the ZV58500 (variant 3) reads nine registers from 2000, covering 2000 to
                // 2008 and with them the floats prepare put at 2005 and 2007.
                expected = {{3, 102, 1}, {3, 2000, m.variant == 3 ? 9 : 1}, {3, 2010, 2}, {3, 0, 5}};
            } else {
                expected = {{3, 102, 1},  {6, 1999, 0},    {3, 2982, 8}, {3, 2000, 4}, {3, 2100, 4},
                            {3, 2400, 4}, {3, 2500, 4},    {3, 6402, 8}, {3, 6469, 4}, {3, 6477, 1},
                            {3, 20, 1},   {3, 58, 1}};
            }
            seen.resize(std::min(seen.size(), expected.size()));
            EXPECT_EQ(seen, expected);
            // Type 4 opens on a good panel. The two-channel windows open on fault because of the
            // status set in prepare.
            EXPECT_EQ(w.panelColour(), m.type == 4 ? TDiagnosisWindow::PanelGood : TDiagnosisWindow::PanelFault);

            if (m.type == 4) {
                EXPECT_EQ(fault.lampPicture(fault.LED_relais), kYellow);
                EXPECT_EQ(fault.lampPicture(fault.LED_GWmax), kYellow);
                // The device asks for an acknowledge; the button sends it.
                EXPECT_TRUE(waitFor([&] { return !fault.ButtonQuittung->isHidden(); }));
                // The button is waited for because it appears only once the device asks for an
                // acknowledge. After the click it must hide again and the relay lamp go off.
                fault.ButtonQuittung->click();
                EXPECT_TRUE(waitFor([&] { return fault.ButtonQuittung->isHidden(); }));
                EXPECT_EQ(dev.reg(4) & 0x0800, 0);
                EXPECT_EQ(fault.lampPicture(fault.LED_relais), kOff);
            } else {
                auto &z = static_cast<TTwoChannelDiagWindow &>(w);
                EXPECT_EQ(z.mwAO2->text(), QStringLiteral(" 7.500 V")); // 2-10 V with the divisor of 0-10 V
                EXPECT_EQ(z.lampPicture(z.LED_dido1), kYellow);
                EXPECT_EQ(z.lampPicture(z.LED_Power), kGreen);
                EXPECT_EQ(z.lampPicture(z.LED_mbAI1), kRed);
                EXPECT_EQ(z.Label16->text(), QStringLiteral("Versorgungsspannung: 24.1 V"));
            }

            // The device answers who it is but no longer its values and setup.
            const uint16_t measured = m.type == 4 ? 0 : 6402;
            // Identification still works, but the measurement and setup reads go unanswered. With
            // -1 the silences last until clearFaults.
            dev.addFault({devsim::Fault::Silence, -1, 3, measured});
            dev.addFault({devsim::Fault::Silence, -1, 3, 2000});
            // The dashes appear only after repeated misses over several real-time ticks, hence the
            // long bound.
            EXPECT_TRUE(waitFor([&] { return value->text() == QStringLiteral("-"); }, 12000));
            EXPECT_EQ(w.panelColour(), TDiagnosisWindow::PanelFault);
            dev.clearFaults();
            // Status 0 this time, so recovery must also bring back the good panel.
            devsim::setLimitLive(dev, {12345, 500, 0});
            devsim::setTwoChannelLive(dev, {{50.0f, 40.0f, 50.0f, 75.0f}, {1, 0, 0, 0}, 1, 241, 0});
            EXPECT_TRUE(waitFor([&] { return value->text() == expectedValue; }, 8000));
            EXPECT_EQ(w.panelColour(), TDiagnosisWindow::PanelGood);
            // Closes the window before the modal result is returned.
            w.Button1->click();
            checked = true;
            return int(QDialog::Rejected);
        });
        OpenServiceWindow(editor.get(), launchOf(m));
        // After the modal returns, the window is hidden, the link idle and no message was shown.
        EXPECT_TRUE(checked);
        EXPECT_FALSE(windowOf(m).isVisible());
        EXPECT_EQ(LinkStep, 0);
        EXPECT_TRUE(script.messages().isEmpty());
    }
}

// The device is a ZV58500. A ZV58300 window (same type, other variant) and a ZP36500 window are
// both refused with the same message. The modal callback only shows the dialog and waits for it to
// close itself.
TEST_F(DiagOnPty, AWindowOpenedOnAnotherModelSaysSoAndCloses)
{
    dev.setModel(Model::ZV58500);
    for (const ModelCase &m : {kModels[0], kModels[3]}) {
        SCOPED_TRACE(m.name);
        script.clearShown();
        script.answerModal([&](QDialog *d) {
            d->show();
            EXPECT_TRUE(waitFor([&] { return !d->isVisible(); }));
            return int(QDialog::Rejected);
        });
        OpenServiceWindow(editor.get(), launchOf(m));
        // Exactly one message per refusal.
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(script.messages()[0],
                  QString::fromUtf8("Diagnose nicht m\u00F6glich\n\nM\u00F6gliche Gr\u00FCnde:\n"
                                    "1) Ger\u00E4tetyp passt nicht zum gew\u00E4hlten Programmteil\n"
                                    "2) Ger\u00E4tetyp vom Programm nicht unterst\u00FCtzt"));
    }
}

// Texts a control needs and does not get, and controls outside their parent.
QStringList clipped(const QWidget &window)
{
    QStringList out;
    // All descendants, not just direct children.
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        // isVisibleTo judges against the window even for nested widgets, and widgets without a
        // parent have nothing to lie inside.
        if (!w->isVisibleTo(&window) || !w->parentWidget())
            continue;
        // geometry is in the parent's coordinates, so it is compared against the parent's own
        // rect.
        if (!w->parentWidget()->rect().contains(w->geometry()))
            out << w->objectName() + QStringLiteral(" outside its parent");
        // A size hint wider than the label means its text is cut.
        if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->text().isEmpty()
                                                             && l->sizeHint().width() > l->width())
            out << l->objectName() + QStringLiteral(" cut: ") + l->text();
        if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty()
                                                                     && b->sizeHint().width() > b->width())
            out << b->objectName() + QStringLiteral(" cut: ") + b->text();
    }
    return out;
}

void save(QWidget &w, const QString &name)
{
    // Without the variable nothing is saved, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // mkpath creates any missing levels of the folder.
    QDir().mkpath(folder);
    w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Three languages, each with the ZV58300, the ZV58500 and the ZP6150 window.
TEST_F(DiagOnPty, EveryTextFitsInEveryLanguage)
{
    for (const char *lang : {"de", "en", "fr"}) {
        CurrentLanguage = QString::fromLatin1(lang);
        // The ZP36500 window differs from the ZP6150's in one shorter text only.
        for (const ModelCase &m : {kModels[0], kModels[1], kModels[4]}) {
            SCOPED_TRACE(std::string(lang) + " " + m.name);
            prepare(m);
            // Every lamp and row lit: the longest texts and the acknowledge group.
            devsim::setLimitLive(dev, {-12345, -999, 0xFFFF});
            devsim::setTwoChannelLive(dev, {{-12.5f, 100.0f, 100.0f, 50.0f}, {1, 1, 0, 0}, 0, 241, 0x6F03});
            TDiagnosisWindow &w = windowOf(m);
            // The window is opened with a plain show() here, so the expected type, variant and OEM
            // are set by hand.
            w.ExpectedType = m.type;
            w.ExpectedVariant = m.variant;
            w.ExpectedOem = -1;
            w.show();
            QLabel *value = firstValue(m);
            // Windows are reused across languages and models; clearing the label makes the wait
            // see a fresh measurement, not the last iteration's text.
            value->clear();
            EXPECT_TRUE(waitFor([&] { return !value->text().isEmpty() && value->text() != QStringLiteral("-"); }));
            // An empty list means nothing was cut and nothing lay outside its parent.
            EXPECT_EQ(clipped(w), QStringList());
            save(w, QString::fromLatin1(m.name).toLower() + u'_' + QString::fromLatin1(lang));
            // Closed so the next show() opens it from the start.
            w.close();
        }
    }
}

} // namespace
