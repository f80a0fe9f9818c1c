// The measuring-point edit of every family takes no more than the device
// holds, counted in the bytes of the family's encoding (UTF-8 for temperature
// and limit-value devices, Latin-1 for two-channel devices): typed or pasted,
// the edit shows what fits, and the write sends exactly that. A tag read from
// the device is shown and goes back as it came, even when its text is longer
// in UTF-8 than the device's 16 bytes.
#include "editors/frame/tagtext.h"
#include "editors/limit/ui/zv58300form.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "editors/twochannel/ui/twochannelwindows.h"
#include "devsim_twochannel.h"
#include "support/editorlinkbench.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace pv;

namespace {

QString u(const char *utf8) { return QString::fromUtf8(utf8); }

TEST(TagText, WhatDoesNotFitIsRefusedByWholeCharacters)
{
    const QString replacement16(16, QChar(0xFFFD)); // 16 bytes of no UTF-8 text, as shown
    struct Case {
        const char *what;
        TTagEncoding encoding;
        QString before, edited;
        int cursor;
        QString kept;
        int keptCursor;
    } cases[] = {
        {"typed past 16 bytes", TTagEncoding::Utf8, u("Tank-Füllstand "), u("Tank-Füllstand 1"), 16,
         u("Tank-Füllstand "), 15},
        {"a two-byte letter at the last byte", TTagEncoding::Utf8, u("Tank-Fuellstand"), u("Tank-Fuellstandü"), 16,
         u("Tank-Fuellstand"), 15},
        {"a paste keeps its head", TTagEncoding::Utf8, u("AB"), u("AÄÖÜÄÖÜÄÖÜB"), 10, u("AÄÖÜÄÖÜÄB"), 8},
        {"a character outside the basic plane goes whole", TTagEncoding::Utf8, u("123456789012345"),
         u("123456789012345\xF0\x9F\x98\x80"), 17, u("123456789012345"), 15},
        {"taking away is always kept", TTagEncoding::Utf8, u("Tank-Füllstand "), u("Tank-Fllstand "), 6,
         u("Tank-Fllstand "), 6},
        {"Latin-1: one byte a letter", TTagEncoding::Latin1, u("Tank-Füllstand "), u("Tank-Füllstand 1"), 16,
         u("Tank-Füllstand 1"), 16},
        {"Latin-1: no byte for the euro sign", TTagEncoding::Latin1, u("5 m³ "), u("5 m³ €"), 6, u("5 m³ "), 5},
        {"Latin-1: the euro sign in the middle", TTagEncoding::Latin1, u("ab"), u("a€b"), 2, u("ab"), 1},
        // A tag shown as read, longer in UTF-8 than the device holds: the
        // first edit cuts it to what the device then gets.
        {"a read tag shortened", TTagEncoding::Utf8, replacement16, QString(15, QChar(0xFFFD)), 15,
         QString(5, QChar(0xFFFD)), 5},
        {"a read tag typed into", TTagEncoding::Utf8, replacement16, replacement16 + u("x"), 17,
         QString(5, QChar(0xFFFD)), 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int cursor = c.cursor;
        EXPECT_EQ(fitTypedTag(c.edited, cursor, c.before, 16, c.encoding), c.kept);
        EXPECT_EQ(cursor, c.keptCursor);
    }
    EXPECT_EQ(tagByteCount(u("Tank-Füllstand 1"), TTagEncoding::Utf8), 17);
    EXPECT_EQ(tagByteCount(u("Tank-Füllstand 1"), TTagEncoding::Latin1), 16);
    EXPECT_EQ(tagByteCount(u("€"), TTagEncoding::Latin1), -1);
}

// Typed key by key, letters beyond ASCII too (as a German or French keyboard gives them).
void typeKeys(QLineEdit *edit, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

struct Family {
    const char *what;
    devsim::Model sim;
    int row;
    std::function<std::unique_ptr<TEditorForm>(int)> open;
    QByteArray (*encode)(const QString &); // the device's bytes of a text
};

QByteArray utf8(const QString &s) { return s.toUtf8(); }
QByteArray latin1(const QString &s) { return s.toLatin1(); }

class TagEdit : public pvtest::FreshEditorWindowTest {
protected:
    // The family's window after a read of its device whose tag registers hold `held`.
    static std::unique_ptr<TEditorForm> readTag(const Family &f, pvtest::EditorLinkBench &bench, const QByteArray &held)
    {
        bench.dev.withRegisters([&held](devsim::RegisterImage &r) { r.setText(5150, held, 8); });
        std::unique_ptr<TEditorForm> ed = f.open(f.row);
        ed->GetButton->click();
        pvtest::waitForChainEnd(*ed);
        ed->DevTimerTimer();
        return ed;
    }
    // The write through the window; the 16 tag bytes it sent to 5150-5157.
    QByteArray writtenTag(TEditorForm &ed, pvtest::EditorLinkBench &bench)
    {
        bench.dev.clearLog();
        {
            pvtest::PopupAnswer start;
            ed.PutButton->click();
            pvtest::waitForChainEnd(ed);
        }
        EXPECT_EQ(bench.dev.reg(8212), 0x0043) << "the write ran to its closing command";
        QByteArray tag;
        for (const QByteArray &f : bench.dev.requests())
            if (f.size() == 25 && f[1] == char(0x10) && f.mid(2, 2) == QByteArray::fromHex("141e"))
                tag = f.mid(7, 16);
        return tag;
    }
};

} // namespace

TEST_F(TagEdit, TheEditTakesWhatTheDeviceHoldsAndTheWriteSendsWhatItShows)
{
    const Family families[] = {
        {"ZK73300", devsim::Model::ZK73300, 3, pvtest::editorOpener<TZK73300Form>(), utf8},
        {"ZV58300", devsim::Model::ZV58300, 7, pvtest::editorOpener<TZV58300Form>(), utf8},
        {"ZP36500", devsim::Model::ZP36500, 10, pvtest::editorOpener<TZP36500Form>(), latin1},
    };
    const QByteArray held(16, '\xff'); // shown as 16 replacement characters in UTF-8, as "ÿ" in Latin-1
    for (const Family &f : families) {
        SCOPED_TRACE(f.what);
        const bool inUtf8 = f.encode == utf8;
        pvtest::EditorLinkBench bench(f.sim);
        std::shared_ptr<void> attached;
        if (f.sim == devsim::Model::ZP36500)
            attached = devsim::attachTwoChannel(bench.dev);
        std::unique_ptr<TEditorForm> ed = readTag(f, bench, held);
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        QLineEdit *edit = ed->EditMessStelle;

        // The read tag is shown whole and goes back as it came.
        EXPECT_EQ(edit->text(), inUtf8 ? QString(16, QChar(0xFFFD)) : QString::fromLatin1(held));
        EXPECT_EQ(writtenTag(*ed, bench), held);

        // Typed: 16 characters, 17 bytes in UTF-8.
        const QString fits = inUtf8 ? u("Tank-Füllstand ") : u("Tank-Füllstand 1");
        edit->setFocus();
        edit->selectAll();
        typeKeys(edit, u("Tank-Füllstand 1"));
        EXPECT_EQ(edit->text(), fits);
        EXPECT_EQ(writtenTag(*ed, bench), f.encode(fits.trimmed()).leftJustified(16, ' '));

        // Pasted over it: the head that fits.
        QGuiApplication::clipboard()->setText(u("Tank-Füllstand 12"));
        edit->selectAll();
        edit->paste();
        EXPECT_EQ(edit->text(), fits);
        EXPECT_EQ(writtenTag(*ed, bench), f.encode(fits.trimmed()).leftJustified(16, ' '));

        // A sign the device has no byte for is not taken (Latin-1 has no "€").
        edit->selectAll();
        typeKeys(edit, u("5 m³ €"));
        const QString shown = inUtf8 ? u("5 m³ €") : u("5 m³ ");
        EXPECT_EQ(edit->text(), shown);
        EXPECT_EQ(writtenTag(*ed, bench), f.encode(shown.trimmed()).leftJustified(16, ' '));
        ed.reset();
    }
}

// The ZP6150's record and file hold 18 characters of the tag, its device 16:
// the user's typing stops at 16, so the window never shows characters the
// device would not get.
TEST_F(TagEdit, TheZp6150EditTakesWhatItsDeviceHoldsNotWhatItsFileHolds)
{
    pvtest::EditorLinkBench bench(devsim::Model::ZP6150);
    const auto attached = devsim::attachTwoChannel(bench.dev);
    std::unique_ptr<TEditorForm> ed = pvtest::editorOpener<TZP6150Form>()(11);
    QLineEdit *edit = ed->EditMessStelle;
    edit->setFocus();
    edit->selectAll();
    typeKeys(edit, u("Tank-Füllstand 123"));
    EXPECT_EQ(edit->text(), u("Tank-Füllstand 1"));
    EXPECT_EQ(writtenTag(*ed, bench), u("Tank-Füllstand 1").toLatin1());
}

// A tag holding bytes of no UTF-8 text ("LS-" E4 85 " 7", shown with a
// replacement character): a letter typed and taken away again leaves the
// text shown, and the write sends the bytes read as the untouched write
// does, not the replacement character's EF BF BD; changed to another text,
// the tag goes out as it shows, and typed back to the text shown, as read.
TEST_F(TagEdit, ATagEditedBackToTheTextShownGoesBackAsRead)
{
    const Family families[] = {
        {"ZV58300", devsim::Model::ZV58300, 7, pvtest::editorOpener<TZV58300Form>(), utf8},
        {"ZK73300", devsim::Model::ZK73300, 3, pvtest::editorOpener<TZK73300Form>(), utf8},
    };
    const QByteArray held = QByteArray("LS-\xE4\x85 7").leftJustified(16, '\0');
    for (const Family &f : families) {
        SCOPED_TRACE(f.what);
        pvtest::EditorLinkBench bench(f.sim);
        std::unique_ptr<TEditorForm> ed = readTag(f, bench, held);
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        QLineEdit *edit = ed->EditMessStelle;
        const QString shown = edit->text();
        ASSERT_TRUE(shown.startsWith(u("LS-\xEF\xBF\xBD"))) << shown.toStdString();
        const QByteArray asRead = writtenTag(*ed, bench);
        ASSERT_TRUE(asRead.startsWith(QByteArray("LS-\xE4\x85 7"))) << asRead.toHex(' ').toStdString();

        edit->setFocus();
        edit->end(false);
        QTest::keyClick(edit, 'x');
        EXPECT_EQ(edit->text(), shown + QStringLiteral("x"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        ASSERT_EQ(edit->text(), shown);
        EXPECT_EQ(writtenTag(*ed, bench), asRead);

        QTest::keyClick(edit, Qt::Key_Backspace);
        const QString changed = edit->text();
        EXPECT_EQ(writtenTag(*ed, bench), f.encode(changed.trimmed()).leftJustified(16, ' '));
        QTest::keyClick(edit, '7');
        ASSERT_EQ(edit->text(), shown);
        EXPECT_EQ(writtenTag(*ed, bench), asRead);
        ed.reset();
    }
}

// A tag longer in UTF-8 than the device holds ("ABCDEFGHIJK" and FF FF FF,
// shown with three replacement characters: 20 bytes), shown by a window that
// sets the edit's text with its signals blocked (the temperature windows) or
// not: the user's change is fitted against the text it was made on. A letter typed after "AB" is refused and
// the tag cut at its end to what the device holds, its head kept; the next
// letter fits, and one Backspace takes that one letter away.
TEST_F(TagEdit, TheEditFitsAChangeAgainstTheTextTheWindowSet)
{
    const Family families[] = {
        {"ZK73300", devsim::Model::ZK73300, 3, pvtest::editorOpener<TZK73300Form>(), utf8},
        {"ZV58300", devsim::Model::ZV58300, 7, pvtest::editorOpener<TZV58300Form>(), utf8},
    };
    const QByteArray held = QByteArray("ABCDEFGHIJK\xff\xff\xff").leftJustified(16, '\0');
    const QString cut = u("ABCDEFGHIJK\xEF\xBF\xBD"); // 14 bytes
    for (const Family &f : families) {
        SCOPED_TRACE(f.what);
        pvtest::EditorLinkBench bench(f.sim);
        std::unique_ptr<TEditorForm> ed = readTag(f, bench, held);
        ASSERT_EQ(PopupForm->state(), TPopupForm::State::Succeeded);
        QLineEdit *edit = ed->EditMessStelle;
        ASSERT_EQ(edit->text(), u("ABCDEFGHIJK\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));

        edit->setFocus();
        edit->setCursorPosition(2);
        QTest::keyClick(edit, 'x');
        EXPECT_EQ(edit->text(), cut);
        EXPECT_EQ(edit->cursorPosition(), 2);
        QTest::keyClick(edit, 'y');
        EXPECT_EQ(edit->text(), u("AByCDEFGHIJK\xEF\xBF\xBD"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), cut);
        EXPECT_EQ(writtenTag(*ed, bench), cut.toUtf8().leftJustified(16, ' '));
        ed.reset();
    }
}
