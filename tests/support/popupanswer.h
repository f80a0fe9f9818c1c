#pragma once
// Answers the transfer popup as a user does: once it stands waiting for
// "Starten", never before. A press that comes earlier (a zero-time timer
// fired in an event loop of the identification, or before the popup is
// shown) finds nothing to start and is lost, and the editor's wait runs on.
// Armed before the action that shows the popup; it looks every few
// milliseconds while the test's event loops run, and gives up (failing the
// test) after its bound.
//
//   pvtest::PopupAnswer start;              // "Starten" once it waits
//   ed->PutButton->click();
//   pvtest::PopupAnswer cancel(pvtest::PopupAnswer::Cancel);
//   pvtest::PopupAnswer pick([] { PopupForm->ComboBox1->setCurrentIndex(2); });

#include "link/ui/popupform.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace pvtest {

class PopupAnswer {
public:
    enum Press { Start, Cancel, Nothing };

    // `before` runs first, once the popup waits (a choice in its list, a key
    // press, closing the editor); then `press` is clicked.
    explicit PopupAnswer(Press press = Start, std::function<void()> before = {}, pv::TPopupForm *popup = nullptr,
                         int boundMs = 10000)
        : m_press(press), m_before(std::move(before)), m_popup(popup), m_boundMs(boundMs)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
        m_poll.start(2);
        m_clock.start();
    }
    explicit PopupAnswer(std::function<void()> before, Press press = Start)
        : PopupAnswer(press, std::move(before))
    {
    }
    ~PopupAnswer() { m_poll.stop(); }
    PopupAnswer(const PopupAnswer &) = delete;
    PopupAnswer &operator=(const PopupAnswer &) = delete;

    bool answered() const { return m_answered; }

private:
    pv::TPopupForm *popup() const { return m_popup ? m_popup : pv::PopupForm; }
    void look()
    {
        pv::TPopupForm *p = popup();
        if (p && p->isVisible() && p->state() == pv::TPopupForm::State::Waiting) {
            m_poll.stop();
            m_answered = true;
            if (m_before)
                m_before();
            if (m_press == Start)
                p->Button2->click();
            else if (m_press == Cancel)
                p->Button1->click();
            return;
        }
        if (m_clock.elapsed() > m_boundMs) {
            m_poll.stop();
            ADD_FAILURE() << "the popup never waited for \"Starten\"";
        }
    }

    Press m_press;
    std::function<void()> m_before;
    pv::TPopupForm *m_popup;
    int m_boundMs;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_answered = false;
};

} // namespace pvtest
