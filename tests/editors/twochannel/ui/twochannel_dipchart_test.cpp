// The ZP36500 window's DIP-switch display and PC-mode note as the settings
// change, and the port pages' charts drawn from the controls a page shows.

#include "editors/twochannel/twochanneldefaults.h"
#include "editors/twochannel/ui/twochannelcharts.h"
#include "editors/twochannel/ui/twochannelportpages.h"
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
#include <QPushButton>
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

TEST_F(TwoChannelDipAndCharts, TheOpenPagesChartFollowsItsControlsBeforeOK)
{
    auto f = open<TZP36500Form>(10);
    choose(f->ComboBoxBetriebsart, 0);
    TTwoChannelPortPages &pp = *f->PortPages;
    const auto points = [](const QChartView *chart) { return curveSeries(chart)->points(); };

    // Opening a page draws what the record holds.
    f->Editor.record().AI1.Scale = 4; // Zero/Span2
    f->Editor.record().AI1.Zero = 10;
    f->Editor.record().AI1.Span = 0.8f;
    f->BitBtnPort1->click();
    ASSERT_EQ(f->Notebook1->currentIndex(), 1);
    EXPECT_EQ(points(f->ChartIN), (QList<QPointF>{{0, 10}, {100, 90}}));
    // Each edit redraws, before "OK".
    edit(pp.FloatSpinEditZero, 20);
    EXPECT_EQ(points(f->ChartIN), (QList<QPointF>{{0, 20}, {100, 100}}));
    choose(pp.ComboBoxInScale, ScaleRowCurve);
    pp.StringGridInCurve->item(0, 1)->setText(QStringLiteral("40"));
    EXPECT_EQ(points(f->ChartIN).value(0), QPointF(0, 40));
    pp.Button1Abbrechen->click();

    // The output page with inversion and clipping High at 80.
    f->BitBtnPort3->click();
    ASSERT_EQ(f->Notebook1->currentIndex(), 2);
    choose(pp.ComboBoxOutScale, ScaleRowOff);
    pp.CheckBoxOutInvert->setChecked(true);
    edit(pp.FloatSpinEditClipHi, 80);
    pp.CheckBoxClipHi->setChecked(true);
    EXPECT_EQ(points(f->ChartOUT), (QList<QPointF>{{0, 80}, {100, 0}}));
    choose(pp.ComboBoxOutScale, ScaleRowPolynom);
    EXPECT_EQ(curveSeries(f->ChartOUT)->count(), 21);
    EXPECT_FALSE(curveSeries(f->ChartOUT)->pointsVisible());
}
