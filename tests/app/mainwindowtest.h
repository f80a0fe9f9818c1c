#pragma once
// A main window as the program creates it, with its start-up tick stopped,
// German texts whatever the machine's locale, clean settings, the built-in
// device table and scripted dialogs.

#include "common/devicetable.h"
#include "app/ui/coreform.h"
#include "common/ui/dialogs.h"
#include "support/testsupport.h"

#include <QTimer>

#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pvtest::CleanSettings::clear();
        pv::DeviceNames = pv::DefaultDeviceNames;
        pv::setDialogs(&dialogs);
        form = std::make_unique<pv::TCoreForm>(QStringList{QStringLiteral("parvisto")});
        form->Timer1->stop();
        pv::CoreForm = form.get();
        form->Language = QStringLiteral("de");
        form->SetLanguage(form->Language);
        form->SetCaptions();
    }
    void TearDown() override
    {
        form.reset();
        pv::setDialogs(nullptr);
        pv::DeviceNames = pv::DefaultDeviceNames;
        pvtest::CleanSettings::clear();
    }

    pv::ScriptedDialogs dialogs;
    std::unique_ptr<pv::TCoreForm> form;
};
