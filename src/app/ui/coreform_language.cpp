// The main window's language menu, online help, web site and about box.
#include "common/mainstrings.h"
#include "common/programstate.h"
#include "app/settings.h"
#include "app/ui/coreform.h"
#include "common/catalogue.h"
#include "common/resourcestring.h"
#include "common/ui/aboutform.h"
#include "common/ui/helpseam.h"
#include "common/ui/toolkitlanguage.h"
#include "link/ui/popupform.h"

#include <QCheckBox>
#include <QLabel>

namespace pv {

void TCoreForm::SetLanguage(const QString &code)
{
    // The code may come from the settings and ends up in a web address: only
    // a real language code goes there; anything else gets the English pages.
    const QString page = isLanguageCode(code) ? code : QStringLiteral("en");
    setHelpBaseAddress(QLatin1String(OnlineHelpBaseAddress) + page + u'/');
    translateUnit(code, "main");
    setToolkitLanguage(code); // the standard buttons and file dialogs alike
    installContextHelp();
}

void TCoreForm::MSpracheClick(QObject *sender)
{
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    Language = tag == 2 ? QStringLiteral("fr") : tag > 0 ? QStringLiteral("en") : QStringLiteral("de");
    SetLanguage(Language);
    SetCaptions();
    if (PopupForm)
        PopupForm->ApplyLanguage();
}

void TCoreForm::MHilfeThemenClick(QObject *)
{
    showHelpKeyword(QLatin1String(HelpKeywordPrefix), this);
}

void TCoreForm::MZurWebsiteClick(QObject *)
{
    urlOpener().openUrl(QUrl(QLatin1String(WebSiteAddress)));
}

void TCoreForm::MHilfeAboutClick(QObject *)
{
    requireSharedWindows();
    if (!AboutForm)
        return;
    AboutForm->setWindowTitle(QLatin1String(ProductName) + QStringLiteral(" - ") + QLatin1String(CompanyName));
    AboutForm->LabelTitle->setText(QLatin1String(ProductName));
    AboutForm->LabelVersion->setText(format(rsversion.text() + QStringLiteral(" %s"), SettingsVersion));
    AboutForm->FormShow();
    // Centred on the main window, also when an editor has it hidden.
    QRect place = AboutForm->frameGeometry();
    place.moveCenter(frameGeometry().center());
    AboutForm->move(place.topLeft());
    dialogs().execModal(AboutForm);
    ShowStartInfo = AboutForm->CheckBoxStartinfo->isChecked();
}

} // namespace pv
