#pragma once
// The question box: one modal window with a picture, a question and up to
// three buttons. It has no behaviour of its own: the caller sets caption,
// question, the buttons' visibility and captions, the default button, the
// width and the picture every time, shows it with ShowModal and acts on the
// result: 6 yes, 7 no, 2 cancel (also Escape and the close box).

#include <QDialog>

class QLabel;
class QPushButton;

namespace pv {

class TDialogForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;
    static constexpr int ResultCancel = 2;

    explicit TDialogForm(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *ButtonYes = nullptr;
    QPushButton *ButtonNo = nullptr;
    QPushButton *ButtonCancel = nullptr;

    // Loads a picture of the program by name ("IDB_SAVE_BIG", "IDB_SAVEDEV_BIG",
    // "IDB_INFO_BIG"); a missing picture leaves Image1 empty.
    void setPicture(const QString &name);
    // Enter presses this button; the others never take Enter.
    void setDefaultButton(QPushButton *button);
    // Sets the window's width, the height staying.
    void setClientWidth(int width);
    // Shown through the dialog seam; returns 6, 7 or 2.
    int ShowModal();

    void reject() override; // Escape and the close box

protected:
    void showEvent(QShowEvent *event) override;
};

inline TDialogForm *DialogForm = nullptr;

} // namespace pv
