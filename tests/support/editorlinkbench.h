#pragma once
// The editor windows against a simulated device with the link on a manual
// clock: the link window forwards every operation to a bench link whose
// answers come from a devsim::Device, its scripted faults included, as the
// clock moves on. Each request the link writes has the clock moved on from
// the event loop until the link is idle again, so an identification waiting
// on its event loop and a chain running request by request finish in
// milliseconds of real time, without a port and without sleeping.
//
//   EditorLinkBench bench(devsim::Model::ZV58300);   // once the link window exists
//   ed->GetButton->click();                          // identification and chain
//   bench.settle();                                  // the chain's answers
//   PopupForm->Timer1->advance(5500);                // the popup's bound

#include "common/programstate.h"
#include "editors/frame/ui/editorform.h"
#include "device.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "linkbench.h"
#include "support/popupanswer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace pvtest {

class EditorLinkBench {
public:
    explicit EditorLinkBench(devsim::Model model)
        : EditorLinkBench(std::make_unique<devsim::Device>(model))
    {
    }
    // The same for a device the test keeps (a window test's `dev`).
    explicit EditorLinkBench(devsim::Device &device) : dev(device) { attach(); }
    ~EditorLinkBench()
    {
        // A bench made in its place has taken the link window over already.
        if (pv::ModbusForm && &pv::ModbusForm->link() == &bench.link) {
            pv::ModbusForm->SetResponseHandler(nullptr);
            pv::ModbusForm->useLink(nullptr);
        }
    }

    // The port the link window is given: no port at all, the bench answers.
    static QString portName() { return QStringLiteral("/dev/bench"); }

    // Moves the clock on until the link has nothing in flight (bounded).
    void settle(int boundMs = 4000)
    {
        if (m_settling)
            return;
        m_settling = true;
        bench.clock.advanceUntil([this] { return bench.link.RxState == 0; }, boundMs);
        m_settling = false;
    }
    // Lets the transfer run to its end: the answers, then the popup's own
    // bound on its manual timer (bounded).
    void runOut()
    {
        settle();
        for (int i = 0; i < 40 && pv::PopupForm->state() == pv::TPopupForm::State::Running; ++i)
            pv::PopupForm->Timer1->advance(500);
    }
    // Moves the clock on by ms, delivering whatever comes late.
    void pass(int ms) { bench.clock.advance(ms); }
    // The port goes away as a pulled USB adapter does: the link window hears
    // it from its serial port.
    void losePort()
    {
        bench.port.close();
        emit pv::ModbusForm->ModbusComPort().portLost();
    }
    // Called with every request the link writes (function and first
    // register), after the device has taken it.
    std::function<void(int fc, int reg)> onRequest;

    // The requests the device received as function and first register.
    std::vector<std::pair<int, int>> asked() const
    {
        std::vector<std::pair<int, int>> out;
        for (const QByteArray &f : dev.requests())
            out.emplace_back(uint8_t(f[1]), uint8_t(f[2]) << 8 | uint8_t(f[3]));
        return out;
    }
    bool asked(int fc, int reg) const
    {
        for (const auto &[f, r] : asked())
            if (f == fc && r == reg)
                return true;
        return false;
    }

    // A read under the fault: it ends in the popup's failure with the transfer
    // controls back, and what comes late is handed to nobody. The caller then
    // checks that the window's records are unchanged.
    template <class Editor>
    void failRead(Editor &ed, const devsim::FaultRule &rule)
    {
        dev.addFault(rule);
        ed.GetButton->click();
        runOut();
        EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Failed);
        EXPECT_FALSE(ed.ChainRunning());
        EXPECT_TRUE(ed.GetButton->isEnabled());
        pass(8000); // what comes late changes nothing either
        ed.DevTimerTimer();
    }
    // Before a write under the fault: a fresh log and changes still to send.
    void armWrite(const devsim::FaultRule &rule)
    {
        dev.clearFaults();
        dev.addFault(rule);
        dev.clearLog();
        pv::DeviceModified = true;
    }
    // After the write has run out: the popup's failure, no closing command
    // (the device keeps its old settings) and the changes still unsent.
    template <class Editor>
    void expectWriteStoppedShort(const Editor &ed)
    {
        EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Failed);
        EXPECT_FALSE(ed.ChainRunning());
        pass(8000);
        EXPECT_FALSE(asked(6, 8212));
        EXPECT_EQ(dev.reg(8212), 0);
        EXPECT_TRUE(pv::DeviceModified);
    }

    // How a transfer's end is told (the same for every editor, through the
    // editor base and the popup).

    // A read and a write run to their end; then, while the popup's bar still
    // runs, the port goes away or the user presses the popup's button. The
    // popup tells the success the transfer was, offers "Schliessen" from the
    // chain's end on, and never turns to a failure or a cancel.
    void expectEndKeptAfterTheLastAnswer(pv::TEditorForm &ed)
    {
        for (const bool write : {false, true}) {
            for (const bool portLost : {true, false}) {
                SCOPED_TRACE(std::string(write ? "write" : "read") + (portLost ? ", port lost" : ", button pressed"));
                dev.clearLog();
                pv::FileModified = false; // no save question before the read
                if (write) {
                    const PopupAnswer start;
                    ed.PutButton->click();
                } else {
                    ed.GetButton->click();
                }
                settle();
                ASSERT_FALSE(ed.ChainRunning());
                EXPECT_EQ(asked(6, 8212), write);
                EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Succeeded);
                EXPECT_EQ(pv::PopupForm->pictureName(), QStringLiteral("IDB_OKUSB"));
                EXPECT_EQ(pv::PopupForm->Button1->text(), QStringLiteral("Schlie\u00dfen"));
                EXPECT_TRUE(pv::PopupForm->Button1->isEnabled());
                bool failed = false;
                const auto watch = QObject::connect(pv::PopupForm, &pv::TPopupForm::stateChanged,
                                                    [&failed](pv::TPopupForm::State s) {
                                                        failed |= s == pv::TPopupForm::State::Failed;
                                                    });
                if (portLost)
                    losePort();
                else
                    pv::PopupForm->Button1->click();
                pv::PopupForm->Timer1->advance(12000);
                QObject::disconnect(watch);
                EXPECT_FALSE(failed);
                EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Hidden);
                EXPECT_FALSE(pv::PopupForm->cancelled());
                EXPECT_FALSE(pv::PopupForm->Memo1->toPlainText().contains(QStringLiteral("Kommunikationsfehler")));
            }
        }
    }

    // "Abbrechen" (the button, Escape and a close request) pressed while a
    // slow device has yet to answer the request to `middleReg` in the middle
    // of a write: the write runs on to its closing command and the popup tells
    // its success, or, when the device goes silent later on, its failure.
    void expectWriteRunsThroughCancel(pv::TEditorForm &ed, int middleReg)
    {
        for (const bool silentLater : {false, true}) {
            SCOPED_TRACE(silentLater ? "device silent later on" : "device answers");
            dev.clearFaults();
            dev.clearLog();
            dev.setTurnaround(300);
            if (silentLater)
                dev.addFault({.kind = devsim::Fault::Silence, .function = 16, .firstRegister = 5002});
            bool pressed = false;
            onRequest = [&](int fc, int reg) {
                if (fc != 16 || reg != middleReg || pressed)
                    return;
                pressed = true;
                bench.clock.after(100, [] {
                    pv::PopupForm->Button1->click();
                    QTest::keyClick(pv::PopupForm, Qt::Key_Escape);
                    pv::PopupForm->close();
                });
            };
            {
                const PopupAnswer start;
                ed.PutButton->click();
            }
            settle();
            onRequest = nullptr;
            dev.setTurnaround(0);
            ASSERT_TRUE(pressed);
            EXPECT_FALSE(pv::PopupForm->cancelled());
            if (silentLater) {
                runOut();
                EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Failed);
                EXPECT_TRUE(pv::PopupForm->Memo1->toPlainText().endsWith(QStringLiteral("Kommunikationsfehler!")));
                EXPECT_FALSE(asked(6, 8212));
            } else {
                EXPECT_FALSE(ed.ChainRunning());
                EXPECT_TRUE(asked(6, 8212));
                EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Succeeded);
                EXPECT_EQ(pv::PopupForm->pictureName(), QStringLiteral("IDB_OKUSB"));
            }
            EXPECT_FALSE(ed.ChainRunning());
            pv::PopupForm->hide();
        }
        dev.clearFaults();
    }

    // "Abbrechen" while the write's identification waits for a silent device
    // ends the identification at once: a read clicked right after the popup
    // shows the cancel identifies the device and runs to its end.
    void expectReadRightAfterCancelledIdentification(pv::TEditorForm &ed)
    {
        dev.clearFaults();
        dev.clearLog();
        dev.addFault({.kind = devsim::Fault::Silence, .function = 3, .firstRegister = 3028});
        bool pressed = false;
        onRequest = [&](int fc, int reg) {
            if (fc != 3 || reg != 3028 || pressed)
                return;
            pressed = true;
            bench.clock.after(100, [] { pv::PopupForm->Button1->click(); });
        };
        QEventLoop readStarted;
        bool readClicked = false;
        const auto watch = QObject::connect(pv::PopupForm, &pv::TPopupForm::stateChanged, &m_context,
                                            [&](pv::TPopupForm::State s) {
                                                if (s != pv::TPopupForm::State::Cancelled || readClicked)
                                                    return;
                                                dev.clearFaults(); // the device answers again
                                                QTimer::singleShot(20, &m_context, [&] {
                                                    readClicked = true;
                                                    ed.GetButton->click();
                                                    readStarted.quit();
                                                });
                                            });
        {
            const PopupAnswer start;
            ed.PutButton->click();
        }
        if (!readClicked) {
            QTimer::singleShot(3000, &readStarted, &QEventLoop::quit);
            readStarted.exec();
        }
        QObject::disconnect(watch);
        onRequest = nullptr;
        ASSERT_TRUE(pressed);
        ASSERT_TRUE(readClicked);
        settle();
        EXPECT_TRUE(asked(3, 3002)); // the read's chain went out
        EXPECT_FALSE(ed.ChainRunning());
        EXPECT_EQ(pv::PopupForm->state(), pv::TPopupForm::State::Succeeded);
        EXPECT_FALSE(asked(16, 5150)); // the cancelled write sent nothing
        pv::PopupForm->hide();
    }

private:
    explicit EditorLinkBench(std::unique_ptr<devsim::Device> own) : m_own(std::move(own)), dev(*m_own) { attach(); }
    void attach()
    {
        bench.answerInChunks([this](const QByteArray &r) { return dev.respond(r); });
        auto answer = bench.port.onWrite;
        bench.port.onWrite = [this, answer](const QByteArray &request) {
            answer(request);
            if (onRequest && request.size() >= 4)
                onRequest(uint8_t(request[1]), uint8_t(request[2]) << 8 | uint8_t(request[3]));
            if (!m_posted) {
                m_posted = true;
                QTimer::singleShot(0, &m_context, [this] {
                    m_posted = false;
                    settle();
                });
            }
        };
        pv::ModbusForm->PortName = portName();
        pv::ModbusForm->useLink(&bench.link);
    }

    std::unique_ptr<devsim::Device> m_own; // before dev, which may name it

public:
    devsim::Device &dev;
    devsim::LinkBench bench;

private:
    QObject m_context;
    bool m_posted = false;
    bool m_settling = false;
};

// The link's faults that every editor family must end in a reported failure
// that changes nothing, each on the requests of function fc to register reg:
// an answer later than the link waits with its repeats, a spoilt CRC on every
// repeat, and an answer cut by a pause so long that its rest comes only after
// the link has given up (a short pause lets the repeats join into a whole,
// correct answer).
struct LinkFaultCase {
    const char *what;
    devsim::FaultRule rule;
};
inline std::vector<LinkFaultCase> linkFaultCases(uint8_t fc, uint16_t reg)
{
    std::vector<LinkFaultCase> cases{
        {"late", {.kind = devsim::Fault::Late, .ms = 3500}},
        {"bad CRC", {.kind = devsim::Fault::BadCrc}},
        {"split by a long pause", {.kind = devsim::Fault::SplitByPause, .ms = 3500, .at = 5}},
    };
    for (LinkFaultCase &c : cases) {
        c.rule.function = fc;
        c.rule.firstRegister = reg;
    }
    return cases;
}

} // namespace pvtest
