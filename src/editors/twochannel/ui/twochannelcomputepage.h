#pragma once
// The computing block's page of the two-channel editors (page 3 of
// Notebook1): the limits of port 1 in the limit-value modes, the switch-over
// point and dead zone of the split-range modes, the manual value of
// Auto/Hand. "OK" stores through storeCalcPage (twochannelpages.h); a spin
// value the user did not edit stays as the record had it.

#include "editors/twochannel/ui/twochannelportpages.h"

namespace pv {

class TTwoChannelComputePage : public QObject {
    Q_OBJECT
public:
    explicit TTwoChannelComputePage(TTwoChannelWindow &window);

    QWidget *PageCalcSettings;
    QLabel *Label25, *Label6, *Label42, *Label43, *Label44, *Label45, *Label46, *Label47, *Label49, *Label50;
    QLabel *Label51 = nullptr; // ZP36500 only, as CheckBoxAlarm
    QDoubleSpinBox *FloatSpinEditGwHi, *FloatSpinEditGwLo, *FloatSpinEditHystHi, *FloatSpinEditHystLo;
    QRadioButton *RadioButtonAusserhalb, *RadioButtonInnerhalb;
    QCheckBox *CheckBoxAlarm = nullptr;
    QPushButton *Button5Ok, *Button6Abbrechen;

    void BitBtnCALCClick();
    void Button5OkClick();
    void SetCaptions();

private:
    TTwoChannelWindow &m_w;
    TEditedSpins m_edited;
};

} // namespace pv
