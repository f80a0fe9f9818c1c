#pragma once
// A stand-in for the main window, for tests of the windows below it: the state
// and services of TCoreShell without the device list, menus and settings of
// the real main window. Its identification runs the real chain on the link
// and waits for it as the main window does, bounded the same way.

#include "common/programstate.h"
#include "common/ui/coreshell.h"
#include "link/ui/modbusform.h"

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pvtest {

class TestShell : public pv::TCoreShell {
public:
    QWidget *shellWindow() override { return &window; }

    bool DetectDevice() override
    {
        pv::LinkStep = 0;
        pv::LoadState = 0;
        QTimer bound; // as long as the main window waits
        bound.setSingleShot(true);
        const bool success = pv::ModbusForm && pv::ModbusForm->IdentifyAndWait([&](std::function<void()> end) {
            m_end = std::move(end);
            if (!m_end)
                return;
            QObject::connect(&bound, &QTimer::timeout, [this] { CancelIdentification(); });
            bound.start(kIdentifyTimeoutMs);
        });
        pv::LinkStep = 0;
        pv::ComConfirmed = success;
        ++identifications;
        return success;
    }
    void CancelIdentification() override
    {
        if (m_end)
            m_end();
    }
    void UpdateRecentFiles() override { ++recentFileUpdates; }
    void MSpracheClick(QObject *sender) override
    {
        const int tag = sender ? sender->property("Tag").toInt() : 0;
        Language = tag == 2 ? QStringLiteral("fr") : tag > 0 ? QStringLiteral("en") : QStringLiteral("de");
    }
    void MHilfeThemenClick(QObject * = nullptr) override { ++helpRequests; }
    void MZurWebsiteClick(QObject * = nullptr) override { ++webSiteRequests; }
    void MHilfeAboutClick(QObject * = nullptr) override { ++aboutRequests; }

    static constexpr int kIdentifyTimeoutMs = 3000;

    QWidget window;
    int identifications = 0;
    int recentFileUpdates = 0;
    int helpRequests = 0;
    int webSiteRequests = 0;
    int aboutRequests = 0;

private:
    std::function<void()> m_end;
};

} // namespace pvtest
