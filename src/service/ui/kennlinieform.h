#pragma once
// The characteristic-curve window of the ZK73100: up to 21 points of input
// (Ohm or mV) against a whole-numbered output, shown in a grid and a chart,
// with example curves. It does not talk to the device: OK checks the curve and
// writes it into DeviceData, Cancel leaves DeviceData as it was.

#include "service/kennlinie.h"
#include "editors/temperature/ui/zk73100form.h"

#include <QDialog>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class QTableWidget;

namespace pv {

class RadioGroup;

class TKennlinieForm : public QDialog {
    Q_OBJECT
public:
    explicit TKennlinieForm(QWidget *parent = nullptr);
    ~TKennlinieForm() override;

    TZK73100Form *Editor = nullptr; // position and unit conversions
    bool KeepOpen = false;

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1;
    RadioGroup *RadioGroup1, *RadioGroup2;
    QChartView *Chart1;
    QLineSeries *KennlinieSeries;
    QTableWidget *StringGrid1;
    QPushButton *ButtonOk, *ButtonCancel;
    QComboBox *ComboBoxExamples;

    void FormShow();
    bool FormCloseQuery();
    void ButtonOkClick();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void StringGrid1ValidateEntry(int row, int column);
    void ComboBoxExamplesChange();
    void ApplyLanguage();
    void SetCaptions();
    void CurveToGrid();
    void DrawCurve();
    int32_t OutputToDisplay(int32_t v) const;
    int32_t OutputFromDisplay(int32_t v) const;

    // The point rows of the grid (row 1..21) and back.
    curve::Rows GridRows() const;
    void SetGridRows(const curve::Rows &rows);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    curve::UnitConversion units() const;
    void setColumnTitles();

    bool m_filling = false;
    curve::Rows m_shown{}; // what the grid held after its last check, for a refused entry
};

inline TKennlinieForm *KennlinieForm = nullptr;

// Opens the window for the ZK73100 editor (the editor's characteristic hook).
void OpenKennlinieFor(TZK73100Form *editor);

} // namespace pv
