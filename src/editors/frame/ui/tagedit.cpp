#include "editors/frame/ui/tagedit.h"

#include <QLineEdit>
#include <QValidator>

namespace pv {

namespace {

// The line edit asks its validator about every text it takes: each change
// the user makes, and each text the program sets, with the edit's signals
// blocked too (textChanged is then not emitted). So the tag edit learns its
// texts here, and accepts them all; the fitting is done on textEdited, which
// follows a user's change right after this check.
class TagTexts final : public QValidator {
public:
    explicit TagTexts(QLineEdit *edit) : QValidator(edit), m_text(edit->text()) {}

    State validate(QString &input, int &) const override
    {
        if (input != m_text) {
            m_before = m_text;
            m_text = input;
        }
        return Acceptable;
    }

    // The text the edit held before its latest change.
    const QString &before() const { return m_before; }

private:
    mutable QString m_text;
    mutable QString m_before;
};

} // namespace

void limitTagEdit(QLineEdit *edit, int capacity, TTagEncoding encoding)
{
    auto *texts = new TagTexts(edit);
    edit->setValidator(texts);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, texts, capacity, encoding](const QString &edited) {
        int cursor = edit->cursorPosition();
        const QString fitted = fitTypedTag(edited, cursor, texts->before(), capacity, encoding);
        if (fitted == edited)
            return;
        edit->setText(fitted);
        edit->setCursorPosition(cursor);
    });
}

} // namespace pv
