// The first full road through the windows: pick the ZK 73300 in the main
// window, read the simulated device, change the range, write it back, keep it
// in a file, open the file again from the main window.
#include "common/devicetable.h"
#include "common/programstate.h"
#include "app/ui/coreform.h"
#include "common/ui/controls.h"
#include "common/utils.h"
#include "device.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/ui/zk73300familyform.h"
#include "link/identification.h"
#include "link/modbuslink.h"
#include "link/ui/modbusform.h"
#include "link/ui/popupform.h"
#include "support/testsupport.h"
#include "support/editorwindowtest.h"
#include "support/popupanswer.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <bit>
#include <memory>

using namespace pv;
using pvtest::waitForChainEnd;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Zk73300FamilyEndToEnd, ReadChangeWriteSaveAndOpenAgain)
{
    pvtest::CleanSettings settings;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TT 12.dat"));

    devsim::Device dev(devsim::Model::ZK73300);
    ASSERT_TRUE(dev.start());
    TCoreForm core(QStringList{QStringLiteral("parvisto")});
    CoreForm = &core;
    core.TemperatureUnit = 0;
    TModbusForm link;
    ModbusForm = &link;
    link.PortName = dev.portPath();
    TPopupForm popup;
    PopupForm = &popup;
    popup.Timer1->setManual(true);
    ScriptedDialogs script;
    setDialogs(&script);
    FileModified = false;
    DeviceModified = false;

    // In the first editor: read, change the range, write, save.
    script.answerModal([&](QDialog *d) -> int {
        auto *ed = qobject_cast<TZK73300Form *>(d);
        EXPECT_NE(ed, nullptr);
        if (!ed)
            return 0;
        EXPECT_EQ(ed, ZK73300Form);
        ed->DevTimerTimer();
        ed->GetButton->click();
        waitForChainEnd(*ed);
        ed->DevTimerTimer();
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("TI-4711"));

        ed->EditMessStelle->setText(QStringLiteral("TT 12"));
        ed->EndFloatSpinEdit->setValue(350.0);
        ed->AnfangFloatSpinEdit->setValue(-50.0);
        pvtest::PopupAnswer start;
        ed->PutButton->click();
        waitForChainEnd(*ed);
        EXPECT_FALSE(PopupForm->Busy);

        ed->SaveButton->click();
        return 0;
    });
    script.answerFile(path);

    QListWidgetItem *item = nullptr;
    for (int i = 0; i < core.ListView1->count(); ++i)
        if (core.ListView1->item(i)->text() == QStringLiteral("ZK 73300"))
            item = core.ListView1->item(i);
    ASSERT_NE(item, nullptr);
    core.ListView1->setCurrentItem(item);
    core.ListView1DblClick();

    // The device holds the new range.
    EXPECT_EQ(std::bit_cast<float>(quint32(dev.reg(5102)) << 16 | dev.reg(5103)), -50.0f);
    EXPECT_EQ(std::bit_cast<float>(quint32(dev.reg(5104)) << 16 | dev.reg(5105)), 350.0f);
    EXPECT_EQ(dev.reg(8212), 0x0043);
    const QByteArray saved = contents(path);
    ASSERT_EQ(saved.size(), 265);

    // Opened again from the main window: the same values, and the same bytes.
    QByteArray savedAgain;
    script.answerFile(path);
    script.answerModal([&](QDialog *d) -> int {
        auto *ed = qobject_cast<TZK73300Form *>(d);
        EXPECT_NE(ed, nullptr);
        if (!ed)
            return 0;
        ed->DevTimerTimer();
        EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("TT 12"));
        EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), -50.0);
        EXPECT_EQ(ed->EndFloatSpinEdit->value(), 350.0);
        EXPECT_EQ(ed->SensorCombo->currentIndex(), 0);
        EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 1);
        EXPECT_EQ(core.FileName, path);
        EXPECT_TRUE(ed->windowTitle().endsWith(QStringLiteral(" - TT 12.dat")));
        ed->SaveButtonClick(ed->MenuItem4); // "Speichern": the current file, no dialog
        savedAgain = contents(path);
        return 0;
    });
    core.MDateiOpenClick();
    // A file lends the editor its measuring point, settings and curve, never the
    // identity of the device it came from: the reopened editor writes its own
    // (a new editor's defaults), so the second file is the first with record
    // bytes 0-3 and 20-48 replaced by those defaults and a new CRC.
    TDeviceData fresh;
    zkInitDeviceRecord(ZkModel::ZK73300, fresh);
    const QByteArray own = encodeTemperatureRecord(fresh, TRecordLayout::ZK73300Family);
    const QByteArray record = saved.mid(3, 260);
    const QByteArray expected = wrapParameterRecord(own.left(4) + record.mid(4, 16) + own.mid(20, 29)
                                                    + record.mid(49));
    EXPECT_EQ(savedAgain.toHex(' '), expected.toHex(' '));
    // The first file does carry the device's identity, so the two differ there.
    EXPECT_NE(record.mid(20, 29), own.mid(20, 29));
    EXPECT_EQ(record.mid(24, 4), QByteArray::fromHex("21785e04")); // serial number 73300001
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();

    setDialogs(nullptr);
    link.CloseLink();
    dev.stop();
    PopupForm = nullptr;
    ModbusForm = nullptr;
    CoreForm = nullptr;
}
