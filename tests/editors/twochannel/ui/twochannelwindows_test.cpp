// The ZP36500 and ZP6150 windows' overview: port captions and lists per mode,
// the computing block's label, what the port lists store, the data-set name
// of all modes, the customer mode, and the record shown after odd values.
#include "app/ui/editorlaunch.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"
#include "support/editorwindowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace pv;
using namespace pv::twochannel;

namespace {

class TwoChannelWindows : public pvtest::FreshEditorWindowTest {
protected:
    static void pickMode(TTwoChannelWindow &f, int mode) { choose(f.ComboBoxBetriebsart, mode); }
};

} // namespace

TEST_F(TwoChannelWindows, TheDeviceTableRowsOpenTheirEditors)
{
    for (int row : {10, 11}) {
        CurrentDevice = row;
        const EditorFactory factory = editorFactory(row);
        ASSERT_TRUE(factory);
        std::unique_ptr<QDialog> d(factory(nullptr));
        auto *f = qobject_cast<TTwoChannelWindow *>(d.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Model.row, row);
    }
}

TEST_F(TwoChannelWindows, PortCaptionsAndComputingLabelFollowTheMode)
{
    auto f = open<TZP36500Form>(10);
    const QString in = zp36500::rseingang.text(), out = zp36500::rsausgang.text(),
                  sw = zp36500::rsschaltausgan.text();
    const struct {
        int mode;
        QString port2, port3, port4, calc;
        bool calcButton;
        bool port3Enabled;
    } cases[] = {
        {0, in + " 2", out + " 1", out + " 2", QString(), false, true},
        {3, in + " 2", sw + " 1", sw + " 2", QStringLiteral("Port1 > Port2"), false, false},
        {4, in + " 2", out + " 1 (MIN)", out + " 2 (MAX)", QStringLiteral("MIN / MAX"), false, true},
        {2, zp36500::rsmeldeausgang.text(), out + " 1", out + " 2", zp36500::rsumschaltpunk.text(), true, true},
        {9, zp36500::rstransmitterspeisung.text(), out + " 1", out + " 2", zp36500::rsmemory.text(), false, true},
        {10, zp36500::rstransmitterspeisung.text(), out + " 1", out + " 2", zp36500::rsautohand.text(), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        pickMode(*f, c.mode);
        EXPECT_EQ(f->Editor.CurrentMode, c.mode);
        EXPECT_EQ(f->Label3->text(), c.port2);
        EXPECT_EQ(f->Label4->text(), c.port3);
        EXPECT_EQ(f->Label7->text(), c.port4);
        EXPECT_EQ(f->LabelCALC->isVisibleTo(f.get()), !c.calc.isEmpty());
        if (!c.calc.isEmpty()) {
            EXPECT_EQ(f->LabelCALC->text(), c.calc);
        }
        EXPECT_EQ(f->BitBtnCALC->isVisibleTo(f.get()), c.calcButton);
        EXPECT_EQ(f->ComboBoxPort3->isEnabled(), c.port3Enabled);
        EXPECT_EQ(f->Notebook1->currentIndex(), 0);
    }
    // A switching output shows its disabled two-row list at "0 ... 10 V".
    pickMode(*f, 3);
    EXPECT_EQ(f->ComboBoxPort3->count(), 2);
    EXPECT_EQ(f->ComboBoxPort3->currentText(), QStringLiteral("0 ... 10 V"));
}

TEST_F(TwoChannelWindows, PortListsStoreTheirRangeCodeAndTheSignalListNothing)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, 0);
    choose(f->ComboBoxPort2, 6);
    EXPECT_EQ(f->Editor.record().AI2.Mode, 258);
    choose(f->ComboBoxPort3, 1);
    EXPECT_EQ(f->Editor.record().AO1.Mode, 1);
    EXPECT_TRUE(FileModified); // an edit the save question must not lose

    pickMode(*f, 9); // port 2 a control input
    const uint16_t before = f->Editor.record().AI2.Mode;
    ASSERT_TRUE(f->ComboBoxPort2OC->isVisibleTo(f.get()));
    EXPECT_EQ(f->ComboBoxPort2OC->currentText(), QStringLiteral("0 ... 10 V"));
    choose(f->ComboBoxPort2OC, 0);
    EXPECT_EQ(f->Editor.record().AI2.Mode, before);
}

TEST_F(TwoChannelWindows, ADataSetNameTypedGoesIntoEveryMode)
{
    auto f = open<TZP6150Form>(11);
    f->DatasetNameEdit->clear();
    QTest::keyClicks(f->DatasetNameEdit, QStringLiteral("KESSEL-12345"));
    for (const TModeParameterSet &r : f->Editor.ModeRecords)
        EXPECT_EQ(textOf(r.DataSetName), QStringLiteral("KESSEL-123"));
    pickMode(*f, 5);
    EXPECT_EQ(f->DatasetNameEdit->text(), QStringLiteral("KESSEL-123"));
}

TEST_F(TwoChannelWindows, TheRecordShownAfterOddValues)
{
    auto f = open<TZP36500Form>(10);
    f->Editor.CurrentMode = 20;
    f->Editor.ModeRecords[0].AI1.Mode = 1000;
    f->Editor.ModeRecords[0].AI2.Mode = 512;
    f->Editor.ModeRecords[0].AO1.Mode = 768;
    f->RecordToControls();
    EXPECT_EQ(f->Editor.CurrentMode, 0);
    EXPECT_EQ(f->ComboBoxBetriebsart->currentIndex(), 0);
    EXPECT_EQ(f->ComboBoxPort1->currentIndex(), 4);
    EXPECT_EQ(f->ComboBoxPort2->currentIndex(), 4);
    EXPECT_EQ(f->ComboBoxPort1->count(), 8); // the switch outputs are not offered
    EXPECT_TRUE(f->ImageTRENNmain->isVisibleTo(f.get()));
    EXPECT_FALSE(f->LabelDEVICE->text().isEmpty());
}

TEST_F(TwoChannelWindows, TheCustomerModeShowsItsPageAndPictureAlone)
{
    auto f = open<TZP36500Form>(10);
    f->Editor.Customer.Memo = QStringLiteral("Hinweis");
    pickMode(*f, f->Editor.traits().CustomerMode);
    EXPECT_EQ(f->Notebook1->currentWidget(), f->PageCustom);
    EXPECT_TRUE(f->ImageCustom->isVisibleTo(f.get()));
    EXPECT_EQ(f->MemoCustom->toPlainText(), QStringLiteral("Hinweis"));
    EXPECT_TRUE(f->LabelDEVICE->text().isEmpty());
    for (const auto &[name, img] : f->WiringImages)
        EXPECT_TRUE(img->pixmap().isNull()) << name.toStdString();
}

TEST_F(TwoChannelWindows, TheZp6150DragPointerHasAResetInput)
{
    auto f = open<TZP6150Form>(11);
    pickMode(*f, 16);
    EXPECT_EQ(f->Label3->text(), zp6150::rsreseteingang.text());
    EXPECT_EQ(f->LabelCALC->text(), QStringLiteral("DRAG POINTER"));
    EXPECT_TRUE(f->Label4->text().endsWith(QStringLiteral(" (MIN)")));
    EXPECT_FALSE(f->WiringImages.at(QStringLiteral("ImageIN4Lm"))->pixmap().isNull());
}

TEST_F(TwoChannelWindows, ALanguageChangeKeepsTheModeSelected)
{
    auto f = open<TZP6150Form>(11);
    pickMode(*f, 7);
    const QString german = f->ComboBoxBetriebsart->currentText();
    setLanguage("fr");
    f->ApplyLanguage();
    EXPECT_EQ(f->ComboBoxBetriebsart->currentIndex(), 7);
    EXPECT_NE(f->ComboBoxBetriebsart->currentText(), german);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Entrée 1"));
}

TEST_F(TwoChannelWindows, TheModeListLeadsOutOfTheCustomerMode)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, f->Editor.traits().CustomerMode);
    ASSERT_EQ(f->Notebook1->currentWidget(), f->PageCustom);
    EXPECT_TRUE(f->ComboBoxBetriebsart->isVisibleTo(f.get()));
    EXPECT_TRUE(f->DatasetNameEdit->isVisibleTo(f.get()));
    pickMode(*f, 4);
    EXPECT_EQ(f->Notebook1->currentWidget(), f->PageOverview);
    EXPECT_EQ(f->Editor.CurrentMode, 4);
    // A settings page has the window's width to itself.
    f->BitBtnPort1->click();
    EXPECT_FALSE(f->ComboBoxBetriebsart->isVisibleTo(f.get()));
}
