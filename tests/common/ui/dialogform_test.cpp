/*
 * Uses TDialogForm as a three-button question and as a one-button information box. ShowModal runs
 * through a ScriptedDialogs seam, whose answerModal callback shows the dialog, answers it as a
 * user would, and returns the dialog's result. The tests cover the result of each way of
 * answering, the default button that Enter presses, reuse of one box with other buttons, the box's
 * width and label layout, and pictures chosen by name.
 */
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "support/testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using pv::TDialogForm;

namespace {

// Fills the box as a caller does for its three-button question.
void askToSave(TDialogForm &box, QPushButton *defaultButton)
{
    box.setWindowTitle(QStringLiteral("Parvisto"));
    box.Label1->setText(QStringLiteral("Moechten Sie Ihre Daten speichern?"));
    for (QPushButton *b : {box.ButtonYes, box.ButtonNo, box.ButtonCancel})
        b->setVisible(true);
    box.ButtonYes->setText(QStringLiteral("Ja"));
    box.ButtonNo->setText(QStringLiteral("Nein"));
    box.ButtonCancel->setText(QStringLiteral("Abbrechen"));
    // This sets the default button, which Enter presses wherever the focus is.
    box.setDefaultButton(defaultButton);
    // Sets the client width to 390.
    box.setClientWidth(390);
    box.setPicture(QStringLiteral("IDB_SAVE_BIG"));
}

} // namespace

TEST(QuestionBox, EachWayOfAnsweringGivesItsResult)
{
    struct Case {
        const char *how;
        std::function<void(TDialogForm &)> answer;
        // The expected result: Yes gives 6, No gives 7, and Cancel, Escape and closing give 2.
        int result;
    } cases[] = {
        {"Ja", [](TDialogForm &b) { QTest::mouseClick(b.ButtonYes, Qt::LeftButton); }, 6},
        {"Nein", [](TDialogForm &b) { QTest::mouseClick(b.ButtonNo, Qt::LeftButton); }, 7},
        {"Abbrechen", [](TDialogForm &b) { QTest::mouseClick(b.ButtonCancel, Qt::LeftButton); }, 2},
        {"Escape", [](TDialogForm &b) { QTest::keyClick(&b, Qt::Key_Escape); }, 2},
        {"close box", [](TDialogForm &b) { b.close(); }, 2},
        {"Enter on the default Ja", [](TDialogForm &b) { QTest::keyClick(&b, Qt::Key_Return); }, 6},
        {"Enter while Nein has the focus", [](TDialogForm &b) {
             // Focus on Nein still makes Enter press the default Ja, so the result is 6.
             b.ButtonNo->setFocus();
             QTest::keyClick(b.ButtonNo, Qt::Key_Return);
         }, 6},
    };
    for (const Case &c : cases) {
        TDialogForm box;
        askToSave(box, box.ButtonYes);
        pv::ScriptedDialogs dialogs;
        // The callback runs inside ShowModal. Its return value becomes ShowModal's result.
        dialogs.answerModal([&](QDialog *d) {
            d->show();
            c.answer(box);
            return d->result();
        });
        EXPECT_EQ(box.ShowModal(), c.result) << c.how;
        // Each ShowModal is recorded by the seam, and the record's text is "DialogForm".
        EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("DialogForm"));
    }
}

TEST(QuestionBox, EnterPressesTheButtonTheCallerMadeDefault)
{
    TDialogForm box;
    askToSave(box, box.ButtonNo); // as the simulation window asks
    pv::ScriptedDialogs dialogs;
    dialogs.answerModal([&](QDialog *d) {
        d->show();
        // The keypad Enter key presses the default as well, which here is Nein, giving 7.
        QTest::keyClick(d, Qt::Key_Enter);
        return d->result();
    });
    EXPECT_EQ(box.ShowModal(), 7);
}

TEST(QuestionBox, InformationBoxThenQuestionAgainWithAllButtons)
{
    TDialogForm box;
    // The single-button information box.
    box.Label1->setText(QStringLiteral("DIP-Schalter sind nicht alle auf OFF"));
    box.ButtonYes->setText(QStringLiteral("OK"));
    box.ButtonNo->setVisible(false);
    box.ButtonCancel->setVisible(false);
    box.setDefaultButton(box.ButtonYes);
    box.setClientWidth(420);
    box.setPicture(QStringLiteral("IDB_INFO_BIG"));
    pv::ScriptedDialogs dialogs;
    dialogs.answerModal([&](QDialog *d) {
        d->show();
        // The dialog's width equals the client width set above, 420.
        EXPECT_EQ(d->width(), 420);
        EXPECT_TRUE(box.ButtonNo->isHidden());
        // The label grows with its text, from its place at 96, 17.
        EXPECT_EQ(box.Label1->pos(), QPoint(96, 17));
        EXPECT_GE(box.Label1->width(), box.Label1->fontMetrics().horizontalAdvance(box.Label1->text()));
        QTest::keyClick(d, Qt::Key_Return);
        return d->result();
    });
    // OK is the Yes button, so it gives the same 6.
    EXPECT_EQ(box.ShowModal(), 6);

    // The box is reused. askToSave makes the hidden buttons visible again and sets their texts
    // anew.
    askToSave(box, box.ButtonYes);
    dialogs.answerModal([&](QDialog *d) {
        d->show();
        EXPECT_FALSE(box.ButtonNo->isHidden());
        EXPECT_FALSE(box.ButtonCancel->isHidden());
        EXPECT_EQ(box.ButtonYes->text(), QStringLiteral("Ja"));
        QTest::mouseClick(box.ButtonNo, Qt::LeftButton);
        return d->result();
    });
    EXPECT_EQ(box.ShowModal(), 7);
}

TEST(QuestionBox, PicturesByNameAndAMissingOne)
{
    TDialogForm box;
    for (const char *name : {"IDB_SAVE_BIG", "IDB_SAVEDEV_BIG", "IDB_INFO_BIG"}) {
        box.setPicture(QString::fromLatin1(name));
        EXPECT_FALSE(box.Image1->pixmap().isNull()) << name;
    }
    // An unknown name gives an empty pixmap, and no error.
    box.setPicture(QStringLiteral("IDB_NOT_THERE"));
    EXPECT_TRUE(box.Image1->pixmap().isNull());
    // The picture's place and the buttons' place stay fixed even without a picture.
    EXPECT_EQ(box.Image1->geometry(), QRect(16, 20, 64, 64));
    EXPECT_EQ(box.ButtonCancel->geometry(), QRect(298, 104, 75, 25));
}
