/*
 * Builds the about dialog as a fixed 417 by 378 pixel window of absolutely placed labels, two
 * read-only text boxes, a check box and a close button. The constructor only creates and places
 * the widgets. FormShow translates the strings of the "about" unit and then sets every text, the
 * picture and the check state. The close button rejects the dialog, and the destructor clears the
 * global AboutForm pointer when it refers to this dialog.
 */
#include "common/ui/aboutform.h"
#include "common/programstate.h"
#include "common/catalogue.h"
#include "common/resourcestring.h"
#include "common/utils.h"
#include "common/ui/namedpicture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pv {

// These strings are registered under the unit "about", the unit that TranslateUnitStrings asks
// translateUnit to replace.
static const ResourceString rseinstellprogrammfuer{"about", "rseinstellprogrammfuer",
                                                   "Einstellprogramm fuer %s-Geraete"};
static const ResourceString rscbstartinfo{"about", "rscbstartinfo", "Diese Info beim Start zeigen"};
static const ResourceString rsverwendungshinweis{"about", "rsverwendungshinweis", "Verwendungshinweis"};
static const ResourceString rsverwendungshinweis1{"about", "rsverwendungshinweis1", "Verwendungshinweis1"};
static const ResourceString rsverwendungshinweis2{"about", "rsverwendungshinweis2", "Verwendungshinweis2"};
static const ResourceString rsverwendungshinweis3{"about", "rsverwendungshinweis3", "Verwendungshinweis3"};
static const ResourceString rsverwendungshinweis4{"about", "rsverwendungshinweis4", "Verwendungshinweis4"};
static const ResourceString rscloseinfo{"about", "rscloseinfo", "Close info"};
static const ResourceString rscopyright{"about", "rscopyright", "Copyright (c) %s. Alle Rechte vorbehalten."};
static const ResourceString rsproduktlinie{"about", "rsproduktlinie",
                                           "Messumformer, Grenzwertschalter, Trennverst\u00e4rker"};
static const ResourceString rssymbole{"about", "rssymbole", "Symbole: eigene Gestaltung"};

namespace {

// The box has no frame, focus or scroll bars, and its base colour is the dialog's button colour,
// so it reads as text on the dialog face; lines beyond its height are cut off rather than scrolled
// to.
QPlainTextEdit *readOnlyText(QWidget *parent, const char *name, const QRect &place)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setGeometry(place);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Base, parent->palette().color(QPalette::Button));
    t->setPalette(pal);
    return t;
}

// The label is only placed here; FormShow sizes it to its text.
QLabel *label(QWidget *parent, const char *name, int left, int top)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    return l;
}

} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setFixedSize(417, 378);
    QPalette face = palette();
    // The window colour is set to the button colour, and autoFillBackground makes the dialog paint
    // it.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(13, 16, 250, 24);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    LabelTitle = label(this, "LabelTitle", 12, 52);
    QFont titleFont = LabelTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(21);
    LabelTitle->setFont(titleFont);
    LabelDescription = label(this, "LabelDescription", 12, 84);
    LabelVersion = label(this, "LabelVersion", 12, 100);
    Label1 = label(this, "Label1", 12, 124);
    QFont boldFont = Label1->font();
    boldFont.setBold(true);
    Label1->setFont(boldFont);

    Memo2 = readOnlyText(this, "Memo2", QRect(8, 144, 382, 78));
    Memo1 = readOnlyText(this, "Memo1", QRect(8, 229, 382, 90));

    CheckBoxStartinfo = new QCheckBox(this);
    CheckBoxStartinfo->setObjectName(QStringLiteral("CheckBoxStartinfo"));
    CheckBoxStartinfo->move(12, 333);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(272, 329, 124, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    Label2 = label(this, "Label2", 12, 360);
    QFont smallFont = Label2->font();
    smallFont.setPixelSize(9);
    Label2->setFont(smallFont);

    setWindowTitle(QStringLiteral("Parvisto"));
}

TAboutForm::~TAboutForm()
{
    if (AboutForm == this)
        AboutForm = nullptr;
}

void TAboutForm::TranslateUnitStrings(const QString &language) { translateUnit(language, "about"); }

void TAboutForm::FormShow()
{
    // Translating first makes every string read below come from the current language.
    TranslateUnitStrings(CurrentLanguage);
    // The geometry is reset before the picture is made, since namedPicture draws it for Image1's
    // size scaled by the device pixel ratio.
    Image1->setGeometry(13, 16, 250, 24);
    Image1->setPixmap(namedPicture(QStringLiteral("IDB_ABOUT"), Image1->size(), devicePixelRatioF()));

    // The translations have no placeholder here; the German default names the
    // maker's devices.
    LabelDescription->setText(format(rseinstellprogrammfuer, "Vorka"));
    Label2->setText(rssymbole);
    Button1->setText(rscloseinfo);

    QStringList legal{format(rscopyright, "Vorka"), QString::fromUtf8(MakerName), rsproduktlinie};
    for (const char *line : MakerContactLines)
        legal << QString::fromUtf8(line);
    Memo1->setPlainText(legal.join(u'\n'));

    // Positions are reset and each label shrinks or grows to its current text; Label1 is sized
    // again once its text is set below.
    LabelTitle->move(12, 52);
    LabelDescription->move(12, 84);
    LabelVersion->move(12, 100);
    for (QLabel *l : {LabelTitle, LabelDescription, LabelVersion, Label1, Label2})
        l->adjustSize();

    Label1->setText(format(rsverwendungshinweis, "Parvisto"));
    Label1->adjustSize();
    Memo2->setPlainText(QStringList{rsverwendungshinweis1, rsverwendungshinweis2, rsverwendungshinweis3,
                                    rsverwendungshinweis4}
                            .join(u'\n'));

    CheckBoxStartinfo->setChecked(ShowStartInfo);
    CheckBoxStartinfo->setText(rscbstartinfo);
    // The check box ends before the close button; a long translation gets a
    // smaller type rather than running under the button.
    QFont checkFont = font();
    CheckBoxStartinfo->setFont(checkFont);
    CheckBoxStartinfo->adjustSize();
    // The limit is 272 - 16 = 256 pixels. The font shrinks half a point at a time and stops at 6.5
    // points even if the text still does not fit, so a 9-point font takes at most five steps.
    while (CheckBoxStartinfo->width() > Button1->x() - 16 && checkFont.pointSizeF() > 6.5) {
        checkFont.setPointSizeF(checkFont.pointSizeF() - 0.5);
        CheckBoxStartinfo->setFont(checkFont);
        CheckBoxStartinfo->adjustSize();
    }
    Label2->adjustSize();
}

} // namespace pv
