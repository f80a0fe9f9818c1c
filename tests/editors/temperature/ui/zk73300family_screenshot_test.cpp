// The four ZK73300-family editors after a read, in German and English and once
// in degrees Fahrenheit: every control of the settings lies inside the window,
// overlaps no other control, shows its whole text, and the pictures are drawn.
// With PARVISTO_SCREENSHOTS set to a folder, the windows are also saved there
// as PNG files (run under xvfb-run for the real look).
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/controls.h"
#include "common/ui/dialogs.h"
#include "common/utils.h"
#include "device.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/testsupport.h"
#include "support/editorwindowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

using namespace pv;

namespace {

// Runs a local event loop for ms milliseconds, so that timers, queued replies and repaints are
// processed while the test waits.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Text that a widget needs and does not get.
QStringList clipped(const TZkFamilyForm &ed)
{
    QStringList out;
    // Child geometries are in ClientArea's coordinates, so this rectangle, which starts at 0,0, is
    // the space they must fit into.
    const QRect area = ed.ClientArea->rect();
    QList<QWidget *> mine{ed.Label1, ed.Label2, ed.Label3, ed.Label4, ed.SensorCombo,
                          ed.KompensationComboBox, ed.AnfangFloatSpinEdit, ed.EndFloatSpinEdit,
                          ed.Label137, ed.Label138, ed.Label139, ed.SpanError, ed.AusgangRadioGroup,
                          ed.FehlerRadioGroup, ed.KennlinieRadioGroup, ed.ImageAnschaltung,
                          ed.MessstelleLabel};
    for (QWidget *w : mine) {
        if (w->isHidden())
            continue;
        if (!area.contains(w->geometry()))
            out << w->objectName() + QStringLiteral(" outside the window");
        // A label whose preferred width exceeds its actual width shows its text cut off; empty
        // labels are skipped.
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty() && l->sizeHint().width() > l->width())
            out << l->objectName() + QStringLiteral(" text cut: ") + l->text();
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            // The text width plus 40 pixels, which leaves room for the frame and the drop-down
            // arrow.
            const int needed = c->fontMetrics().horizontalAdvance(c->currentText()) + 40;
            if (needed > c->width())
                out << c->objectName() + QStringLiteral(" text cut: ") + c->currentText();
        }
        if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (g->minimumSizeHint().width() > g->width() || g->minimumSizeHint().height() > g->height())
                out << g->objectName() + QStringLiteral(" contents cut %1x%2").arg(g->minimumSizeHint().width()).arg(g->minimumSizeHint().height());
        }
        // Every other child of the client area it overlaps (the frame's controls included).
        for (QObject *o : ed.ClientArea->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            // Only children of ClientArea that are not hidden are compared. A child not in mine
            // has index -1 and is always checked. Of two widgets in mine, only the later one
            // checks the earlier, so each overlap is reported once.
            if (!other || other == w || other->isHidden() || mine.indexOf(other) > mine.indexOf(w))
                continue;
            if (other->geometry().intersects(w->geometry()))
                out << w->objectName() + QStringLiteral(" overlaps ") + other->objectName();
        }
    }
    // A label that touches its field reads as one with it.
    if (ed.MessstelleLabel->geometry().right() + 4 >= ed.EditMessStelle->x())
        out << QStringLiteral("MessstelleLabel touches EditMessStelle");
    return out;
}

class ZkScreens : public pvtest::EditorWindowTest {
protected:
    // Builds the editor directly, without the modal open the form tests use, so it can be shown
    // and grabbed while the test goes on.
    std::unique_ptr<TZkFamilyForm> make(int row)
    {
        // Set before construction, so the new editor sees its own row.
        CurrentDevice = row;
        switch (row) {
        case 3: return std::make_unique<TZK73300Form>();
        case 4: return std::make_unique<TZK73500Form>();
        case 5: return std::make_unique<TZK73700Form>();
        default: return std::make_unique<TZK73900Form>();
        }
    }
};

} // namespace

TEST_F(ZkScreens, EveryEditorAfterAReadShowsEverythingUncut)
{
    struct Case {
        int row;
        devsim::Model model;
        const char *lang;
        int unit;
    } cases[] = {
        {3, devsim::Model::ZK73300, "de", 0}, {3, devsim::Model::ZK73300, "en", 0},
        {4, devsim::Model::ZK73500, "de", 0}, {4, devsim::Model::ZK73500, "en", 0},
        {5, devsim::Model::ZK73700, "de", 0}, {5, devsim::Model::ZK73700, "en", 0},
        {6, devsim::Model::ZK73900, "de", 0}, {6, devsim::Model::ZK73900, "en", 0},
        {3, devsim::Model::ZK73300, "fr", 0}, {3, devsim::Model::ZK73300, "de", 1},
    };
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    for (const Case &c : cases) {
        // A simulated device of the case's model, with a link bench that answers the editor's
        // requests from it.
        devsim::Device dev(c.model);
        pvtest::EditorLinkBench bench(dev);
        // The language is set in both places, and the unit is set, before the editor is created so
        // that it is built with them.
        CoreForm->Language = QString::fromLatin1(c.lang);
        CurrentLanguage = CoreForm->Language;
        CoreForm->TemperatureUnit = c.unit;
        FileModified = false;
        auto ed = make(c.row);
        ed->show();
        ed->DevTimerTimer();
        ed->GetButton->click();
        QElapsedTimer t;
        t.start();
        // Polls every 10 ms until the read chain ends, giving up after 5 seconds; the LoadState
        // check below then tells whether the read finished cleanly.
        while (ed->ChainRunning() && t.elapsed() < 5000)
            settle(10);
        ed->DevTimerTimer();
        // The popup is hidden so that it does not cover the window in the grab.
        PopupForm->hide();
        settle(20);

        // For example, a ZK 73300 in German with Fahrenheit gets the editor's unit text followed
        // by "_de_F".
        const QString name = QStringLiteral("%1_%2%3").arg(QString::fromLatin1(ed->Info.unit),
                                                            QString::fromLatin1(c.lang),
                                                            c.unit ? QStringLiteral("_F") : QString());
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(LoadState, 0);
        EXPECT_EQ(clipped(*ed), QStringList());
        EXPECT_FALSE(ed->ImageAnschaltung->pixmap().isNull());
        EXPECT_FALSE(ed->ImageDipS1->pixmap().isNull());
        EXPECT_FALSE(ed->ImageDipS2->pixmap().isNull());
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            ed->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
        ed.reset();
        // The link is closed after each case, before the next device and bench are built.
        ModbusForm->CloseLink();
    }
    CoreForm->TemperatureUnit = 0;
}
