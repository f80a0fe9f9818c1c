#pragma once
// The ZV 58700 row is not listed in the device table unless the settings name
// it; a test lists it as the settings would, and puts the row back after.

#include "common/devicetable.h"

namespace pvtest {

class ListedZV58700 {
public:
    static constexpr int Row = 9;
    ListedZV58700() : m_saved(pv::DeviceNames[Row])
    {
        pv::OverrideDeviceRow(Row, QStringLiteral("ZV 58700|Spannungswächter|Voltage Measuring Contactor|"
                                                  "Contacteur de mesure de tension"));
    }
    ~ListedZV58700() { pv::DeviceNames[Row] = m_saved; }
    ListedZV58700(const ListedZV58700 &) = delete;
    ListedZV58700 &operator=(const ListedZV58700 &) = delete;

private:
    pv::TDeviceNames m_saved;
};

} // namespace pvtest
