/*
 * Decides for each pointer position whether the hint must be hidden, and where and with what text
 * it is shown again, keeping the last key and a pending-placement flag between calls. SetHintText
 * marks a change and ShowItemHint uses it up once, so further calls for the same item return an
 * empty action.
 */
#include "editors/frame/comboitemhint.h"

namespace pv {

bool TComboItemHintTracker::SetHintText(const QString &key)
{
    if (key == HintKey)
        return false;
    HintChanged = true;
    HintKey = key;
    return true;
}

TComboItemHintTracker::Action TComboItemHintTracker::ShowItemHint(const QString &key,
                                                                  const QString &hintText,
                                                                  const QPoint &cursor,
                                                                  const QSize &textSize)
{
    Action a;
    a.hide = SetHintText(key);
    // HintChanged can also still be set by an earlier SetHintText call alone, so the first
    // ShowItemHint after it places the hint even when its key equals the one set.
    if (!HintChanged)
        return a;
    // 16 pixels right of and below the pointer, 8 pixels larger than the text.
    a.rect = QRect(cursor.x() + 16, cursor.y() + 16, textSize.width() + 8, textSize.height() + 8);
    // An item without hint text still clears HintChanged, so nothing shows until the key changes;
    // cursor (100,50) with text 60x14 gives rect (116,66,68,22).
    if (!hintText.isEmpty()) {
        a.show = true;
        a.text = hintText;
    }
    HintChanged = false;
    return a;
}

} // namespace pv
