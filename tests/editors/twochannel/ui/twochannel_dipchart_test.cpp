// The ZP36500 window's DIP-switch display and PC-mode note as the settings
// change, and the port pages' charts drawn from the controls a page shows.

#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/ui/twochannelcharts.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "support/editorwindowtest.h"

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>

using namespace pv;
using namespace pv::twochannel;

namespace {

class TwoChannelDipAndCharts : public pvtest::FreshEditorWindowTest {
protected:
    // Whether switch k is drawn ON, and whether its open part is yellow.
    struct Lever {
        bool on;
        bool yellow;
    };
    static Lever lever(const QLabel *image, int k)
    {
        const QImage img = image->pixmap().toImage();
        const int x = 5 + 11 * k + 3;
        const QColor upper = img.pixelColor(x, 15), lower = img.pixelColor(x, 24);
        const QColor grey(128, 128, 128), yellow(255, 255, 0);
        const bool on = lower == grey;
        return {on, (on ? upper : lower) == yellow};
    }
};

} // namespace

TEST_F(TwoChannelDipAndCharts, TheDipDisplayFollowsTheSettings)
{
    auto f = open<TZP36500Form>(10);
    choose(f->ComboBoxBetriebsart, 0);
    TModeParameterSet &r = f->Editor.record();
    r = modeDefaults(f->Editor.traits(), 0);
    r.AI1.Mode = r.AI2.Mode = r.AO1.Mode = r.AO2.Mode = rangeCodeOfIndex(4); // "0 ... 10 V"
    f->RecordToControls();
    // $3FD: every switch on but the second, nothing marked, no note.
    ASSERT_FALSE(f->ImageDipS1->pixmap().isNull());
    for (int k = 0; k < 10; ++k) {
        const Lever l = lever(f->ImageDipS1, k);
        EXPECT_EQ(l.on, k != 1) << k;
        EXPECT_FALSE(l.yellow) << k;
    }
    EXPECT_TRUE(f->PCMemo->isHidden());

    // A setting no switch position holds, confirmed on a page: every switch
    // off and marked, and the note.
    r.AI1.Filter = 50;
    f->UpdateDipDisplay();
    for (int k = 0; k < 10; ++k) {
        const Lever l = lever(f->ImageDipS1, k);
        EXPECT_FALSE(l.on) << k;
        EXPECT_TRUE(l.yellow) << k;
    }
    EXPECT_FALSE(f->PCMemo->isHidden());
    EXPECT_EQ(f->PCMemo->toPlainText(), zp36500::rsdieseeinstel.text());

    // The multiplier and the customer mode only ever show the note.
    for (int mode : {13, f->Editor.traits().CustomerMode}) {
        choose(f->ComboBoxBetriebsart, mode);
        EXPECT_FALSE(f->PCMemo->isHidden()) << mode;
    }
    r.AI1.Filter = 200;
    choose(f->ComboBoxBetriebsart, 0);
    EXPECT_TRUE(f->PCMemo->isHidden());
}

TEST_F(TwoChannelDipAndCharts, TheNoteIsInTheWindowsLanguage)
{
    setLanguage("en");
    auto f = open<TZP36500Form>(10);
    choose(f->ComboBoxBetriebsart, 13);
    EXPECT_EQ(f->PCMemo->toPlainText(), QStringLiteral("This setting is not possible in DIP mode"));
}

TEST_F(TwoChannelDipAndCharts, TheZP6150HasNoDipDisplay)
{
    auto f = open<TZP6150Form>(11);
    EXPECT_EQ(f->ImageDipS1, nullptr);
    EXPECT_EQ(f->PCMemo, nullptr);
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("ImageDipS1")), nullptr);
    choose(f->ComboBoxBetriebsart, 13);
}

TEST_F(TwoChannelDipAndCharts, EachPortPageHasItsChart)
{
    for (const bool zp6150 : {false, true}) {
        std::unique_ptr<TTwoChannelWindow> f;
        if (zp6150)
            f = open<TZP6150Form>(11);
        else
            f = open<TZP36500Form>(10);
        ASSERT_NE(f->ChartIN, nullptr);
        ASSERT_NE(f->ChartOUT, nullptr);
        EXPECT_EQ(f->ChartIN->parentWidget(), f->Notebook1->widget(1));
        EXPECT_EQ(f->ChartOUT->parentWidget(), f->Notebook1->widget(2));
        EXPECT_EQ(curveSeries(f->ChartIN)->objectName(), QStringLiteral("ChartINLineSeries"));
        EXPECT_EQ(curveSeries(f->ChartOUT)->objectName(), QStringLiteral("ChartOUTLineSeries"));
        EXPECT_EQ(curveSeries(f->ChartOUT)->color(), QColor(0x00, 0xA8, 0x97));
    }
}

TEST_F(TwoChannelDipAndCharts, ThePageControlsGiveTheChartItsPoints)
{
    // A page with the controls the output chart follows, as the page names them.
    QWidget page;
    const auto named = [&page](QWidget *w, const char *name) {
        w->setParent(&page);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    auto *scale = static_cast<QComboBox *>(named(new QComboBox, "ComboBoxOutScale"));
    scale->addItems({"Aus", "Zero/Span", "Zero/Span2", "Kennlinie", "Polynom"});
    auto *zero = static_cast<QDoubleSpinBox *>(named(new QDoubleSpinBox, "FloatSpinEditOutZero"));
    auto *span = static_cast<QDoubleSpinBox *>(named(new QDoubleSpinBox, "FloatSpinEditOutSpan"));
    auto *invert = static_cast<QCheckBox *>(named(new QCheckBox, "CheckBoxOutInvert"));
    auto *clipHi = static_cast<QCheckBox *>(named(new QCheckBox, "CheckBoxClipHi"));
    auto *clipHiValue = static_cast<QDoubleSpinBox *>(named(new QDoubleSpinBox, "FloatSpinEditClipHi"));
    auto *grid = static_cast<QTableWidget *>(named(new QTableWidget(21, 2), "StringGridOutCurve"));
    // An input page control of the same kind is not the output page's.
    named(new QComboBox, "ComboBoxInScale");

    scale->setCurrentIndex(ScaleRowZeroSpan2);
    zero->setValue(10);
    span->setDecimals(5);
    span->setValue(0.8);
    TCurveChartInput in = curveInputOfPage(&page, true);
    EXPECT_EQ(in.ScaleRow, ScaleRowZeroSpan2);
    EXPECT_DOUBLE_EQ(in.Zero, 10);
    EXPECT_DOUBLE_EQ(in.Span, 0.8);
    EXPECT_FALSE(in.Invert);

    scale->setCurrentIndex(ScaleRowCurve);
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("0")));
    grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("90")));
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("100")));
    grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("10")));
    invert->setChecked(true);
    clipHi->setChecked(true);
    clipHiValue->setValue(80);
    QChartView *chart = createCurveChart(&page, "ChartOUT", QRect(0, 0, 200, 160));
    showCurveChart(chart, curveChartPoints(curveInputOfPage(&page, true), QLocale::c()));
    EXPECT_EQ(curveSeries(chart)->points(), (QList<QPointF>{{0, 10}, {100, 80}}));
    EXPECT_TRUE(curveSeries(chart)->pointsVisible());

    scale->setCurrentIndex(ScaleRowPolynom);
    showCurveChart(chart, curveChartPoints(curveInputOfPage(&page, true), QLocale::c()));
    EXPECT_EQ(curveSeries(chart)->count(), 21);
    EXPECT_FALSE(curveSeries(chart)->pointsVisible());
}
