// The main window's recent-file entries and the opening of a parameter file.
#include "common/devicetable.h"
#include "common/mainstrings.h"
#include "app/recentfiles.h"
#include "app/ui/coreform.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>

namespace pv {

void TCoreForm::UpdateRecentFiles()
{
    Ntrenn->setVisible(false);
    pushRecentFile(RecentFiles, FileName);
    for (size_t i = 0; i < NDateiAlt.size(); ++i) {
        QAction *entry = NDateiAlt[i];
        QString caption = ShortenPath(RecentFiles[i]);
        caption.replace(u'&', QStringLiteral("&&")); // no mnemonic from a file name
        entry->setText(caption);
        entry->setToolTip(RecentFiles[i]);
        entry->setStatusTip(RecentFiles[i]);
        // An entry once shown stays for the run.
        if (!RecentFiles[i].isEmpty())
            entry->setVisible(true);
    }
    if (!RecentFiles[0].isEmpty())
        Ntrenn->setVisible(true);
    UpdateCaption();
}

void TCoreForm::MDateiOpenClick()
{
    OpenDialog1.filter = rsopendialogfilter;
    OpenDialog1.defaultExt = QStringLiteral("dat");
    if (!OpenDialog1.execute(this))
        return;
    FileName = OpenDialog1.fileName;
    OpenDeviceFile(FileName);
}

void TCoreForm::N1DateiAltClick(QObject *sender)
{
    for (size_t i = 0; i < NDateiAlt.size(); ++i) {
        if (NDateiAlt[i] == sender) {
            // Whether the file still exists is found out by opening it.
            FileName = RecentFiles[i];
            OpenDeviceFile(FileName);
            return;
        }
    }
}

void TCoreForm::OpenDeviceFile(const QString &path)
{
    SaveDialog1.fileName = path;
    SaveDialog1.initialDir = QFileInfo(path).absolutePath() + u'/';
    UpdateRecentFiles(); // listed first whether or not it opens
    const int row = FindFileDevice(FileName);
    QListWidgetItem *found = nullptr;
    if (row >= 0) {
        for (int i = 0; i < ListView1->count(); ++i) {
            QListWidgetItem *it = ListView1->item(i);
            if (it->text() == DeviceNames[size_t(row)].Name)
                found = it;
        }
    }
    if (!found) {
        showMessage(this, rsdateifehlerhaft);
        return;
    }
    ListView1->setCurrentItem(found);
    found->setSelected(true);
    // The editor loads the file named in SaveDialog1 on its first tick.
    OpenAtStart = true;
    ListView1DblClick();
    // An editor takes the file on its first tick; left set, the flag would hand
    // this file to whichever editor opens next.
    if (OpenAtStart) {
        OpenAtStart = false;
        showMessage(this, rskeineditorfuerdatei);
    }
}

int TCoreForm::FindFileDevice(const QString &path)
{
    const std::optional<FileTypeBytes> bytes = readFileTypeBytes(path);
    if (!bytes) {
        showMessage(this, rsfehlerbeimlesenderda);
        return -1;
    }
    int result = -1;
    for (int row = 0; row < DeviceCount; ++row) {
        const TDeviceNames &r = DeviceNames[size_t(row)];
        if (DeviceTypeOf(r) == bytes->type && DeviceVariantOf(r) == bytes->variant)
            result = row; // the last matching row counts
    }
    return result;
}

} // namespace pv
