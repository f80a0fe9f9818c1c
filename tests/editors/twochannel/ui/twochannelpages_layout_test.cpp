// The settings pages of both two-channel windows in German, English and
// French, each page in each of its variants and scaling rows, the curve pages
// also with the red note of a cell that is not a number: every control lies
// inside the page, overlaps no other and shows its whole text. With
// PARVISTO_SCREENSHOTS set to a folder, the windows are also saved there as
// PNG files (run under xvfb-run with a window manager for the real look).
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "support/editorwindowtest.h"
#include "support/layoutfaults.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace pv;

namespace {

class TwoChannelPagesLayout : public pvtest::FreshEditorWindowTest {
protected:
    struct Step {
        int mode;
        const char *what;
        std::function<void(TTwoChannelWindow &)> open;
    };
    static std::function<void(TTwoChannelWindow &)> inputRow(int row)
    {
        return [row](TTwoChannelWindow &f) {
            f.BitBtnPort1->click();
            choose(f.PortPages->ComboBoxInScale, row);
        };
    }
    static std::function<void(TTwoChannelWindow &)> outputRow(int row)
    {
        return [row](TTwoChannelWindow &f) {
            f.BitBtnPort3->click();
            choose(f.PortPages->ComboBoxOutScale, row);
        };
    }

    // The curve row with a cell that is no number, refused by "OK": the
    // page stays open with its note.
    static std::function<void(TTwoChannelWindow &)> refusedCurve(bool output)
    {
        return [output](TTwoChannelWindow &f) {
            TTwoChannelPortPages &p = *f.PortPages;
            (output ? outputRow(3) : inputRow(3))(f);
            (output ? p.StringGridOutCurve : p.StringGridInCurve)->item(4, 1)->setText(QStringLiteral("abc"));
            (output ? p.Button4Ok : p.Button2Ok)->click();
            EXPECT_FALSE((output ? p.LabelOutRefused : p.LabelInRefused)->isHidden());
        };
    }

    // The same, then the polynomial: the note on the grid's cells goes with
    // the grid.
    static std::function<void(TTwoChannelWindow &)> refusedThenPolynom(bool output)
    {
        return [output](TTwoChannelWindow &f) {
            TTwoChannelPortPages &p = *f.PortPages;
            refusedCurve(output)(f);
            choose(output ? p.ComboBoxOutScale : p.ComboBoxInScale, 4);
            EXPECT_TRUE((output ? p.LabelOutRefused : p.LabelInRefused)->isHidden());
        };
    }

    // A label that wraps its text needs the height of all its lines.
    static QStringList wrappedLabelsCut(QWidget *page)
    {
        QStringList out;
        for (QLabel *l : page->findChildren<QLabel *>())
            if (l->isVisibleTo(page) && l->wordWrap() && l->heightForWidth(l->width()) > l->height())
                out << l->objectName() + QStringLiteral(" cut: %1 needs %2 x %3, has %4").arg(l->text())
                                             .arg(l->width()).arg(l->heightForWidth(l->width())).arg(l->height());
        return out;
    }

    template <typename Form>
    void check(const char *model, int row)
    {
        const Step steps[] = {
            {0, "input-zerospan", inputRow(1)},
            {0, "input-curve", inputRow(3)},
            {0, "input-curve-refused", refusedCurve(false)},
            {0, "input-polynom", inputRow(4)},
            {9, "control-input", [](TTwoChannelWindow &f) { f.BitBtnPort2->click(); }},
            {7, "signal-output", [](TTwoChannelWindow &f) { f.BitBtnPort2->click(); }},
            {0, "output-zerospan", outputRow(2)},
            {0, "output-curve", outputRow(3)},
            {0, "output-curve-refused", refusedCurve(true)},
            {0, "input-curve-refused-then-polynom", refusedThenPolynom(false)},
            {0, "output-curve-refused-then-polynom", refusedThenPolynom(true)},
            {5, "output-polynom-constant", outputRow(4)},
            {6, "output-constant", [](TTwoChannelWindow &f) { f.BitBtnPort4->click(); }},
            {3, "output-switching", [](TTwoChannelWindow &f) { f.BitBtnPort3->click(); }},
            {7, "calc-limit", [](TTwoChannelWindow &f) { f.BitBtnCALC->click(); }},
            {12, "calc-switchover", [](TTwoChannelWindow &f) { f.BitBtnCALC->click(); }},
            {10, "calc-manual", [](TTwoChannelWindow &f) { f.BitBtnCALC->click(); }},
            {13, "do3",
             [](TTwoChannelWindow &f) {
                 if (f.BitBtnPortDO3)
                     f.BitBtnPortDO3->click();
             }},
            {-1, "customer", [](TTwoChannelWindow &) {}},
        };
        const QString shots = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
        for (const char *lang : {"de", "en", "fr"}) {
            setLanguage(lang);
            auto f = open<Form>(row);
            f->show();
            for (const Step &s : steps) {
                SCOPED_TRACE(std::string(model) + " " + lang + " " + s.what);
                const int mode = s.mode < 0 ? f->Editor.traits().CustomerMode : s.mode;
                if (mode == f->Editor.traits().CustomerMode)
                    f->Editor.ModeRecords[size_t(mode)].ParameterIds = {3, 255, 130, 12, 5};
                choose(f->ComboBoxBetriebsart, mode);
                s.open(*f);
                if (f->Notebook1->currentIndex() == 0) {
                    EXPECT_EQ(f->BitBtnPortDO3, nullptr) << "no page opened"; // the ZP36500 has no DO3
                    continue;
                }
                const QStringList faults = pvtest::layoutFaults(f->Notebook1->currentWidget(), {{}, true})
                                           + wrappedLabelsCut(f->Notebook1->currentWidget());
                EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
                if (!shots.isEmpty())
                    f->grab().save(QDir(shots).filePath(
                        QStringLiteral("%1-%2-%3.png").arg(QLatin1String(model), QLatin1String(lang),
                                                           QLatin1String(s.what))));
            }
        }
    }
};

} // namespace

TEST_F(TwoChannelPagesLayout, Zp36500) { check<TZP36500Form>("zp36500", 10); }
TEST_F(TwoChannelPagesLayout, Zp6150) { check<TZP6150Form>("zp6150", 11); }
