// The ZP36500 and ZP6150 windows' overview: port captions and lists per mode,
// also after a language change, the computing block's label, what the port
// lists store, the data-set name of all modes and after a read or a file,
// the customer mode, the record shown after odd values, and the device
// information on a double click on the ZP36500's DIP switches.
#include "common/ui/dialogform.h"
#include "common/ui/editorlaunch.h"
#include "devsim_twochannel.h"
#include "editors/twochannel/ui/twochannelportpages.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "editors/twochannel/zp6150_texts.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace pv;
using namespace pv::twochannel;

namespace {

// Static helpers shared by the tests below. Each one acts on the window through its controls, the
// link bench and the popup, so a test sees the window's reaction as a user would.
class TwoChannelWindows : public pvtest::FreshEditorWindowTest {
protected:
    // Selects the mode by its row in the function-mode list. The window's own handler then updates
    // Editor.CurrentMode, which the tests check after each call.
    static void pickMode(TTwoChannelWindow &f, int mode) { choose(f.ComboBoxBetriebsart, mode); }

    // What the overview shows of the ports and the computing block: each
    // named control with its place, and the texts, lists and state of those
    // shown.
    static QStringList overviewShown(TTwoChannelWindow &f)
    {
        // Gives a text snapshot of the overview page. Two calls can then be compared line by line
        // to find any difference in placement, caption, list content or enabled state.
        QStringList out;
        for (QWidget *w : f.PageOverview->findChildren<QWidget *>()) {
            // Unnamed widgets and CALCImage are left out of the snapshot.
            if (w->objectName().isEmpty() || qobject_cast<QLabel *>(w) == f.CALCImage)
                continue;
            // isVisibleTo is taken relative to the window, so the check also works while the
            // window itself is not shown. A hidden control is listed by name alone, so its
            // leftover geometry and text cannot cause a difference.
            if (!w->isVisibleTo(&f)) {
                out << w->objectName() + QStringLiteral(" hidden");
                continue;
            }
            QString line = w->objectName() + u' ' + QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(
                               w->width()).arg(w->height());
            if (auto *l = qobject_cast<QLabel *>(w))
                line += u' ' + l->text() + QStringLiteral(" align %1").arg(int(l->alignment()));
            if (auto *b = qobject_cast<QPushButton *>(w))
                line += u' ' + b->text();
            // For example, an enabled combo box with the items "A" and "B" and the second one
            // selected adds " A|B at 1"; a disabled one adds " disabled" after that.
            if (auto *c = qobject_cast<QComboBox *>(w)) {
                QStringList items;
                for (int i = 0; i < c->count(); ++i)
                    items << c->itemText(i);
                line += u' ' + items.join(u'|') + QStringLiteral(" at %1").arg(c->currentIndex())
                        + (c->isEnabled() ? QString() : QStringLiteral(" disabled"));
            }
            out << line;
        }
        out.sort(); // raising a control changes the order of the children
        return out;
    }

    // A read of the bench's device through the window's own button, to its end.
    static void readDevice(TEditorForm &f, pvtest::EditorLinkBench &bench)
    {
        // The bench's runOut drives the link until the read finishes. Only a popup that reports
        // success lets the helper go on.
        f.GetButton->click();
        bench.runOut();
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        // The window's timer handler is called directly once, after the popup reports success and
        // before the popup is hidden.
        f.DevTimerTimer();
        PopupForm->hide();
    }
    // A write started with the window's button into the set the popup preselected.
    static void writeDevice(TEditorForm &f, pvtest::EditorLinkBench &bench)
    {
        // The answer object is built without a callback, so the popup's preselected set is left as
        // it is. It stays alive until the helper returns.
        pvtest::PopupAnswer start;
        f.PutButton->click();
        bench.runOut();
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        PopupForm->hide();
    }
    // The ten name bytes of the last name block the device was sent.
    static QByteArray sentDataSetName(const pvtest::EditorLinkBench &bench)
    {
        // Every request is scanned in order, so a later matching frame overwrites an earlier one
        // and the last one wins. With no matching frame the result stays empty. Bytes 2 and 3 are
        // read big-endian: 0x0B, 0xA6 gives 11 * 256 + 166 = 2982. The uint8_t casts stop a
        // negative char from sign-extending into the comparison.
        QByteArray name;
        for (const QByteArray &frame : bench.dev.requests())
            if (uint8_t(frame[1]) == 16 && (uint8_t(frame[2]) << 8 | uint8_t(frame[3])) == 2982)
                name = frame.mid(7, 10);
        return name;
    }
};

} // namespace

TEST_F(TwoChannelWindows, TheDeviceTableRowsOpenTheirEditors)
{
    // Row 10 is the ZP36500 window and row 11 the ZP6150 window, as the open calls in the later
    // tests show.
    for (int row : {10, 11}) {
        CurrentDevice = row;
        const EditorFactory factory = editorFactory(row);
        ASSERT_TRUE(factory);
        // The dialog is created without a parent and owned by the unique_ptr, so each loop step
        // deletes its own window.
        std::unique_ptr<QDialog> d(factory(nullptr));
        // qobject_cast yields null if the factory built some other dialog class, and the next
        // assertion catches that.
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
    // port2, port3 and port4 are the expected texts of Label3, Label4 and Label7. An empty calc
    // means LabelCALC must be hidden. The modes are not in ascending order, so each case also
    // tests the switch away from the mode before it.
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
        // Changing the mode never leaves the overview page.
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
    // Row 6 of the port 2 list stores range code 258, while row 1 of the port 3 list stores 1. A
    // list's row and the code it stores need not be equal.
    choose(f->ComboBoxPort2, 6);
    EXPECT_EQ(f->Editor.record().AI2.Mode, 258);
    choose(f->ComboBoxPort3, 1);
    EXPECT_EQ(f->Editor.record().AO1.Mode, 1);
    EXPECT_TRUE(FileModified); // an edit the save question must not lose

    pickMode(*f, 9); // port 2 a control input
    // The value is read after the mode change, so only the effect of the signal list is measured.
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
    // Twelve characters are typed but ten arrive, as "KESSEL-123". That length matches the ten
    // name bytes that sentDataSetName reads from a frame.
    QTest::keyClicks(f->DatasetNameEdit, QStringLiteral("KESSEL-12345"));
    for (const TModeParameterSet &r : f->Editor.ModeRecords)
        EXPECT_EQ(textOf(r.DataSetName), QStringLiteral("KESSEL-123"));
    // Mode 5's record already holds the typed name, so the edit shows the same text after the
    // switch.
    pickMode(*f, 5);
    EXPECT_EQ(f->DatasetNameEdit->text(), QStringLiteral("KESSEL-123"));
}

TEST_F(TwoChannelWindows, TheRecordShownAfterOddValues)
{
    auto f = open<TZP36500Form>(10);
    // Mode 20 lies outside the mode list. RecordToControls brings it back to 0.
    f->Editor.CurrentMode = 20;
    f->Editor.ModeRecords[0].AI1.Mode = 1000;
    f->Editor.ModeRecords[0].AI2.Mode = 512;
    f->Editor.ModeRecords[0].AO1.Mode = 768;
    f->RecordToControls();
    EXPECT_EQ(f->Editor.CurrentMode, 0);
    EXPECT_EQ(f->ComboBoxBetriebsart->currentIndex(), 0);
    // The codes 1000 and 512 are both shown at row 4 of their lists.
    EXPECT_EQ(f->ComboBoxPort1->currentIndex(), 4);
    EXPECT_EQ(f->ComboBoxPort2->currentIndex(), 4);
    EXPECT_EQ(f->ComboBoxPort1->count(), 8); // the switch outputs are not offered
    EXPECT_TRUE(f->ImageTRENNmain->isVisibleTo(f.get()));
    EXPECT_FALSE(f->LabelDEVICE->text().isEmpty());
}

TEST_F(TwoChannelWindows, TheCustomerModeShowsItsPageAndPictureAlone)
{
    auto f = open<TZP36500Form>(10);
    // The memo is set before the switch. The customer page must therefore fill MemoCustom from the
    // editor's Customer data when it opens.
    f->Editor.Customer.Memo = QStringLiteral("Hinweis");
    pickMode(*f, f->Editor.traits().CustomerMode);
    EXPECT_EQ(f->Notebook1->currentWidget(), f->PageCustom);
    EXPECT_TRUE(f->ImageCustom->isVisibleTo(f.get()));
    EXPECT_EQ(f->MemoCustom->toPlainText(), QStringLiteral("Hinweis"));
    EXPECT_TRUE(f->LabelDEVICE->text().isEmpty());
    // In customer mode every wiring picture is cleared.
    for (const auto &[name, img] : f->WiringImages)
        EXPECT_TRUE(img->pixmap().isNull()) << name.toStdString();
}

TEST_F(TwoChannelWindows, PortNumbersStandWithTheirCaptionsAndTerminals)
{
    for (int row : {10, 11}) {
        std::unique_ptr<TTwoChannelWindow> f;
        if (row == 10)
            f = open<TZP36500Form>(row);
        else
            f = open<TZP6150Form>(row);
        const TTwoChannelTraits &t = f->Editor.traits();
        // Each port's number picture is paired with its caption. The terminal pictures are checked
        // on their own below.
        const std::pair<QLabel *, QLabel *> beside[] = {
            {f->ImagePort1_, f->Label2}, {f->ImagePort2_, f->Label3}, {f->ImagePort3_, f->Label4},
            {f->ImagePort4_, f->Label7}};
        const QLabel *terminals[] = {f->ImagePort1, f->ImagePort2, f->ImagePort3, f->ImagePort4};
        // -1: a function mode outside the table, whose ports are all hidden.
        for (int mode = -1; mode < t.ModeCount; ++mode) {
            SCOPED_TRACE(QStringLiteral("row %1 mode %2").arg(row).arg(mode).toStdString());
            if (mode < 0) {
                pickMode(*f, 0);
                // FunctionMode 99 lies outside the table. It is put back to 0 right after the
                // window has shown it, so the next pickMode starts from a valid record.
                f->Editor.record().FunctionMode = 99;
                f->RecordToControls();
                f->Editor.record().FunctionMode = 0;
            } else {
                pickMode(*f, mode);
            }
            const bool custom = mode == t.CustomerMode;
            for (const auto &[number, caption] : beside) {
                // A number picture is shown exactly when its caption is shown. Its pixmap stays
                // loaded even while it is hidden.
                EXPECT_EQ(number->isVisibleTo(f.get()), caption->isVisibleTo(f.get())) << caption->text().toStdString();
                EXPECT_FALSE(number->pixmap().isNull());
            }
            if (mode == -1) {
                EXPECT_TRUE(f->ImagePort1_->isHidden());
            }
            for (const QLabel *number : terminals) {
                // Terminal numbers appear only on the ZP36500 (row 10) and never in its customer
                // mode. On the ZP6150 they are always hidden.
                EXPECT_EQ(!number->isHidden(), row == 10 && !custom) << number->objectName().toStdString();
                EXPECT_FALSE(number->pixmap().isNull());
            }
        }
    }
}

TEST_F(TwoChannelWindows, SavingLeavesASettingsPageUntakenAndShowsTheOverview)
{
    auto f = open<TZP36500Form>(10);
    f->show(); // for the shortcut
    QApplication::setActiveWindow(f.get());
    // Ctrl+S reaches the window only while it is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filter.dat"));
    pickMode(*f, 0);
    const uint16_t filter = f->Editor.record().AI1.Filter;
    // The order matters. The first save has no file name yet, so it must ask for one. The menu and
    // Ctrl+S runs then reuse the path that is already in CoreForm->FileName.
    const struct {
        const char *how;
        std::function<void()> save;
        bool asks; // the save dialog runs
    } paths[] = {
        {"button", [&] { f->SaveButton->click(); }, true},
        {"save as", [&] { f->MenuItem5->trigger(); }, true},
        {"menu", [&] { f->MenuItem4->trigger(); }, false},
        {"Ctrl+S", [&] { QTest::keyClick(f.get(), Qt::Key_S, Qt::ControlModifier); }, false},
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.how);
        // Opens the port 1 settings page, which is page 1 of Notebook1.
        f->BitBtnPort1->click();
        ASSERT_EQ(f->Notebook1->currentIndex(), 1);
        choose(f->PortPages->ComboBoxInFilter, 4); // "Sehr langsam (2 Hz)", not taken with "OK"
        if (p.asks)
            script.answerFile(path);
        p.save();
        // All four ways must save the record without the untaken page edit. They must also clear
        // FileModified and return to the overview.
        EXPECT_EQ(CoreForm->FileName, path);
        EXPECT_FALSE(FileModified);
        EXPECT_EQ(f->Notebook1->currentWidget(), f->PageOverview);
        EXPECT_EQ(f->Editor.record().AI1.Filter, filter);
        // A fresh model reads the file back, to prove the filter was saved at its old value.
        TwoChannelEditorModel saved(TwoChannelModel::ZP36500);
        ASSERT_EQ(saved.loadParameterFile(path), TFileLoadResult::Loaded);
        EXPECT_EQ(saved.record().AI1.Filter, filter);
        // The page opened again shows what the record and the file hold.
        f->BitBtnPort1->click();
        EXPECT_NE(f->PortPages->ComboBoxInFilter->currentIndex(), 4);
        // Closes the page again, so the next run starts from the overview.
        f->Button1AbbrechenClick();
    }
    // In the customer mode the customer page stands for the file.
    pickMode(*f, f->Editor.traits().CustomerMode);
    // The overview is forced here, yet the save must bring the customer page back.
    f->Notebook1->setCurrentIndex(0);
    f->MenuItem4->trigger();
    EXPECT_EQ(f->Notebook1->currentWidget(), f->PageCustom);
    f->hide();
}

TEST_F(TwoChannelWindows, OpeningAsksItsQuestionsOverTheOverview)
{
    auto f = open<TZP6150Form>(11);
    pickMode(*f, 0);
    const std::pair<const char *, std::function<void()>> paths[] = {
        {"button", [&] { f->LoadButton->click(); }},
        {"menu", [&] { f->MenuItem3->trigger(); }},
    };
    for (const auto &[how, openFile] : paths) {
        SCOPED_TRACE(how);
        f->BitBtnPort3->click();
        // The port 3 settings page is page 2 of Notebook1.
        ASSERT_EQ(f->Notebook1->currentIndex(), 2);
        // FileModified forces the save question. The scripted answer notes the page that is
        // current when the question appears. It then cancels, so no file dialog follows.
        FileModified = true;
        int pageAsked = -1;
        script.answerModal([&](QDialog *) {
            pageAsked = f->Notebook1->currentIndex();
            return TDialogForm::ResultCancel;
        });
        openFile();
        EXPECT_EQ(pageAsked, 0);
        EXPECT_EQ(f->Notebook1->currentWidget(), f->PageOverview);
    }
}

TEST_F(TwoChannelWindows, TheZp6150DragPointerHasAResetInput)
{
    auto f = open<TZP6150Form>(11);
    // Mode 16 of the ZP6150 must load the ImageIN4Lm wiring picture. The other models' modes do
    // not cover this case.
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
    // setLanguage only switches the language. The window changes its texts only once ApplyLanguage
    // is called.
    setLanguage("fr");
    f->ApplyLanguage();
    EXPECT_EQ(f->ComboBoxBetriebsart->currentIndex(), 7);
    EXPECT_NE(f->ComboBoxBetriebsart->currentText(), german);
    // Label2, port 1's caption, must be in French after the change.
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Entrée 1"));
}

TEST_F(TwoChannelWindows, TheModeListLeadsOutOfTheCustomerMode)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, f->Editor.traits().CustomerMode);
    ASSERT_EQ(f->Notebook1->currentWidget(), f->PageCustom);
    // The mode list and the name edit stay on the customer page, so that the mode can still be
    // left from there.
    EXPECT_TRUE(f->ComboBoxBetriebsart->isVisibleTo(f.get()));
    EXPECT_TRUE(f->DatasetNameEdit->isVisibleTo(f.get()));
    pickMode(*f, 4);
    EXPECT_EQ(f->Notebook1->currentWidget(), f->PageOverview);
    EXPECT_EQ(f->Editor.CurrentMode, 4);
    // A settings page has the window's width to itself.
    f->BitBtnPort1->click();
    // Once a settings page is open, the mode list is hidden.
    EXPECT_FALSE(f->ComboBoxBetriebsart->isVisibleTo(f.get()));
}

TEST_F(TwoChannelWindows, ALanguageChangeShowsTheCaptionsOfAFreshSelection)
{
    const struct {
        const char *lang;
        int languageItem;
    } changes[] = {{"en", 1}, {"fr", 2}, {"de", 0}}; // de -> en -> fr -> de
    for (int row : {10, 11}) {
        std::unique_ptr<TTwoChannelWindow> f;
        if (row == 10)
            f = open<TZP36500Form>(row);
        else
            f = open<TZP6150Form>(row);
        const int modes = f->Editor.traits().ModeCount;
        for (int mode = 0; mode < modes; ++mode) {
            pickMode(*f, mode);
            for (const auto &c : changes) {
                SCOPED_TRACE(QStringLiteral("row %1 mode %2 %3").arg(row).arg(mode).arg(QLatin1String(c.lang)).toStdString());
                f->MenuItem11Click(f->LanguageItems[c.languageItem]);
                ASSERT_EQ(CurrentLanguage, QLatin1String(c.lang));
                // The snapshot taken right after the language change must equal one taken after
                // picking another mode and coming back. For the last mode, (mode + 1) % modes goes
                // back to mode 0. A language change must therefore lay out the overview just as a
                // fresh selection does.
                const QStringList changed = overviewShown(*f);
                pickMode(*f, (mode + 1) % modes);
                pickMode(*f, mode);
                EXPECT_EQ(changed, overviewShown(*f));
                // Only checked when both controls are shown. The computing caption must not run
                // into its button.
                if (f->LabelCALC->isVisibleTo(f.get()) && f->BitBtnCALC->isVisibleTo(f.get())) {
                    EXPECT_FALSE(f->LabelCALC->geometry().intersects(f->BitBtnCALC->geometry()));
                }
            }
        }
    }
}

TEST_F(TwoChannelWindows, TheLimitSwitchKeepsItsCaptionsThroughLanguageChanges)
{
    auto f = open<TZP36500Form>(10);
    pickMode(*f, 7); // "Grenzwertschalter": port 2 the alarm output, port 4 a switching output
    const struct {
        int languageItem;
        const char *port2, *port4, *calc;
    } cases[] = {
        {1, "Message output", "Switching output 2", "Limit"},
        {2, "Sortie de signalisation", "Sortie de commutation 2", "Limitation"},
        {0, "Meldeausgang", "Schaltausgang 2", "Grenzwert"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.calc);
        f->MenuItem11Click(f->LanguageItems[c.languageItem]);
        EXPECT_EQ(f->Label3->text(), QString::fromUtf8(c.port2));
        // The signal list keeps the open-collector entry in the current language.
        EXPECT_EQ(f->ComboBoxPort2OC->currentText(), zp36500::rsopencollecto.text());
        EXPECT_EQ(f->Label7->text(), QString::fromUtf8(c.port4));
        EXPECT_EQ(f->LabelCALC->text(), QString::fromUtf8(c.calc));
    }
}

TEST_F(TwoChannelWindows, TheDataSetNameShownIsTheOneTheRecordHoldsAfterAReadAndAFile)
{
    for (int row : {10, 11}) {
        SCOPED_TRACE(row);
        pvtest::EditorLinkBench bench(row == 10 ? devsim::Model::ZP36500 : devsim::Model::ZP6150);
        const auto sets = devsim::attachTwoChannel(bench.dev);
        std::unique_ptr<TTwoChannelWindow> f;
        if (row == 10)
            f = open<TZP36500Form>(row);
        else
            f = open<TZP6150Form>(row);
        // The edit holds "ALT" and both modified flags are cleared. The read then starts without a
        // save question, and the test can see whether the edit follows the device.
        f->DatasetNameEdit->clear();
        QTest::keyClicks(f->DatasetNameEdit, QStringLiteral("ALT"));
        FileModified = false; // no save question before the read
        DeviceModified = false;

        // The device's name goes into every mode's record; the edit shows it,
        // and the next write sends what the edit shows.
        readDevice(*f, bench);
        EXPECT_EQ(textOf(f->Editor.record().DataSetName), QStringLiteral("DEVSIM"));
        EXPECT_EQ(f->DatasetNameEdit->text(), QStringLiteral("DEVSIM"));
        writeDevice(*f, bench);
        // Six name characters are padded with four zero bytes to the ten bytes sent.
        EXPECT_EQ(sentDataSetName(bench), QByteArray("DEVSIM\0\0\0\0", 10));

        // A file: its mode and name are shown, over what the edit held.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("name.dat"));
        // A second model of the same device writes a file with mode 5 and its own name, which
        // differ from what the window shows.
        TwoChannelEditorModel other(f->Editor.traits().Model);
        other.CurrentMode = 5;
        other.setDataSetName(QStringLiteral("KESSEL 7"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other.parameterFileBytes());
        file.close();
        // The edit and the flags are reset as before the read, so the name shown can only come
        // from the file.
        f->DatasetNameEdit->clear();
        QTest::keyClicks(f->DatasetNameEdit, QStringLiteral("ALT"));
        FileModified = false;
        DeviceModified = false;
        script.answerFile(path);
        f->LoadButtonClick();
        EXPECT_EQ(f->Editor.CurrentMode, 5);
        EXPECT_EQ(f->DatasetNameEdit->text(), QStringLiteral("KESSEL 7"));
        EXPECT_EQ(textOf(f->Editor.record().DataSetName), QStringLiteral("KESSEL 7"));
        // Loading must not show any message box.
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
        f->hide();
    }
}

TEST_F(TwoChannelWindows, ADoubleClickOnTheDipSwitchesShowsTheDeviceInformationInServiceMode)
{
    // The destructor clears ServiceMode at every exit from the test, including one caused by a
    // failed ASSERT.
    struct Restore {
        ~Restore() { ServiceMode = false; }
    } restore;
    auto f = open<TZP36500Form>(10);
    f->show();
    f->EditMessStelle->setText(QStringLiteral("TAG 9"));
    // Popups from the window's opening are cleared, so only the double clicks are counted.
    script.clearShown();

    ServiceMode = false;
    QTest::mouseDClick(f->ImageDipS1, Qt::LeftButton);
    EXPECT_TRUE(script.shown().empty());
    // Without service mode, the double click also leaves the editor's measuring point untouched.
    EXPECT_EQ(textOf(f->Editor.MeasuringPoint).trimmed(), QString()); // nothing taken from the controls

    ServiceMode = true;
    QTest::mouseClick(f->ImageDipS1, Qt::LeftButton); // a single click is not enough
    EXPECT_TRUE(script.shown().empty());
    QTest::mouseDClick(f->ImageDipS1, Qt::LeftButton);
    // In service mode a double click shows exactly one message, the text of deviceInformationText.
    ASSERT_EQ(script.messages().size(), 1);
    const QString text = script.messages().front();
    EXPECT_EQ(text, f->Editor.deviceInformationText());
    EXPECT_TRUE(text.startsWith(QStringLiteral("ID/Variante: 0D / 01, Supported"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Messstelle: TAG 9"))) << text.toStdString(); // as edited
    f->hide();
}
