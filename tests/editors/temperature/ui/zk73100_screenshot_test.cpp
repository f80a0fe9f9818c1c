// The ZK73100 editor in the states that show the most controls, in the three
// languages: every visible control lies inside the window, overlaps no other
// visible control and shows its whole text. With PARVISTO_SCREENSHOTS set to a
// folder the windows are also saved there as PNG files (under xvfb-run for the
// real look).
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "device.h"
#include "editors/frame/ui/hoverlabel.h"
#include "editors/temperature/ui/zk73100form.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/testsupport.h"
#include "support/editorwindowtest.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace pv;

namespace {

// Runs a local event loop for ms milliseconds, so timers, repaints and link answers queued
// meanwhile are delivered while the test waits.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What a visible control of this window needs and does not get; the frame's
// own controls are checked only as neighbours.
QStringList layoutFaults(const TZK73100Form &ed)
{
    QStringList out;
    // ClientArea's rect starts at 0,0, and each control's geometry() is in its parent's
    // coordinates, so the containment test holds only for controls placed directly in ClientArea,
    // as the neighbour loop below also assumes.
    const QRect area = ed.ClientArea->rect();
    // The order of this list matters: the overlap check below uses it to report each overlapping
    // pair of listed controls only once.
    const QList<QWidget *> mine{ed.Label1, ed.Label2, ed.Label3, ed.Label4, ed.SensorCombo, ed.TabelleBitBtn,
                                ed.TeachInBitBtn, ed.KompensationComboBox, ed.AnfangFloatSpinEdit, ed.Label139,
                                ed.Label137, ed.EndFloatSpinEdit, ed.Label138, ed.SpanError, ed.Label142,
                                ed.EditOfs2Wire, ed.Label144, ed.Label143, ed.EditManTemp, ed.Label145,
                                ed.ImageAnschaltung, ed.Label7, ed.AusgangComboBox, ed.Label8,
                                ed.KennlinieComboBox, ed.Label10, ed.FehlerComboBox, ed.Label9,
                                ed.OutAnfangFloatSpinEdit, ed.Label141, ed.OutEndFloatSpinEdit, ed.Label11,
                                ed.SpanError1};
    for (QWidget *w : mine) {
        // A control hidden by the current setup is skipped for every check, and it is skipped
        // again below as a neighbour.
        if (w->isHidden())
            continue;
        if (!area.contains(w->geometry()))
            out << w->objectName() + QStringLiteral(" outside the window");
        // A label whose preferred width exceeds its real width cannot show its whole text; labels
        // with no text, such as a picture label, are not checked for this.
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && l->sizeHint().width() > l->width())
            out << l->objectName() + QStringLiteral(" text cut: ") + l->text();
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // 36 pixels are reserved beside the text for the box's frame and drop-down arrow, so a
            // current text 100 pixels wide needs a box at least 136 pixels wide.
            if (c->fontMetrics().horizontalAdvance(c->currentText()) + 36 > c->width())
                out << c->objectName() + QStringLiteral(" text cut: ") + c->currentText();
        }
        // Every widget in the client area counts as a neighbour, including the frame's own
        // controls that are missing from the list.
        for (QObject *o : ed.ClientArea->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            // For two listed controls at positions 2 and 5, only the control at 2 reports the
            // overlap; controls that are not in the list are checked against every listed one.
            if (!other || other == w || other->isHidden() || (mine.contains(other) && mine.indexOf(other) < mine.indexOf(w)))
                continue;
            if (other->geometry().intersects(w->geometry()))
                out << w->objectName() + QStringLiteral(" overlaps ") + other->objectName();
        }
    }
    // An empty list means no fault; the test compares the result with an empty list, so each
    // fault's text appears in the failure message.
    return out;
}

class Zk73100Screens : public pvtest::EditorWindowTest {};

} // namespace

TEST_F(Zk73100Screens, TheWindowShowsEverythingUncut)
{
    // Each setup is applied after the read and switches on controls that the read alone leaves
    // hidden.
    enum Setup { AfterRead, Adjustable, Manual, LineResistance, Characteristic };
    struct Case {
        const char *name;
        const char *lang;
        int unit;
        Setup setup;
    } cases[] = {
        {"read_de", "de", 0, AfterRead},          {"read_en", "en", 0, AfterRead},
        {"read_fr", "fr", 0, AfterRead},          {"read_de_F", "de", 1, AfterRead},
        {"adjustable_de", "de", 0, Adjustable},   {"adjustable_fr", "fr", 0, Adjustable},
        {"manual_fr", "fr", 0, Manual},           {"manual_de", "de", 0, Manual},
        {"twowire_en", "en", 0, LineResistance},  {"twowire_fr", "fr", 0, LineResistance},
        {"characteristic_de", "de", 0, Characteristic},
    };
    // When the variable is unset, the string is empty and no file is written.
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own simulated device and bench, so no answers or registers carry over
        // from the case before.
        devsim::Device dev(devsim::Model::ZK73100);
        pvtest::EditorLinkBench bench(dev);
        // Language and unit are set before the form is created, and both CoreForm's language and
        // CurrentLanguage are kept in step.
        CoreForm->Language = QString::fromLatin1(c.lang);
        CurrentLanguage = CoreForm->Language;
        CoreForm->TemperatureUnit = c.unit;
        CurrentDevice = 2;
        auto ed = std::make_unique<TZK73100Form>();
        ed->show();
        // The editor's tick is called by hand here instead of waiting for its timer.
        ed->DevTimerTimer();
        ed->GetButton->click();
        QElapsedTimer t;
        t.start();
        // Polls every 10 ms for up to 8 seconds; if the chain is still running at that point, the
        // case simply goes on and is judged by the checks below.
        while (ed->ChainRunning() && t.elapsed() < 8000)
            settle(10);
        // The tick after the chain has ended is the same step the device tests' read helper runs
        // before they look at the controls.
        ed->DevTimerTimer();
        PopupForm->hide();
        // Setting the index alone does not emit activated, which Qt sends only for user choices,
        // so the helper emits it by hand to make the editor react as it would to a click.
        auto pick = [](QComboBox *box, const QString &text) {
            // Looking the row up by its text keeps this helper working in every language, since
            // the text comes from the sensor table's name for CurrentLanguage.
            const int i = box->findText(text);
            ASSERT_GE(i, 0) << text.toStdString();
            box->setCurrentIndex(i);
            emit box->activated(i);
        };
        switch (c.setup) {
        case AfterRead:
            break;
        case Adjustable:
            // Set by index, with activated emitted by hand for the same reason as in pick.
            ed->AusgangComboBox->setCurrentIndex(9);
            emit ed->AusgangComboBox->activated(9);
            ed->OutEndFloatSpinEdit->setValue(4.5);
            break;
        case Manual:
            pick(ed->SensorCombo, ZK73100Sensors[21].name(CurrentLanguage));
            ed->KompensationComboBox->setCurrentIndex(3);
            emit ed->KompensationComboBox->activated(3);
            break;
        case LineResistance:
            ed->KompensationComboBox->setCurrentIndex(2);
            emit ed->KompensationComboBox->activated(2);
            ed->EndFloatSpinEdit->setValue(5.0);
            break;
        case Characteristic:
            pick(ed->SensorCombo, ZK73100Sensors[47].name(CurrentLanguage));
            break;
        }
        // Gives the changes' layout and paint events 20 ms to be handled before the geometry is
        // measured.
        settle(20);
        EXPECT_EQ(layoutFaults(*ed), QStringList());
        EXPECT_FALSE(ed->ImageAnschaltung->pixmap().isNull());
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            // Each file is named after its case, for example zk73100_manual_fr.png.
            ed->grab().save(QDir(folder).filePath(QStringLiteral("zk73100_%1.png").arg(QString::fromLatin1(c.name))));
        }
        // The editor is destroyed before the link is closed, and the next case then starts on a
        // fresh link.
        ed.reset();
        ModbusForm->CloseLink();
    }
    // Resets the unit, since only the read_de_F case sets it to 1.
    CoreForm->TemperatureUnit = 0;
}
