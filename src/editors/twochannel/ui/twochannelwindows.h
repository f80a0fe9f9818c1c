#pragma once
// The ZP36500 and ZP6150 editor windows: the function-mode overview (page 0
// of Notebook1) with its four ports and the computing block, and the wiring
// view of the device beside it. Both models share it; a model differs in its
// unit's texts and the pictures of its wiring view.

#include "editors/twochannel/ui/twochanneleditorform.h"

#include <map>

class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pv {

class ResourceString;
class TTwoChannelComputePage;
class TTwoChannelCustomPage;
class TTwoChannelPortPages;

// The texts of the overview in one model's unit.
struct TTwoChannelOverviewTexts {
    const ResourceString &Betriebsart, &DatensatzName, &Eingang, &Ausgang, &Steuereingang, &Meldeausgang,
        &OpenCollector, &Schaltausgang, &Umschaltpunkt, &Grenzwert, &Memory, &AutoHand, &Einstellungen;
    const ResourceString *ResetEingang; // the ZP6150's drag pointer only
};

class TTwoChannelWindow : public TTwoChannelEditorForm {
    Q_OBJECT
public:
    TTwoChannelWindow(twochannel::TwoChannelModel model, const TTwoChannelOverviewTexts &texts,
                      QWidget *parent = nullptr);

    QLabel *Label1;  // the model's title
    QWidget *PageOverview;
    QWidget *PageCustom;
    QLabel *Label8;  // "Betriebsart"
    QComboBox *ComboBoxBetriebsart;
    QLabel *Label54; // "Datensatzname"
    QLineEdit *DatasetNameEdit;
    QLabel *Label2, *Label3, *Label4, *Label7; // the port captions
    // The port's number beside its caption, and beside its terminals in the
    // wiring view (ZP36500 only: the ZP6150's terminals are not numbered so).
    QLabel *ImagePort1_, *ImagePort2_, *ImagePort3_, *ImagePort4_;
    QLabel *ImagePort1, *ImagePort2, *ImagePort3, *ImagePort4;
    QComboBox *ComboBoxPort1, *ComboBoxPort2, *ComboBoxPort2OC, *ComboBoxPort3, *ComboBoxPort4;
    QPushButton *BitBtnPort1, *BitBtnPort2, *BitBtnPort3, *BitBtnPort4, *BitBtnCALC;
    QLabel *LabelCALC;
    QLabel *CALCImage;      // the overlay of the computing block
    QLabel *ImageTRENNmain; // the line between the two channels
    QLabel *LabelDEVICE;
    std::map<QString, QLabel *> WiringImages; // the wiring view by object name
    QLabel *ImageCustom;
    QPlainTextEdit *MemoCustom;
    // The ZP36500's DIP display under the wiring view; none in the ZP6150.
    QLabel *ImageDipS1 = nullptr;
    QPlainTextEdit *PCMemo = nullptr;
    // The charts of the input and output pages.
    QChartView *ChartIN = nullptr;
    QChartView *ChartOUT = nullptr;
    QLabel *Label5 = nullptr;              // the ZP6150's switching output DO3
    QPushButton *BitBtnPortDO3 = nullptr;
    TTwoChannelPortPages *PortPages;       // pages 1, 2 and the ZP6150's 5
    TTwoChannelComputePage *ComputePage;   // page 3
    TTwoChannelCustomPage *CustomPage;     // the rows of page 4

    void SetCaptions() override;
    void RecordToControls() override;
    void RefreshAll() override { UpdateDipDisplay(); }
    // The switch position of the current settings, or the note that only the
    // PC can hold them (ZP36500); also what the settings pages' "OK" calls.
    void UpdateDipDisplay();
    // Redraws the chart of the open page (the input page's when it is open,
    // else the output page's) from the page's controls.
    void RefreshCurveChart();
    // Ctrl+P: the configuration report on the printer the user picks.
    void MenuItem8Click() override;
    void AfterFileLoad() override;
    // Opening and saving start on the overview (the customer page in the
    // customer mode): an edit of a settings page not taken by its "OK" is
    // dropped, so that the window shows what the file holds.
    void ShowFilePage() override;
    void ComboBoxBetriebsartChange() override;
    void ShowConnectionPicture() override;
    // sender: a port list stores its range code (the control-input and
    // signal-output list stores nothing); anything else only redraws.
    void ComboBoxPort1Change(QObject *sender);
    void ComboBoxPort3Change(QObject *sender);
    void DatasetNameEditChange();
    void SetPortCaptions(int port1Kind, int port2Kind, int port3Kind, int port4Kind, int labelKind);
    // The port captions, lists and rows and the computing block's label of the
    // current record's function mode (SetPortCaptions with its kinds).
    void ShowModePorts();
    // Back to the overview; a settings page's edits not stored are dropped.
    void Button1AbbrechenClick();
    // A settings page has stored its block: the views of the record follow,
    // then the overview.
    void PageStored();

private:
    void buildOverview();
    void buildWiringView();
    void buildDipDisplay();
    // The charts on the input and output pages.
    void buildCurveCharts();
    void showPicture(QLabel *image, const QString &name);
    const TTwoChannelOverviewTexts &m_tx;
};

class TZP36500Form : public TTwoChannelWindow {
    Q_OBJECT
public:
    explicit TZP36500Form(QWidget *parent = nullptr);
};

class TZP6150Form : public TTwoChannelWindow {
    Q_OBJECT
public:
    explicit TZP6150Form(QWidget *parent = nullptr);
};

inline TZP36500Form *ZP36500Form = nullptr;
inline TZP6150Form *ZP6150Form = nullptr;

} // namespace pv
