// Minimal stand-ins for main-window routines whose real code comes with the
// identification. Each owner deletes its stand-ins here when its real
// routine lands; nothing else in the main window changes.
#include "app/ui/coreform.h"
#include "common/catalogue.h"

#include <QTimer>

namespace pv {

// --- identification: nothing can be identified without the link.
bool TCoreForm::AutoSelectDevice() { return false; }
void TCoreForm::identificationTimeout()
{
    Timer1Tag = 0;
    Timer1->stop();
}
void TCoreForm::ButtonAutoStartClick()
{
    if (AutoSelectDevice())
        ButtonStartClick();
}

} // namespace pv
