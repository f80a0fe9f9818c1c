#pragma once
// Where the transfer popup shows its lines: for each line of its memo the band
// of its first to its last row across the memo, in the popup's coordinates,
// and the memo's visible room, so a test can tell a line cut by the memo or
// the popup, or lying under the popup's list.

#include "link/ui/popupform.h"

#include <QRect>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <vector>

namespace pvtest {

struct PopupLine {
    QString text;
    QRect band;
};

inline std::vector<PopupLine> popupLines(const pv::TPopupForm &popup)
{
    std::vector<PopupLine> out;
    const QWidget *view = popup.Memo1->viewport();
    for (QTextBlock b = popup.Memo1->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor last(b);
        last.movePosition(QTextCursor::EndOfBlock);
        const QRect first = popup.Memo1->cursorRect(QTextCursor(b));
        const QRect end = popup.Memo1->cursorRect(last);
        const QRect band(0, first.top(), view->width(), end.bottom() - first.top() + 1);
        out.push_back({b.text(), QRect(view->mapTo(&popup, band.topLeft()), band.size())});
    }
    return out;
}

inline QRect popupMemoRoom(const pv::TPopupForm &popup)
{
    const QWidget *view = popup.Memo1->viewport();
    return QRect(view->mapTo(&popup, QPoint(0, 0)), view->size());
}

} // namespace pvtest
