#pragma once
// The hint beside an open sensor list: which key the pointer is on and
// whether the hint must be hidden, placed again or left where it is. The hint
// is placed once per item, so moving within an item leaves it alone.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace pv {

class TComboItemHintTracker {
public:
    QString HintKey;          // the key last asked for
    bool HintChanged = false; // the key changed since the hint was last placed

    struct Action {
        bool hide = false;  // hide a hint shown before
        bool show = false;  // show text in rect
        QString text;
        QRect rect;
    };

    // A new key hides the hint and marks it for placing; an equal key changes nothing.
    bool SetHintText(const QString &key);
    // For the pointer at cursor (screen) over an item with this key and hint
    // text; textSize is the text measured in the list's font.
    Action ShowItemHint(const QString &key, const QString &hintText, const QPoint &cursor,
                        const QSize &textSize);
};

} // namespace pv
