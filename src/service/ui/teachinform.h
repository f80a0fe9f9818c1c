#pragma once
// The teach-in window of the ZK73100: the device follows its input with a drag
// pointer; the window shows the live value and the pointer and, on "Speichern",
// has the device store the pointer as its range and copies it into DeviceData.
// Created per use by the ZK73100 editor, shown modally and freed.

#include "link/modbuslink.h"
#include "editors/temperature/ui/zk73100form.h"
#include "service/teachin.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;
class QFrame;

namespace pv {


class TTeachInForm : public QDialog {
    Q_OBJECT
public:
    explicit TTeachInForm(QWidget *parent = nullptr);
    ~TTeachInForm() override;

    // --- set by the opener ---
    uint8_t ExpectedType = 0;
    uint8_t ExpectedVariant = 0;
    int ExpectedOem = 0;
    QString HelpFolder;
    TZK73100Form *Editor = nullptr; // position and teach-in button

    // --- state ---
    float PointerMin = 0.0f;
    float PointerMax = 0.0f;
    bool EndOnClose = true;

    // TeachTimer's tags.
    enum { TagStart = 101, TagPoll = 102, TagWait = 103 };
    QTimer *TeachTimer;
    int TeachTimerTag = 0;

    QLabel *Label5, *Label1, *Label2, *Label3, *Label4;
    QLabel *Panel3, *Panel1, *Panel2;
    QPushButton *BitBtn1, *Button1, *Button2;
    QFrame *Bevel2;

    void FormShow();
    void FormHide();
    bool FormCloseQuery();
    void TeachTimerTimer();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void DeviceResponse(const uint8_t *buf, int flags, int count);
    void ApplyLanguage();
    void SetCaptions();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void send(int step, const ModbusRequest &request);
    void installHandler();
    void waitIdle();
    void refuse(const QString &text);
    void showPointer(const teach::DragPointer &p);

    ModbusRequest m_sent;
    bool m_inStart = false;
    int m_closeRequest = -1;
};

inline TTeachInForm *TeachInForm = nullptr;

// Opens the window for the ZK73100 editor (the editor's teach-in hook).
void OpenTeachInFor(TZK73100Form *editor);

} // namespace pv
