#pragma once
// Qt's own texts (the standard buttons of dialogs and message boxes, the file
// dialogs) in the program's language, from Qt's translations on the system.

#include <QString>

namespace pv {

// Switches Qt's own texts to a language the program has a catalogue for; for
// any other code they stay as they are, like the program's texts. Without
// Qt's translation files on the system Qt's texts stay English. Returns
// whether Qt's texts now follow the language.
bool setToolkitLanguage(const QString &language);

} // namespace pv
