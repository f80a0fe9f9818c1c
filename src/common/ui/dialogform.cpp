/*
 * Builds the question box: a picture, a question label and three buttons whose clicks end the
 * dialog with 6, 7 or 2. Callers fill it and run it through ShowModal, which goes through the
 * dialog seam so tests can answer it. On each show the question label is resized, the visible
 * default button takes focus, and the box is centred on the main window or the screen.
 */
#include "common/ui/dialogform.h"
#include "common/ui/dialogs.h"
#include "common/ui/namedpicture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace pv {

TDialogForm::TDialogForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogForm"));
    setWindowTitle(QStringLiteral("Parvisto"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(387, 143);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(16, 20, 64, 64);
    Image1->setAttribute(Qt::WA_TranslucentBackground);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(96, 17);
    Label1->adjustSize();

    // Each button ends the dialog with its own result code. autoDefault is off so that a focused
    // button does not take Enter; only the button chosen by setDefaultButton does.
    auto button = [this](const char *name, const QString &text, int left, int result) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 104, 75, 25);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    ButtonYes = button("ButtonYes", QStringLiteral("Ja"), 130, ResultYes);
    ButtonNo = button("ButtonNo", QStringLiteral("Nein"), 214, ResultNo);
    ButtonCancel = button("ButtonCancel", QStringLiteral("Abbrechen"), 298, ResultCancel);
    // Yes is the default until the caller picks another.
    setDefaultButton(ButtonYes);
}

void TDialogForm::setPicture(const QString &name)
{
    const QPixmap pm = namedPicture(name, Image1->size(), devicePixelRatioF());
    if (pm.isNull())
        Image1->clear();
    else
        Image1->setPixmap(pm);
}

void TDialogForm::setDefaultButton(QPushButton *button)
{
    // Clearing the other two means a button made default earlier no longer takes Enter; a button
    // that is none of the three leaves no default at all.
    for (QPushButton *b : {ButtonYes, ButtonNo, ButtonCancel})
        b->setDefault(b == button);
}

void TDialogForm::setClientWidth(int width) { resize(width, height()); }

int TDialogForm::ShowModal() { return dialogs().execModal(this); }

// Escape and the close box give 2, the Cancel button's code, rather than QDialog::Rejected (0).
void TDialogForm::reject() { done(ResultCancel); }

void TDialogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Label1->adjustSize(); // the caller may have set the text directly
    for (QPushButton *b : {ButtonYes, ButtonNo, ButtonCancel})
        if (b->isDefault() && !b->isHidden())
            b->setFocus();
    // Centred on the main window (the application's first top-level window
    // carrying that name), else on the screen.
    const QWidget *main = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("CoreForm"))
            main = w;
    // For example, a main window at (100,100) sized 800x600 has its centre at (499,399), and this
    // box's 387x143 rect has its centre at (193,71), so the box moves to (306,328).
    const QRect around = main ? main->frameGeometry()
                              : (screen() ? screen()->availableGeometry() : QRect(0, 0, width(), height()));
    move(around.center() - rect().center());
}

} // namespace pv
