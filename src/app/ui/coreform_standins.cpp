// Minimal stand-ins for main-window routines whose real code comes with the
// identification, the language and help, the about box and the recent-file
// menu. Each owner deletes its stand-ins here when its real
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

// --- language and help
void TCoreForm::SetLanguage(const QString &code) { translateUnit(code, "main"); }
void TCoreForm::MSpracheClick(QObject *) {}
void TCoreForm::MHilfeThemenClick(QObject *) {}
void TCoreForm::MZurWebsiteClick(QObject *) {}
void TCoreForm::MHilfeAboutClick(QObject *) {}

// --- recent files and opening a file
void TCoreForm::UpdateRecentFiles() { UpdateCaption(); }
void TCoreForm::MDateiOpenClick() {}
void TCoreForm::N1DateiAltClick(QObject *) {}

} // namespace pv
