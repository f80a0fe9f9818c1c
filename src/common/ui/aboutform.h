#pragma once
// The about box: program name, version, what the program is for, four usage
// notes, the maker's legal notice and address, and whether the box shows at
// start. The main window fills title, version and caption and shows it modally
// (TCoreForm::MHilfeAboutClick).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pv {

// The maker's address block (the same in every language), under the line
// naming what the maker builds, which the catalogues translate. The maker is
// fictional, so the block names no telephone number that someone could really
// have and no street address, and its addresses lie in the reserved
// ".example" domain.
inline constexpr const char *MakerName = "Vorka Messtechnik GmbH";
inline constexpr const char *MakerContactLines[2] = {
    "Web: www.vorka.example",
    "E-Mail: info@vorka.example",
};

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);
    ~TAboutForm() override;

    QLabel *Image1;
    QLabel *LabelTitle;
    QLabel *LabelDescription;
    QLabel *LabelVersion;
    QLabel *Label1;
    QPlainTextEdit *Memo2;
    QPlainTextEdit *Memo1;
    QCheckBox *CheckBoxStartinfo;
    QPushButton *Button1;
    QLabel *Label2;

    // Prepares the texts, the picture and the check box for one showing. Run
    // once before each showing, not at every activation: switching to another
    // program and back must not undo what the user ticked.
    void FormShow();
    void TranslateUnitStrings(const QString &language);
};

// The about box while the program runs (nullptr when not created).
inline TAboutForm *AboutForm = nullptr;

} // namespace pv
