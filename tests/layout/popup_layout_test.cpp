// The transfer popup over an editor as a user meets it, under a window
// manager on a private X server: a ZP36500 working by its DIP switches,
// written without a chosen set, in German, English and French. The warning
// about the DIP switches stands above the popup, so the screen shows the
// whole box; the popup's refusal line stands whole in the popup and clear of
// its set list. With PARVISTO_SCREENSHOTS set to a folder the screen is saved
// there while the box is up and when the refusal shows.

#include "devsim_twochannel.h"
#include "editors/frame/editorframetexts.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "editors/twochannel/zp36500_texts.h"
#include "support/editorwindowtest.h"
#include "support/popuplines.h"
#include "support/windowmanager.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

using namespace pv;

namespace {

void saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The share of the box's pixels that the screen does not show as the box
// draws them: 0 when nothing covers it.
double coveredShare(QMessageBox &box)
{
    const QImage own = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect at = box.geometry();
    const QImage seen = box.screen()->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (own.size() != seen.size() || own.isNull())
        return 1.0;
    qint64 differ = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            differ += own.pixel(x, y) != seen.pixel(x, y);
    return double(differ) / (double(own.width()) * own.height());
}

// Watches for the next message box. Once the window manager has framed it and
// it has drawn itself, notes what of it the screen shows and presses OK.
class BoxWatch {
public:
    explicit BoxWatch(QString shotName) : m_shot(std::move(shotName))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(10);
        m_clock.start();
    }

    bool seen = false;
    QString text;
    bool overPopup = false; // the box's frame meets the popup's: there is something to cover it
    double covered = 1.0;

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (m_clock.elapsed() > 30000) {
                m_poll.stop();
                ADD_FAILURE() << "no message box was shown";
            }
            return;
        }
        m_poll.stop();
        seen = true;
        text = box->text();
        // The frames as the window manager drew them: the toolkit's own idea of
        // the box's frame may be a guess from before the window manager took it.
        EXPECT_TRUE(pvtest::waitForFrame(box));
        overPopup = PopupForm && PopupForm->isVisible()
                    && pvtest::managedFrame(box).intersects(pvtest::managedFrame(PopupForm));
        // The box may take a moment to reach the screen once it is framed.
        QElapsedTimer drawn;
        drawn.start();
        do {
            QTest::qWait(50);
            covered = coveredShare(*box);
        } while (covered > 0.001 && drawn.elapsed() < 3000);
        saveScreen(m_shot);
        box->done(QMessageBox::Ok);
    }

    QString m_shot;
    QTimer m_poll;
    QElapsedTimer m_clock;
};

class PopupLayout : public pvtest::FreshEditorWindowTest {
protected:
    void TearDown() override
    {
        link->CloseLink();
        FreshEditorWindowTest::TearDown();
    }
};

} // namespace

TEST_F(PopupLayout, ARefusedDipModeWriteShowsTheWarningOnTopAndTheRefusalWhole)
{
    if (!pvtest::underWindowManager()) {
        pvtest::runUnderWindowManager();
        return;
    }
    devsim::Device dev(devsim::Model::ZP36500);
    auto sets = devsim::attachTwoChannel(dev);
    dev.setModeValue(4); // working by its DIP switches: no set to preselect
    pvtest::EditorLinkBench bench(dev);
    // The editor stands where the main window stands, as the main window opens it.
    core->window.setGeometry(120, 100, 520, 300);
    core->window.show();
    ASSERT_TRUE(pvtest::waitForFrame(&core->window));
    for (const char *lang : {"de", "en", "fr"}) {
        SCOPED_TRACE(lang);
        setLanguage(lang);
        auto ed = openAndRead<TZP36500Form>(10, pvtest::EditorLinkBench::portName());
        ed->move(core->window.pos());
        ed->show();
        ASSERT_TRUE(pvtest::waitSettled(ed.get()));

        setDialogs(nullptr); // the real box
        BoxWatch box(QStringLiteral("popup_dipwarning_") + QLatin1String(lang));
        pvtest::PopupAnswer start; // "Starten" with no set chosen
        ed->PutButton->click();
        pvtest::waitForChainEnd(*ed);
        setDialogs(&script);
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.text, editorframe::rsdiedipschalt.text());
        EXPECT_TRUE(box.overPopup);
        EXPECT_LT(box.covered, 0.001) << "the popup covers the box";

        popup->Timer1->advance(1500);
        ASSERT_EQ(popup->state(), TPopupForm::State::Failed);
        EXPECT_TRUE(pvtest::waitSettled(popup.get())); // grown to its lines
        QTest::qWait(100);
        saveScreen(QStringLiteral("popup_refusal_") + QLatin1String(lang));
        const QString refusal = TPopupForm::refusedSettingText(zp36500::rsdatensatz.text());
        ASSERT_TRUE(popup->ComboBox1->isVisible());
        const QRect list = popup->ComboBox1->geometry();
        const QRect memo = pvtest::popupMemoRoom(*popup);
        bool refusalFound = false;
        for (const pvtest::PopupLine &l : pvtest::popupLines(*popup)) {
            const std::string line = l.text.toStdString();
            EXPECT_TRUE(memo.contains(l.band)) << line << ": cut by the memo";
            EXPECT_TRUE(popup->rect().contains(l.band)) << line << ": outside the popup";
            if (!l.text.isEmpty()) {
                EXPECT_FALSE(l.band.intersects(list)) << line << ": under the set list";
            }
            refusalFound = refusalFound || l.text == refusal;
        }
        EXPECT_TRUE(refusalFound) << popup->Memo1->toPlainText().toStdString();
        popup->Button1->click();
        ed->hide();
    }
}
