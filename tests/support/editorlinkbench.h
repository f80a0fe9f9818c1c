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

#include "app/programstate.h"
#include "device.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "linkbench.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <vector>

namespace pvtest {

class EditorLinkBench {
public:
    explicit EditorLinkBench(devsim::Model model) : dev(model)
    {
        bench.answerInChunks([this](const QByteArray &r) { return dev.respond(r); });
        auto answer = bench.port.onWrite;
        bench.port.onWrite = [this, answer](const QByteArray &request) {
            answer(request);
            if (!m_posted) {
                m_posted = true;
                QTimer::singleShot(0, &m_context, [this] {
                    m_posted = false;
                    settle();
                });
            }
        };
        pv::ModbusForm->PortName = QStringLiteral("/dev/bench");
        pv::ModbusForm->useLink(&bench.link);
    }
    ~EditorLinkBench()
    {
        if (pv::ModbusForm) {
            pv::ModbusForm->SetResponseHandler(nullptr);
            pv::ModbusForm->useLink(nullptr);
        }
    }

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

    devsim::Device dev;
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
