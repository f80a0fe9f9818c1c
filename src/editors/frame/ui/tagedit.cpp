#include "editors/frame/ui/tagedit.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QValidator>

namespace pv {

namespace {

// The line edit asks its validator about every text it takes: each change
// the user makes, and each text the program sets, with the edit's signals
// blocked too (textChanged is then not emitted). So the tag edit learns its
// texts here, and accepts them all; the fitting is done on textEdited, which
// the user's changes alone emit, right after this check.
class TagTexts final : public QValidator {
public:
    explicit TagTexts(QLineEdit *edit) : QValidator(edit), m_text(edit->text()), m_programText(m_text) {}

    State validate(QString &input, int &) const override
    {
        if (input != m_text) {
            if (!m_latestIsUsers)
                m_programText = m_text;
            m_before = m_text;
            m_text = input;
            m_latestIsUsers = m_fitting;
        }
        return Acceptable;
    }

    // The text the edit held before its latest change.
    const QString &before() const { return m_before; }
    QString programText() const { return m_latestIsUsers ? m_programText : m_text; }
    // textEdited: the latest change is the user's; so is the text the fitting
    // then puts in its place.
    void userChanged() { m_latestIsUsers = true; }
    bool &fitting() { return m_fitting; }

private:
    mutable QString m_text;
    mutable QString m_before;
    mutable QString m_programText;
    mutable bool m_latestIsUsers = false;
    bool m_fitting = false;
};

} // namespace

void limitTagEdit(QLineEdit *edit, int capacity, TTagEncoding encoding)
{
    auto *texts = new TagTexts(edit);
    edit->setValidator(texts);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, texts, capacity, encoding](const QString &edited) {
        texts->userChanged();
        int cursor = edit->cursorPosition();
        const QString fitted = fitTypedTag(edited, cursor, texts->before(), capacity, encoding);
        if (fitted == edited)
            return;
        const QScopedValueRollback<bool> fitting(texts->fitting(), true);
        edit->setText(fitted);
        edit->setCursorPosition(cursor);
    });
}

QString programTagText(const QLineEdit *edit)
{
    const auto *texts = dynamic_cast<const TagTexts *>(edit->validator());
    return texts ? texts->programText() : edit->text();
}

} // namespace pv
