// The ZP36500 and ZP6150 editors after a read of the simulated device, in
// German, English and French, in every function mode and on the port pages
// with charts: every control lies inside the window and its page, overlaps
// no other and shows its whole text, the wiring view and the computing block
// show their pictures, the ZP36500 shows its DIP switches and the port pages
// their charts; the same in every mode on a window whose language changes.
// Runs under a window manager on a private X server; with PARVISTO_SCREENSHOTS
// set to a folder the windows are saved there as PNG files.

#include "common/devicetable.h"
#include "devsim_twochannel.h"
#include "editors/twochannel/ui/twochannelcharts.h"
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/editorwindowtest.h"
#include "support/layoutfaults.h"
#include "support/windowmanager.h"

#include <QApplication>
#include <QChartView>
#include <QLineSeries>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace pv;
using namespace pv::twochannel;

namespace {

// The line between the channels crosses the computing block's picture, and
// the block's label and button stand on it, where the picture has nothing
// (the block-picture test checks its drawing against them).
bool overlaidOnPurpose(const QWidget *a, const QWidget *b)
{
    const auto named = [](const QWidget *w, std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (w->objectName() == QLatin1String(n))
                return true;
        return false;
    };
    const auto either = [&](std::initializer_list<const char *> x, std::initializer_list<const char *> y) {
        return (named(a, x) && named(b, y)) || (named(a, y) && named(b, x));
    };
    return either({"CALCImage"}, {"ImageTRENNmain", "LabelCALC", "BitBtnCALC"});
}

class TwoChannelLayout : public pvtest::FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        link->CloseLink();
        FreshEditorWindowTest::TearDown();
    }

    void check(TTwoChannelWindow &ed, const QString &state)
    {
        if (!ed.isVisible()) {
            // Shown once, drawn by the X server's fonts and style; the checks
            // need no frame, so a slow window manager only delays them.
            ed.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&ed, 20000));
        }
        QApplication::processEvents();
        const QStringList faults = pvtest::layoutFaults(ed.ClientArea, {overlaidOnPurpose, true});
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ": " << faults.join(u'|').toStdString();
        pvtest::saveScreenshot(ed, DeviceNames[size_t(ed.Model.row)].Name + u'_' + CurrentLanguage + u'_' + state);
    }

    // A settings page opened by a button in a mode, with the scaling rows to show on it.
    struct PageCase {
        int mode;
        const char *button;
        QList<int> scaleRows;
        const char *name;
    };

    void checkPage(TTwoChannelWindow &ed, const PageCase &c)
    {
        choose(ed.ComboBoxBetriebsart, c.mode);
        auto *button = ed.ClientArea->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button) << c.button;
        button->click();
        const int page = ed.Notebook1->currentIndex();
        ASSERT_NE(page, 0) << c.name;
        QComboBox *scale = page == 1 ? ed.PortPages->ComboBoxInScale : ed.PortPages->ComboBoxOutScale;
        QChartView *chart = page == 1 ? ed.ChartIN : ed.ChartOUT;
        const QList<int> rows = c.scaleRows.isEmpty() ? QList<int>{-1} : c.scaleRows;
        for (int row : rows) {
            if (row >= 0)
                choose(scale, row);
            const QString state = QStringLiteral("%1_%2%3").arg(QLatin1String(c.name)).arg(
                row >= 0 ? QStringLiteral("_scale") : QString()).arg(row >= 0 ? QString::number(row) : QString());
            SCOPED_TRACE(state.toStdString());
            if ((page == 1 || page == 2) && !chart->isHidden()) {
                EXPECT_FALSE(curveSeries(chart)->points().isEmpty());
            }
            check(ed, state);
        }
        ed.Button1AbbrechenClick();
    }

    template <typename Form>
    void everyMode(int row, devsim::Model model, const QList<PageCase> &pages)
    {
        devsim::Device dev(model);
        auto sets = devsim::attachTwoChannel(dev);
        pvtest::EditorLinkBench bench(dev);
        for (const char *lang : {"de", "en", "fr"}) {
            setLanguage(lang);
            auto ed = openAndRead<Form>(row, pvtest::EditorLinkBench::portName());
            const TTwoChannelTraits &t = ed->Editor.traits();
            for (int mode = 0; mode < t.ModeCount; ++mode) {
                choose(ed->ComboBoxBetriebsart, mode);
                const QString state = QStringLiteral("mode%1").arg(mode, 2, 10, QLatin1Char('0'));
                SCOPED_TRACE(state.toStdString());
                if (mode != t.CustomerMode) {
                    EXPECT_FALSE(ed->CALCImage->pixmap().isNull());
                    for (const char *name : {"ImageDEVICE", "ImageIN4Lo", "ImageIN4Lu", "ImageIN4Ro"})
                        EXPECT_FALSE(ed->WiringImages.at(QString::fromLatin1(name))->pixmap().isNull()) << name;
                }
                if (ed->ImageDipS1) {
                    EXPECT_FALSE(ed->ImageDipS1->pixmap().isNull());
                }
                check(*ed, state);
            }
            for (const PageCase &c : pages)
                checkPage(*ed, c);
            ed->hide();
        }
    }

    // Every mode on one window whose language goes de -> en -> fr -> de: each
    // change shows the mode as it is laid out when picked in that language.
    template <typename Form>
    void everyModeThroughLanguageChanges(int row, devsim::Model model)
    {
        devsim::Device dev(model);
        auto sets = devsim::attachTwoChannel(dev);
        pvtest::EditorLinkBench bench(dev);
        setLanguage("de");
        auto ed = openAndRead<Form>(row, pvtest::EditorLinkBench::portName());
        for (int mode = 0; mode < ed->Editor.traits().ModeCount; ++mode) {
            choose(ed->ComboBoxBetriebsart, mode);
            for (int item : {1, 2, 0}) {
                ed->MenuItem11Click(ed->LanguageItems[item]);
                const QString state = QStringLiteral("mode%1_switched").arg(mode, 2, 10, QLatin1Char('0'));
                SCOPED_TRACE((state + u' ' + CurrentLanguage).toStdString());
                check(*ed, state);
            }
        }
        ed->hide();
    }

    // The pages with a chart, after a read (every page's own layout is the
    // pages' layout check).
    static QList<PageCase> chartPages()
    {
        return {
            {0, "BitBtnPort1", {0, 1, 3, 4}, "analogueinput"},
            {0, "BitBtnPort3", {0, 2, 3, 4}, "fulloutput"},
            {5, "BitBtnPort3", {1}, "fulloutputconstant"},
        };
    }
};

} // namespace

TEST_F(TwoChannelLayout, ZP36500)
{
    if (!pvtest::underWindowManager()) {
        pvtest::runUnderWindowManager();
        return;
    }
    everyMode<TZP36500Form>(10, devsim::Model::ZP36500, chartPages());
}

TEST_F(TwoChannelLayout, ZP6150)
{
    if (!pvtest::underWindowManager()) {
        pvtest::runUnderWindowManager();
        return;
    }
    everyMode<TZP6150Form>(11, devsim::Model::ZP6150, chartPages());
}

TEST_F(TwoChannelLayout, EveryModeThroughLanguageChanges)
{
    if (!pvtest::underWindowManager()) {
        pvtest::runUnderWindowManager();
        return;
    }
    everyModeThroughLanguageChanges<TZP36500Form>(10, devsim::Model::ZP36500);
    everyModeThroughLanguageChanges<TZP6150Form>(11, devsim::Model::ZP6150);
}
