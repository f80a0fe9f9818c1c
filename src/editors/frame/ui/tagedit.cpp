#include "editors/frame/ui/tagedit.h"

#include <QLineEdit>
#include <memory>

namespace pv {

void limitTagEdit(QLineEdit *edit, int capacity, TTagEncoding encoding)
{
    // The text before the user's change: textEdited comes before textChanged.
    // Taken from the edit, not the signal, which may still carry a text the
    // fitting below has replaced.
    auto before = std::make_shared<QString>(edit->text());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, before] { *before = edit->text(); });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, before, capacity, encoding](const QString &edited) {
        int cursor = edit->cursorPosition();
        const QString fitted = fitTypedTag(edited, cursor, *before, capacity, encoding);
        if (fitted == edited)
            return;
        edit->setText(fitted);
        edit->setCursorPosition(cursor);
    });
}

} // namespace pv
