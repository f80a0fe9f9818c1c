#pragma once
// The settings pages of the two-channel editors' Notebook1: the input page of
// ports 1 and 2 (analogue input, control input or signal output), the output
// page of ports 3 and 4 (full, constant or switching output) and the ZP6150's
// page of the switching output DO3. Opening a page copies one block of the
// current mode's record into its controls; "OK" stores them through the
// rules of twochannelpages.h and returns to the overview, "Abbrechen" only
// returns. Spin values the user did not edit stay as the record had them.
//
// The window draws the curves in its charts on these pages from the
// controls; the pages emit curveShapeChanged whenever the scaling row or the
// output's clipping and inversion change what the chart shows.

#include "editors/twochannel/twochannelpages.h"

#include <QObject>
#include <array>
#include <set>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace pv {

class TTwoChannelWindow;

// Which spin edits the user changed since a page opened.
class TEditedSpins {
public:
    // The box counts as edited after a user edit; then also runs `also`.
    void watch(QDoubleSpinBox *box, QObject *context, std::function<void()> also = {});
    void forget() { m_edited.clear(); }
    // The value to store: the box's when the user edited it, else none.
    twochannel::TSpinValue value(QDoubleSpinBox *box) const;

private:
    std::set<const QDoubleSpinBox *> m_edited;
};

// The 21 rows of a curve grid (X, Y in percent).
class TCurveGrid {
public:
    static QTableWidget *create(QWidget *parent, const char *name);
    static void show(QTableWidget *grid, const std::array<twochannel::TPercentPoint, 21> &curve);
    // Every cell as a count. A curve the scaling uses (`used`) is taken
    // whole or not at all: the cells that are no number are marked and there
    // is none. One the scaling does not use is taken as it stands, its
    // unreadable cells by the rule for such a curve, so it stops nothing.
    static std::optional<std::array<twochannel::TPercentPoint, 21>> take(QTableWidget *grid, bool used);
};

class TTwoChannelPortPages : public QObject {
    Q_OBJECT
public:
    explicit TTwoChannelPortPages(TTwoChannelWindow &window);

    // Input page.
    QWidget *PageInputSettings;
    QLabel *Label9, *Label10, *Label11, *Label12, *Label52, *Label24;
    QComboBox *ComboBoxInFilter, *ComboBoxInScale;
    QRadioButton *RadioButtonLogic5, *RadioButtonLogic12;
    QCheckBox *CheckBoxInInvers;
    QLabel *Label13, *Label14, *Label15;
    QDoubleSpinBox *FloatSpinEditZero, *FloatSpinEditSpan;
    std::array<QLabel *, 4> LabelInPlus;  // Label16 .. Label19
    std::array<QLabel *, 4> LabelInPower; // Label20 .. Label23
    std::array<QDoubleSpinBox *, 5> FloatSpinEditPoly;
    QTableWidget *StringGridInCurve;
    QLabel *LabelInRefused;
    QPushButton *Button2Ok, *Button1Abbrechen;

    // Output page.
    QWidget *PageOutputSettings;
    QLabel *Label39, *Label38, *Label55, *Label56, *Label41, *Label48, *Label53, *Label26, *Label37;
    QCheckBox *CheckBoxOutInvert, *CheckBoxClipHi, *CheckBoxClipLo;
    QDoubleSpinBox *FloatSpinEditKonstant, *FloatSpinEditClipHi, *FloatSpinEditClipLo;
    QComboBox *ComboBoxOutScale;
    QLabel *Label40, *Label27, *Label28;
    QDoubleSpinBox *FloatSpinEditOutZero, *FloatSpinEditOutSpan;
    std::array<QLabel *, 4> LabelOutPlus;  // Label29 .. Label32
    std::array<QLabel *, 4> LabelOutPower; // Label33 .. Label36
    std::array<QDoubleSpinBox *, 5> FloatSpinEditOutPoly;
    QTableWidget *StringGridOutCurve;
    QLabel *LabelOutRefused;
    QPushButton *Button4Ok, *Button3Abbrechen;

    // The ZP6150's switching output DO3 (nullptr in the ZP36500).
    QWidget *PageDO3Settings = nullptr;
    QLabel *Label57 = nullptr, *Label58 = nullptr, *Label59 = nullptr;
    QCheckBox *CheckBoxMatrixDO3 = nullptr, *CheckBoxDO3Fail = nullptr, *CheckBoxDO3Warn = nullptr,
              *CheckBoxDO3Info = nullptr, *CheckBoxDO3Invert = nullptr;
    QPlainTextEdit *MemoDO3Info = nullptr;
    QPushButton *ButtonDO3Ok = nullptr, *ButtonDO3Abbrechen = nullptr;

    // port: the opening button's Tag (0 or 1).
    void BitBtnPort1Click(int port);
    void BitBtnPort3Click(int port);
    void BitBtnPortDO3Click();
    void Button2OkClick();
    void Button4OkClick();
    void ButtonDO3OkClick();
    void ComboBoxInScaleChange();
    void ComboBoxOutScaleChange();
    void SetCaptions();

signals:
    void curveShapeChanged(bool output);

private:
    void buildInputPage();
    void buildOutputPage();
    void buildDo3Page();
    twochannel::TInputPage inputPage() const;

    TTwoChannelWindow &m_w;
    TEditedSpins m_edited;
};

} // namespace pv
