#include "common/catalogue.h"
#include "common/utils.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/popupanswer.h"
#include "support/popuplines.h"
#include "support/testsupport.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using pv::TPopupForm;
using State = pv::TPopupForm::State;

namespace {

const QString kRead = QStringLiteral("Geraetedaten lesen ...");
const QString kWrite = QStringLiteral("Einstellungen in das Geraet uebertragen ...");

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pv::translateUnit(QStringLiteral("de"), "popup");
        popup = std::make_unique<TPopupForm>();
        popup->Timer1->setManual(true);
        popup->setStopChain([this] { ++chainStops; });
    }
    QStringList memoLines() const { return popup->Memo1->toPlainText().split(u'\n'); }

    std::unique_ptr<TPopupForm> popup;
    int chainStops = 0;
};

struct Checkpoint {
    int atMs;         // time since the popup was shown
    int position;     // bar position then
    State state;
    const char *picture;
};

// Lets the time run to each checkpoint and compares; `event` runs at its time.
void runTimeline(TPopupForm &popup, const std::vector<Checkpoint> &points, int eventAtMs = -1,
                 const std::function<void()> &event = {})
{
    int now = 0;
    bool eventDone = eventAtMs < 0;
    for (const Checkpoint &p : points) {
        if (!eventDone && eventAtMs <= p.atMs) {
            popup.Timer1->advance(eventAtMs - now);
            now = eventAtMs;
            event();
            eventDone = true;
        }
        popup.Timer1->advance(p.atMs - now);
        now = p.atMs;
        EXPECT_EQ(popup.barPosition(), p.position) << "at " << p.atMs << " ms";
        EXPECT_EQ(popup.ProgressBar1->value(), p.position) << "at " << p.atMs << " ms";
        EXPECT_EQ(popup.state(), p.state) << "at " << p.atMs << " ms";
        EXPECT_EQ(popup.pictureName(), QString::fromLatin1(p.picture)) << "at " << p.atMs << " ms";
    }
}

} // namespace

TEST_F(PopupTest, ShowingPreparesTheWindow)
{
    popup->ProgressBar1->setValue(7);
    popup->beginTransfer(kRead);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Parvisto"));
    EXPECT_EQ(memoLines(), (QStringList{QString(), kRead}));
    EXPECT_TRUE(popup->Busy);
    EXPECT_EQ(popup->ProgressBar1->maximum(), 10);
    EXPECT_EQ(popup->barPosition(), 0);
    EXPECT_EQ(popup->ProgressBar1->palette().color(QPalette::Highlight), QColor(0, 168, 151));
    EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_USB"));
    EXPECT_EQ(popup->Button1->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(popup->Button2->isHidden());
    EXPECT_TRUE(popup->ComboBox1->isHidden());
    EXPECT_TRUE(popup->Timer1->isActive());
    EXPECT_EQ(popup->Timer1->interval(), 500);
    EXPECT_EQ(popup->state(), State::Running);
}

// A read that ends after 1.2 s: one step a tick while busy, two afterwards;
// the OK picture and "Schließen" from the chain's end, hidden one second after
// the bar is full.
TEST_F(PopupTest, QuickReadShowsSuccessAndHidesItself)
{
    popup->beginTransfer(kRead);
    runTimeline(*popup,
                {
                    {1000, 2, State::Running, "IDB_USB"},
                    {1200, 2, State::Succeeded, "IDB_OKUSB"},
                    {1500, 4, State::Succeeded, "IDB_OKUSB"},
                    {3000, 10, State::Succeeded, "IDB_OKUSB"},
                    {3500, 10, State::Succeeded, "IDB_OKUSB"},
                    {4400, 10, State::Succeeded, "IDB_OKUSB"},
                    {4500, 10, State::Hidden, "IDB_OKUSB"},
                },
                1200, [this] { popup->transferSucceeded(); });
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->Timer1->isActive());
    EXPECT_FALSE(popup->cancelled());
}

TEST_F(PopupTest, SuccessShowsCloseButtonUntilItHides)
{
    popup->beginTransfer(kRead);
    popup->transferSucceeded();
    popup->Timer1->advance(3000);
    ASSERT_EQ(popup->state(), State::Succeeded);
    EXPECT_EQ(popup->Button1->text(), QStringLiteral("Schlie\u00dfen"));
    EXPECT_EQ(popup->Timer1->interval(), 1000);
    popup->Button1->click(); // "Schließen" hides at once
    EXPECT_FALSE(popup->isVisible());
}

// A lost port fails a transfer that still runs, as one without an answer
// whatever the editor's status; once the chain has ended, neither a lost port
// nor a late failure signal changes what the popup tells.
TEST_F(PopupTest, AfterTheChainsEndNothingTurnsItIntoAFailure)
{
    QObject editor;
    popup->setStatusSource(&editor, [] { return 0; }); // "unbekanntes Gerät" if it came to that
    struct Case {
        const char *what;
        bool chainEnded;
        std::function<void()> event;
        State end;
    } cases[] = {
        {"port lost while running", false, [this] { popup->portLost(); }, State::Failed},
        {"port lost after the end", true, [this] { popup->portLost(); }, State::Hidden},
        {"failure signalled after the end", true, [this] { popup->signalFailure(); }, State::Hidden},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        popup->beginTransfer(kRead);
        QList<State> seen;
        const auto watch = QObject::connect(popup.get(), &TPopupForm::stateChanged,
                                            [&seen](State s) { seen << s; });
        popup->Timer1->advance(1000);
        if (c.chainEnded)
            popup->transferSucceeded();
        c.event();
        popup->Timer1->advance(10000);
        QObject::disconnect(watch);
        EXPECT_EQ(popup->state(), c.end);
        if (c.end == State::Failed) {
            EXPECT_EQ(memoLines().last(), QStringLiteral("Kommunikationsfehler!"));
            popup->Button1->click();
        } else {
            EXPECT_FALSE(seen.contains(State::Failed));
            EXPECT_EQ(memoLines(), (QStringList{QString(), kRead}));
            EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_OKUSB"));
        }
    }
}

// Once the chain has ended the popup offers no cancel: its button closes, and
// closing is no cancel and stops nothing.
TEST_F(PopupTest, AfterTheChainsEndTheButtonCloses)
{
    popup->beginTransfer(kWrite, true);
    popup->Button2Click();
    popup->Timer1->setInterval(1000); // a write: the bar would run on for seconds
    popup->Timer1->advance(1000);
    popup->transferSucceeded();
    EXPECT_EQ(popup->state(), State::Succeeded);
    EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_OKUSB"));
    EXPECT_EQ(popup->Button1->text(), QStringLiteral("Schlie\u00dfen"));
    EXPECT_TRUE(popup->Button1->isEnabled());
    EXPECT_LT(popup->barPosition(), 10);
    popup->Button1->click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->cancelled());
    EXPECT_EQ(chainStops, 0);
}

// A transfer given no stop (a write under way) cannot be cancelled: the button
// is not offered, Escape and a close request change nothing, and the popup
// tells the end the chain comes to.
TEST_F(PopupTest, ATransferWithoutAStopRunsToTheEndItComesTo)
{
    for (const bool chainEnds : {true, false}) {
        SCOPED_TRACE(chainEnds ? "chain ends" : "no answer");
        popup->beginTransfer(kWrite, true);
        EXPECT_TRUE(popup->Button1->isEnabled()); // waiting: a cancel sends nothing
        popup->Button2Click();
        popup->Timer1->setInterval(1000);
        popup->setStopChain({}); // the write's first request is out
        EXPECT_FALSE(popup->Button1->isEnabled());
        EXPECT_EQ(popup->Button1->text(), QStringLiteral("Abbrechen"));
        popup->Timer1->advance(2000);
        popup->Button1Click();
        QTest::keyClick(popup.get(), Qt::Key_Escape);
        popup->close();
        EXPECT_EQ(popup->state(), State::Running);
        EXPECT_TRUE(popup->Busy);
        EXPECT_FALSE(popup->cancelled());
        EXPECT_EQ(popup->barPosition(), 2);
        if (chainEnds) {
            popup->transferSucceeded();
            popup->setStopChain(pv::stopTransferChain); // the editor, as its chain ends
            EXPECT_EQ(popup->state(), State::Succeeded);
            EXPECT_TRUE(popup->Button1->isEnabled());
            popup->Timer1->advance(6000); // the bar fills, then a second
            EXPECT_EQ(popup->state(), State::Hidden);
        } else {
            popup->Timer1->advance(9000);
            EXPECT_EQ(popup->state(), State::Failed);
            EXPECT_EQ(memoLines().last(), QStringLiteral("Kommunikationsfehler!"));
            EXPECT_TRUE(popup->Button1->isEnabled());
            popup->Button1->click();
            EXPECT_FALSE(popup->isVisible());
        }
        EXPECT_EQ(chainStops, 0);
        popup->setStopChain([this] { ++chainStops; });
    }
}

// No answer at all: the failure shows on the eleventh tick, 5.5 s after showing,
// and the popup stays until the user closes it.
TEST_F(PopupTest, TransferThatNeverEndsFailsAfterFiveAndAHalfSeconds)
{
    popup->beginTransfer(kRead);
    runTimeline(*popup, {
                            {5000, 10, State::Running, "IDB_USB"},
                            {5500, 10, State::Failed, "IDB_NOUSB"},
                            {60000, 10, State::Failed, "IDB_NOUSB"},
                        });
    EXPECT_EQ(memoLines(), (QStringList{QString(), kRead, QStringLiteral("Kommunikationsfehler!")}));
    EXPECT_EQ(popup->Button1->text(), QStringLiteral("Schlie\u00dfen"));
    EXPECT_FALSE(popup->Timer1->isActive());
    EXPECT_TRUE(popup->isVisible());
    popup->Button1->click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(chainStops, 0); // closing after the end stops nothing
}

// A failure the editor signals at bar 3 jumps to 8 and shows on the third tick.
TEST_F(PopupTest, FailureSignalledAtBarThreeShowsOnTheThirdTick)
{
    int status = 0;
    QObject editor;
    popup->setStatusSource(&editor, [&status] { return status; });
    popup->beginTransfer(kRead);
    runTimeline(*popup,
                {
                    {1500, 3, State::Running, "IDB_USB"},
                    {1600, 8, State::Running, "IDB_USB"},
                    {2000, 9, State::Running, "IDB_USB"},
                    {2500, 10, State::Running, "IDB_USB"},
                    {3000, 10, State::Failed, "IDB_NOUSB"},
                },
                1600, [&] {
                    status = 2;
                    popup->signalFailure();
                });
    EXPECT_EQ(memoLines().last(), QStringLiteral("Sonderger\u00e4te werden von Parvisto leider nicht unterst\u00fctzt"));
}

// A setting the editor will not send ends the transfer with a text naming it,
// whatever the status says, and the next transfer forgets it.
TEST_F(PopupTest, RefusedSettingIsToldByNameNotAsACommunicationError)
{
    popup->beginTransfer(kWrite, true);
    popup->Button2Click();
    popup->refuseSetting(QStringLiteral("AI1.Inverse"));
    popup->Timer1->advance(1500);
    EXPECT_EQ(popup->state(), State::Failed);
    EXPECT_EQ(memoLines().last(),
              QStringLiteral("Einstellung nicht zul\u00e4ssig, nichts wurde gesendet: AI1.Inverse"));
    popup->Button1->click();

    popup->beginTransfer(kRead);
    popup->signalFailure();
    popup->Timer1->advance(1500);
    EXPECT_EQ(memoLines().last(), QStringLiteral("Kommunikationsfehler!"));
}

// Every line of the popup stands whole in it, in each language: the failure
// texts, and the refusal of a write whose set the user picks from the list.
// The list stands under the lines it belongs to, and what comes after
// "Starten" stands under the list. A popup that grew for its lines has its
// designed size again for the next transfer.
TEST_F(PopupTest, EveryLineStandsWholeAndClearOfTheList)
{
    QObject editor;
    struct Case {
        const char *language;
        int status;
        const char *writeAction = nullptr; // a write with the list of sets; none: a read that fails
        const char *dataSet = nullptr;
    } cases[] = {
        {"de", 1}, {"de", 2}, {"de", 0}, {"en", 1}, {"en", 2}, {"en", 0}, {"fr", 1}, {"fr", 2}, {"fr", 0},
        {"de", 1, "Einstellungen in das Ger\u00e4t \u00fcbertragen ...", "Datensatz"},
        {"en", 1, "Transferring the settings to the device ...", "Data set"},
        {"fr", 1, "Transfert des r\u00e9glages vers l'appareil ...", "Jeu de donn\u00e9es"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " status " + std::to_string(c.status) + (c.writeAction ? " write" : ""));
        pv::CurrentLanguage = QString::fromLatin1(c.language);
        popup->setStatusSource(&editor, [&c] { return c.status; });
        const QString dataSet = QString::fromUtf8(c.dataSet);
        if (c.writeAction) {
            popup->beginTransfer(QString(), true);
            popup->clearLines();
            popup->addLine(QString::fromUtf8(c.writeAction));
            popup->addLine(QString());
            popup->addLine(dataSet + u':');
            popup->ComboBox1->clear();
            popup->ComboBox1->addItems({"PC-MODE", "USER 1", "USER 2", "USER 3"});
            popup->ComboBox1->setCurrentIndex(-1);
            popup->ComboBox1->show();
            const auto waiting = pvtest::popupLines(*popup);
            ASSERT_EQ(waiting.size(), 3u);
            EXPECT_GE(popup->ComboBox1->geometry().top(), waiting[2].band.bottom()) << "the list over its label";
            popup->Button2->click();
            popup->refuseSetting(dataSet);
        } else {
            popup->beginTransfer(kRead);
            popup->signalFailure();
        }
        popup->Timer1->advance(1500);
        ASSERT_EQ(popup->state(), State::Failed);
        const QRect list = popup->ComboBox1->isHidden() ? QRect() : popup->ComboBox1->geometry();
        const QRect memo = pvtest::popupMemoRoom(*popup);
        const auto lines = pvtest::popupLines(*popup);
        for (const pvtest::PopupLine &l : lines) {
            const std::string line = l.text.toStdString();
            EXPECT_TRUE(memo.contains(l.band)) << line << ": cut by the memo";
            EXPECT_TRUE(popup->rect().contains(l.band)) << line << ": outside the popup";
            EXPECT_FALSE(l.band.intersects(popup->ProgressBar1->geometry())) << line << ": under the bar";
            if (!l.text.isEmpty()) {
                EXPECT_FALSE(l.band.intersects(list)) << line << ": under the list";
            }
        }
        if (c.writeAction) {
            ASSERT_EQ(lines.back().text, TPopupForm::refusedSettingText(dataSet));
            EXPECT_GE(lines.back().band.top(), list.bottom()) << "the refusal over the list";
        }
        popup->Button1->click();
        popup->beginTransfer(kRead);
        EXPECT_EQ(popup->size(), QSize(320, 166));
        popup->hide();
    }
    pv::CurrentLanguage = QStringLiteral("de");
    pv::translateUnit(QStringLiteral("de"), "popup");
}

// A bar position the popup did not set itself still reaches the end; positions
// beyond the range are clamped instead of being ignored.
TEST_F(PopupTest, OddOrOutOfRangeBarPositionsStillComplete)
{
    popup->beginTransfer(kRead);
    popup->setBarPosition(9);
    popup->transferSucceeded();
    popup->Timer1->advance(500);
    EXPECT_EQ(popup->barPosition(), 10);
    popup->Timer1->advance(500);
    EXPECT_EQ(popup->state(), State::Succeeded);

    struct {
        int set, expected;
    } cases[] = {{-3, 0}, {0, 0}, {5, 5}, {10, 10}, {11, 10}, {250, 10}};
    for (const auto &c : cases) {
        popup->setBarPosition(c.set);
        EXPECT_EQ(popup->barPosition(), c.expected) << c.set;
        EXPECT_EQ(popup->ProgressBar1->value(), c.expected) << c.set;
    }
    popup->ProgressBar1->setValue(4); // an editor setting the bar directly
    EXPECT_EQ(popup->barPosition(), 4);
}

// "Abbrechen" during a running transfer is no success: the chain stops, no OK
// picture, and the popup goes away after 100 ms.
TEST_F(PopupTest, CancelWhileRunningStopsTheChainWithoutSuccess)
{
    popup->beginTransfer(kRead);
    popup->Timer1->advance(1500);
    popup->Button1->click();
    EXPECT_EQ(chainStops, 1);
    EXPECT_EQ(popup->state(), State::Cancelled);
    EXPECT_TRUE(popup->cancelled());
    EXPECT_NE(popup->pictureName(), QStringLiteral("IDB_OKUSB"));
    EXPECT_FALSE(popup->Busy);
    popup->Timer1->advance(99);
    EXPECT_TRUE(popup->isVisible());
    popup->Timer1->advance(1);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(popup->cancelled());

    // The next transfer starts clean.
    popup->beginTransfer(kRead);
    EXPECT_FALSE(popup->cancelled());
    popup->transferSucceeded();
    popup->Timer1->advance(3000);
    EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_OKUSB"));
}

TEST_F(PopupTest, WriteWaitsForStartAndRunsWhenStarted)
{
    popup->ComboBox1->show();
    popup->beginTransfer(kWrite, true);
    EXPECT_EQ(popup->state(), State::Waiting);
    EXPECT_EQ(popup->Mode, 1);
    EXPECT_FALSE(popup->Button2->isHidden());
    EXPECT_EQ(popup->Button2->text(), QStringLiteral("Starten"));
    EXPECT_EQ(popup->Button1->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(popup->Timer1->isActive());
    EXPECT_FALSE(popup->ComboBox1->isHidden()); // the editor's list stays as the editor left it

    pvtest::PopupAnswer enter(
        pvtest::PopupAnswer::Nothing, [this] { QTest::keyClick(popup.get(), Qt::Key_Return); }, popup.get());
    EXPECT_TRUE(popup->waitForStart());
    EXPECT_EQ(popup->Mode, 0);
    EXPECT_TRUE(popup->Button2->isHidden());
    EXPECT_TRUE(popup->Timer1->isActive());
    EXPECT_EQ(popup->state(), State::Running);
    popup->Timer1->advance(500);
    EXPECT_EQ(popup->barPosition(), 1);
}

// A write the editor runs at one tick a second once its first request is out:
// no answer shows the failure after eleven seconds, a failure the editor
// signals three ticks later.
TEST_F(PopupTest, WriteAtOneTickASecondTimesOutAfterAboutTenSeconds)
{
    for (bool signalled : {false, true}) {
        popup->beginTransfer(kWrite, true);
        popup->Button2Click();
        popup->Timer1->setInterval(1000); // the editor, when it sends its first request
        if (signalled) {
            popup->Timer1->advance(2000);
            popup->signalFailure();
            popup->Timer1->advance(2999);
            EXPECT_EQ(popup->state(), State::Running);
            popup->Timer1->advance(1);
        } else {
            popup->Timer1->advance(10999);
            EXPECT_EQ(popup->state(), State::Running);
            EXPECT_EQ(popup->barPosition(), 10);
            popup->Timer1->advance(1);
        }
        EXPECT_EQ(popup->state(), State::Failed) << signalled;
        EXPECT_EQ(memoLines().last(), QStringLiteral("Kommunikationsfehler!")) << signalled;
        popup->Button1->click();
    }
}

// Cancel while waiting: the editor's wait ends with "cancelled", the popup hides
// after 100 ms without the OK picture, and Mode does not linger into the next
// transfer.
TEST_F(PopupTest, CancelWhileWaitingEndsTheWaitAndResetsModeOnHide)
{
    popup->ComboBox1->show();
    popup->beginTransfer(kWrite, true);
    pvtest::PopupAnswer escape(
        pvtest::PopupAnswer::Nothing, [this] { QTest::keyClick(popup.get(), Qt::Key_Escape); }, popup.get());
    EXPECT_FALSE(popup->waitForStart());
    EXPECT_EQ(popup->Mode, 2);
    EXPECT_EQ(popup->state(), State::Cancelled);
    EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_USB"));
    EXPECT_EQ(chainStops, 0); // nothing was running yet
    popup->Timer1->advance(100);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->Mode, 0);
    EXPECT_TRUE(popup->ComboBox1->isHidden());

    popup->beginTransfer(kRead); // an editor that does not set Mode
    popup->transferSucceeded();
    popup->Timer1->advance(3000);
    EXPECT_EQ(popup->state(), State::Succeeded);
    EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_OKUSB"));
}

TEST_F(PopupTest, ANewTransferWhileTheLastOneStillShowsStartsAfresh)
{
    popup->beginTransfer(kRead);
    popup->transferSucceeded();
    popup->Timer1->advance(3000);
    ASSERT_EQ(popup->state(), State::Succeeded);
    popup->beginTransfer(kWrite);
    EXPECT_EQ(popup->state(), State::Running);
    EXPECT_EQ(popup->barPosition(), 0);
    EXPECT_EQ(popup->pictureName(), QStringLiteral("IDB_USB"));
    EXPECT_EQ(popup->Button1->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(popup->Timer1->interval(), 500);
    EXPECT_EQ(memoLines(), (QStringList{QString(), kWrite}));
}

TEST_F(PopupTest, StatusSourceEndsWithItsEditor)
{
    auto editor = std::make_unique<QObject>();
    popup->setStatusSource(editor.get(), [] { return 0; });
    EXPECT_EQ(popup->failureStatus(), 0);
    editor.reset();
    EXPECT_EQ(popup->failureStatus(), 1);
}

TEST(PopupTexts, FailureTextsByStatusInThreeLanguages)
{
    struct Case {
        const char *language;
        int status;
        const char *expected;
    } cases[] = {
        {"de", 1, "Kommunikationsfehler!"},
        {"de", 2, "Sonderger\u00e4te werden von Parvisto leider nicht unterst\u00fctzt"},
        {"de", 0, "unbekanntes Ger\u00e4t!\nBitte pr\u00fcfen Sie auf Programm-Updates."},
        {"de", 7, "unbekanntes Ger\u00e4t!\nBitte pr\u00fcfen Sie auf Programm-Updates."},
        {"en", 1, "Communication error!"},
        {"en", 2, "Custom made devices are unfortunately not supported by Parvisto"},
        {"en", 0, "unknown device!\nPlease check for program updates."},
        {"fr", 1, "Erreur de communication!"},
        {"fr", 2, "Les appareils sp\u00e9ciaux ne sont malheureusement pas pris en charge par Parvisto"},
        {"fr", 0, "appareil inconnu!\nVeuillez v\u00e9rifier les mises \u00e0 jour du programme."},
    };
    for (const Case &c : cases) {
        TPopupForm popup;
        popup.TranslateUnitStrings(QString::fromLatin1(c.language));
        EXPECT_EQ(TPopupForm::failureText(c.status), QString::fromUtf8(c.expected))
            << c.language << " " << c.status;
    }
    pv::translateUnit(QStringLiteral("de"), "popup");
}

TEST(PopupChain, CancellingARunningTransferEndsTheLinksChain)
{
    pv::TModbusForm link;
    pv::ModbusForm = &link;
    TPopupForm popup;
    popup.Timer1->setManual(true);
    popup.beginTransfer(kRead);
    pv::LinkStep = 5;
    link.link().RetryCount = 0; // a request waiting for its answer may be repeated
    popup.Button1->click();
    EXPECT_EQ(pv::LinkStep, 0);
    EXPECT_EQ(link.link().RetryCount, -1);
    pv::ModbusForm = nullptr;
}
