#include "link/ui/popupform.h"
#include "common/ui/coreshell.h"
#include "common/catalogue.h"
#include "common/resourcestring.h"
#include "common/utils.h"
#include "common/ui/namedpicture.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace pv {

static const ResourceString rsabbrechen{"popup", "rsabbrechen", "Abbrechen"};
static const ResourceString rsschliessen{"popup", "rsschliessen", "Schliessen"};
static const ResourceString rsstarten{"popup", "rsstarten", "starten"};
static const ResourceString rskommunikationsfehler{"popup", "rskommunikationsfehler",
                                                   "Kommunikationsfehler!"};
static const ResourceString rssondergeraetewerden{"popup", "rssondergeraetewerden",
                                                  "Sondergeraete werden nicht unterstuetzt"};
static const ResourceString rsunbekanntesgeraet{
    "popup", "rsunbekanntesgeraet", "unbekanntes Geraet!%s%sBitte pruefen Sie auf Programm-Updates."};

static const ResourceString rseinstellungnichtzul{
    "popup", "rseinstellungnichtzul", "Einstellung nicht zulaessig, nichts wurde gesendet: %s"};

namespace {

const QColor kBarColour(0, 168, 151);
constexpr int kTickMs = 500;
constexpr int kOkShownMs = 1000;
constexpr int kCancelShownMs = 100;

// The designed places. The memo's room holds five lines beside the picture;
// longer texts make it, and the popup under it, taller.
constexpr QSize kClientSize(320, 166);
constexpr QRect kMemoRoom(104, 4, 212, 100);
constexpr QRect kListPlace(106, 72, 150, 24);
constexpr QRect kBarPlace(22, 106, 276, 16);
constexpr QRect kStartPlace(118, 132, 94, 26);
constexpr QRect kClosePlace(218, 132, 94, 26);
constexpr int kListGap = 2; // between the list and the lines above and below it

} // namespace

// --- PopupTimer ---

PopupTimer::PopupTimer(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &PopupTimer::strike);
}

void PopupTimer::start()
{
    m_active = true;
    m_elapsed = 0;
    if (!m_manual)
        m_timer->start(m_interval);
}

void PopupTimer::stop()
{
    m_active = false;
    m_elapsed = 0;
    m_timer->stop();
}

void PopupTimer::setInterval(int ms)
{
    m_interval = qMax(1, ms);
    m_timer->setInterval(m_interval);
    if (m_active)
        start();
}

void PopupTimer::setManual(bool manual)
{
    m_manual = manual;
    m_elapsed = 0;
    if (manual)
        m_timer->stop();
    else if (m_active)
        m_timer->start(m_interval);
}

int PopupTimer::advance(int ms)
{
    int strikes = 0;
    while (m_active && ms >= m_interval - m_elapsed) {
        ms -= m_interval - m_elapsed;
        m_elapsed = 0;
        ++strikes;
        strike();
    }
    if (m_active)
        m_elapsed += ms;
    return strikes;
}

void PopupTimer::strike() { emit timeout(); }

// --- TPopupForm ---

TPopupForm::TPopupForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PopupForm"));
    setWindowTitle(QStringLiteral("Parvisto"));
    setFixedSize(kClientSize);
    // Editors are shown modally; the popup must take clicks while one waits on it.
    setWindowModality(Qt::ApplicationModal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 90, 90);
    Image1->setAlignment(Qt::AlignCenter);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(kMemoRoom);
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->document()->setDocumentMargin(0); // five lines fit beside the picture

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(kListPlace);
    ComboBox1->hide();
    // The editors show and hide the list themselves: the lines make room for it.
    ComboBox1->installEventFilter(this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(kBarPlace);
    ProgressBar1->setRange(0, BarMaximum);
    ProgressBar1->setTextVisible(false);
    connect(ProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { m_position = v; });

    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(kStartPlace);
    Button2->setAutoDefault(false);
    Button2->hide();
    connect(Button2, &QPushButton::clicked, this, &TPopupForm::Button2Click);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kClosePlace);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TPopupForm::Button1Click);

    Timer1 = new PopupTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &PopupTimer::timeout, this, &TPopupForm::Timer1Timer);

    m_stopChain = stopTransferChain;
    SetCaptions();
    arrangeLines();
}

TPopupForm::~TPopupForm()
{
    if (PopupForm == this)
        PopupForm = nullptr;
}

void TPopupForm::setBarPosition(int position)
{
    m_position = qBound(0, position, BarMaximum);
    ProgressBar1->setValue(m_position);
}

void TPopupForm::setStatusSource(QObject *owner, std::function<int()> status)
{
    m_statusOwner = owner;
    m_status = std::move(status);
}

int TPopupForm::failureStatus() const
{
    if (!m_statusOwner || !m_status)
        return 1;
    return m_status();
}

QString TPopupForm::failureText(int status)
{
    QString text;
    if (status == 1)
        text = rskommunikationsfehler;
    else if (status == 2)
        text = format(rssondergeraetewerden, "Parvisto");
    else
        text = format(rsunbekanntesgeraet, QChar(u'\r'), QChar(u'\n'));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

void TPopupForm::beginTransfer(const QString &actionLine, bool waitForStart)
{
    clearLines();
    addLine(QString());
    addLine(actionLine);
    Busy = true;
    if (waitForStart)
        Mode = 1;
    if (isVisible())
        FormShow(); // a popup still showing the last transfer starts afresh
    else
        show();
}

void TPopupForm::addLine(const QString &line)
{
    // A QTextDocument cannot tell an empty memo from one empty line, so the
    // lines are kept here and the memo shows them.
    m_lines << line;
    Memo1->setPlainText(m_lines.join(u'\n'));
    arrangeLines();
}

void TPopupForm::clearLines()
{
    m_lines.clear();
    m_listAfter = -1;
    Memo1->clear();
    arrangeLines();
}

void TPopupForm::arrangeLines()
{
    QTextDocument *doc = Memo1->document();
    doc->setTextWidth(Memo1->width()); // the memo has no frame and no scroll bars
    const bool list = !ComboBox1->isHidden();
    const int above = m_listAfter < 0 ? int(m_lines.size()) : qMin(m_listAfter, int(m_lines.size()));
    // The list stands in a gap under the last line above it (over the first
    // line when none is), so no line lies under it.
    const qreal room = kListPlace.height() + 2 * kListGap;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        const qreal before = list && above == 0 && b == doc->begin() ? room : 0;
        const qreal after = list && above > 0 && b.blockNumber() == above - 1 ? room : 0;
        if (f.topMargin() == before && f.bottomMargin() == after)
            continue;
        f.setTopMargin(before);
        f.setBottomMargin(after);
        QTextCursor(b).setBlockFormat(f);
    }
    if (list) {
        qreal top = kListGap;
        if (above > 0) {
            const QTextBlock b = doc->findBlockByNumber(above - 1);
            top = doc->documentLayout()->blockBoundingRect(b).bottom() + kListGap; // the text, not its gap
        }
        ComboBox1->move(kListPlace.left(), Memo1->y() + qRound(top));
    }
    const int grow = qMax(0, int(std::ceil(doc->size().height())) - kMemoRoom.height());
    Memo1->resize(kMemoRoom.width(), kMemoRoom.height() + grow);
    ProgressBar1->move(kBarPlace.topLeft() + QPoint(0, grow));
    Button2->move(kStartPlace.topLeft() + QPoint(0, grow));
    Button1->move(kClosePlace.topLeft() + QPoint(0, grow));
    if (size() != kClientSize + QSize(0, grow))
        setFixedSize(kClientSize + QSize(0, grow));
}

bool TPopupForm::waitForStart()
{
    if (m_state == State::Waiting) {
        QEventLoop loop;
        const auto c = connect(this, &TPopupForm::stateChanged, &loop, [&loop](State s) {
            if (s != State::Waiting)
                loop.quit();
        });
        loop.exec();
        disconnect(c);
    }
    return m_state == State::Running;
}

void TPopupForm::transferSucceeded()
{
    Busy = false;
    if (m_state != State::Running)
        return;
    showPicture(QStringLiteral("IDB_OKUSB"));
    setState(State::Succeeded);
}

void TPopupForm::signalFailure()
{
    if (ended())
        return; // told already; the bar stays full
    Busy = true;
    setBarPosition(BarMaximum - 2);
}

QString TPopupForm::refusedSettingText(const QString &what)
{
    return format(rseinstellungnichtzul, what);
}

void TPopupForm::refuseSetting(const QString &what)
{
    if (ended())
        return;
    m_refused = what;
    signalFailure();
}

void TPopupForm::portLost()
{
    if (m_state != State::Running || !Busy)
        return;
    m_portLost = true;
    signalFailure();
}

void TPopupForm::setState(State s)
{
    if (m_state == s)
        return;
    // What the popup says after the wait comes under the list the user chose from.
    if (m_state == State::Waiting)
        m_listAfter = int(m_lines.size());
    m_state = s;
    SetCaptions();
    emit stateChanged(s);
}

void TPopupForm::showPicture(const QString &name)
{
    m_picture = name;
    Image1->setPixmap(namedPicture(name, QSize(84, 84), devicePixelRatioF()));
}

bool TPopupForm::ended() const
{
    return m_state == State::Succeeded || m_state == State::Cancelled || m_state == State::Failed;
}

void TPopupForm::setStopChain(std::function<void()> stop)
{
    m_stopChain = std::move(stop);
    updateButton1();
}

bool TPopupForm::canCancel() const
{
    return m_state == State::Waiting || (m_state == State::Running && m_stopChain);
}

void TPopupForm::updateButton1()
{
    // Pressing it either cancels what can be cancelled or closes what has ended.
    Button1->setEnabled(m_state == State::Hidden || ended() || canCancel());
}

void TPopupForm::cancel()
{
    m_cancelled = true;
    Button2->hide();
    setBarPosition(BarMaximum);
    Busy = false;
    setState(State::Cancelled);
    Timer1->setInterval(kCancelShownMs);
    m_hideOnNextTick = true;
    Timer1->start();
}

void TPopupForm::FormShow()
{
    ApplyLanguage();
    setWindowTitle(QStringLiteral("Parvisto"));
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    Memo1->setPalette(memoPalette);
    showPicture(QStringLiteral("IDB_USB"));
    Timer1->stop();
    Timer1->setInterval(kTickMs);
    ProgressBar1->setRange(0, BarMaximum);
    setBarPosition(0);
    QPalette barPalette = ProgressBar1->palette();
    barPalette.setColor(QPalette::Highlight, kBarColour);
    ProgressBar1->setPalette(barPalette);
    m_cancelled = false;
    m_portLost = false;
    m_refused.clear();
    m_hideOnNextTick = false;
    if (CoreForm) {
        QRect r = rect();
        r.moveCenter(CoreForm->shellWindow()->frameGeometry().center());
        move(r.topLeft());
    }
    if (Mode == 1) {
        setState(State::Waiting);
        Button2->show();
    } else {
        Button2->hide();
        setState(State::Running);
        Timer1->start();
    }
    SetCaptions();
}

void TPopupForm::Timer1Timer()
{
    if (m_position < BarMaximum) {
        setBarPosition(m_position + (Busy ? 1 : 2));
        return;
    }
    if (m_hideOnNextTick) {
        Timer1->stop();
        hide();
        return;
    }
    if (!Busy) // an editor that cleared Busy itself
        transferSucceeded();
    if (m_state == State::Succeeded) {
        Timer1->setInterval(kOkShownMs);
        m_hideOnNextTick = true;
        return;
    }
    Timer1->stop();
    showPicture(QStringLiteral("IDB_NOUSB"));
    if (m_portLost)
        addLine(failureText(1));
    else if (!m_refused.isEmpty())
        addLine(refusedSettingText(m_refused));
    else
        addLine(failureText(failureStatus()));
    setState(State::Failed);
}

void TPopupForm::Button1Click()
{
    switch (m_state) {
    case State::Waiting:
        Mode = 2;
        cancel();
        return;
    case State::Running: {
        // A transfer that cannot be stopped runs to its end, which is told then.
        if (!m_stopChain)
            return;
        // A cancelled transfer is not a success: what runs stops here, and the
        // editor does not take data from it. The stop may hand over another
        // one while it runs: call a copy.
        const auto stop = m_stopChain;
        stop();
        cancel();
        return;
    }
    case State::Succeeded:
    case State::Failed:
    case State::Cancelled: // "Schliessen"
        Timer1->stop();
        hide();
        return;
    case State::Hidden:
        return;
    }
}

void TPopupForm::Button2Click()
{
    if (Mode == 1)
        Mode = 0;
    Button2->hide();
    if (m_state == State::Waiting)
        setState(State::Running);
    Timer1->start();
}

void TPopupForm::ApplyLanguage()
{
    TranslateUnitStrings(CurrentLanguage);
    SetCaptions();
}

void TPopupForm::TranslateUnitStrings(const QString &language) { translateUnit(language, "popup"); }

void TPopupForm::SetCaptions()
{
    setWindowTitle(QStringLiteral("Parvisto"));
    Button1->setText(ended() ? rsschliessen.text() : rsabbrechen.text());
    Button2->setText(rsstarten);
    updateButton1();
}

void TPopupForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TPopupForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    Timer1->stop();
    ComboBox1->hide();
    // A cancel while waiting must not carry over into the next transfer.
    Mode = 0;
    setState(State::Hidden);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    // The window has no close box; a close request counts as the button.
    if (m_state != State::Hidden && isVisible()) {
        event->ignore();
        Button1Click();
        return;
    }
    QDialog::closeEvent(event);
}

void TPopupForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!Button2->isHidden())
            Button2->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPopupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ComboBox1 && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        arrangeLines();
    return QDialog::eventFilter(watched, event);
}

void TPopupForm::reject()
{
    // Escape presses Button1; the popup never closes as a dialog result.
    Button1->click();
}

void stopTransferChain()
{
    // The chain's handler does nothing at step 0, so a late answer is ignored
    // and no further request is sent; the last request is not repeated either.
    LinkStep = 0;
    if (ModbusForm)
        ModbusForm->link().RetryCount = -1;
}

} // namespace pv
