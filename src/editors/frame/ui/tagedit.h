#pragma once
// The measuring-point edit of every editor window takes no more than the
// device holds (editors/frame/tagtext.h): each change the user makes is fitted
// at once, before the window's own handlers of the edit see it, so what the
// edit shows is what the record and the device get. What the program puts
// there (a tag read or loaded) is shown as it is. The edit follows every text
// put into it, also one the window sets with the edit's signals blocked, so
// that the user's next change is fitted against the text it was made on.

#include "editors/frame/tagtext.h"

class QLineEdit;

namespace pv {

// Call it before any other handler is connected to the edit's textEdited.
void limitTagEdit(QLineEdit *edit, int capacity, TTagEncoding encoding);

} // namespace pv
