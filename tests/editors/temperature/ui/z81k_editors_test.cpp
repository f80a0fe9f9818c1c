// The Z81K73400 and Z81K74100 editors identify the device before they write
// and write only to their own model, on the simulated device; the Z81K74100's
// edits of what is written count as changes.

#include "device.h"
#include "editors/temperature/ui/z81k73400form.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "support/editorwindowtest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace pv;

namespace {

// The requests that change the device, beyond the identification's own
// release of register 5001.
QStringList writes(const devsim::Device &dev)
{
    // Collects, as hex text, each request whose function code (byte 1) is 0x10, 0x65 or 0x66, or
    // is 0x06 aimed at any register but 5001.
    QStringList out;
    for (const QByteArray &f : dev.requests()) {
        const auto fn = uint8_t(f.at(1));
        // The register is bytes 2 and 3 big-endian; a frame of three bytes or fewer gets -1. For
        // example "44 06 13 89 …" gives 0x1389 = 5001 and is left out.
        const int reg = f.size() > 3 ? (uint8_t(f.at(2)) << 8 | uint8_t(f.at(3))) : -1;
        if (fn == 0x10 || fn == 0x65 || fn == 0x66 || (fn == 0x06 && reg != 5001))
            out << f.toHex(' ');
    }
    return out;
}

class Z81kWrite : public pvtest::FreshEditorWindowTest {
protected:
    // Row 0 opens the Z81K73400 editor; any other row opens the Z81K74100 editor.
    std::unique_ptr<TTemperatureEditorForm> openEditor(int row)
    {
        if (row == 0)
            return open<TZ81K73400Form>(row);
        return open<TZ81K74100Form>(row);
    }
};

} // namespace

TEST_F(Z81kWrite, OnlyTheEditorsOwnModelIsWritten)
{
    struct Case {
        const char *what;
        int row;
        devsim::Model device;
        bool written;
    };
    // Each case pairs an editor row with a simulated model; `written` says whether any changing
    // request may reach the device.
    const Case cases[] = {
        {"Z81K73400 editor, Z81K73400", 0, devsim::Model::Z81K73400, true},
        {"Z81K73400 editor, ZK73100", 0, devsim::Model::ZK73100, false},
        {"Z81K73400 editor, Z81K74100", 0, devsim::Model::Z81K74100, false},
        {"Z81K74100 editor, Z81K74100", 1, devsim::Model::Z81K74100, true},
        {"Z81K74100 editor, Z81K73400", 1, devsim::Model::Z81K73400, false},
        {"Z81K74100 editor, ZK73300", 1, devsim::Model::ZK73300, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        devsim::Device dev{c.device};
        pvtest::EditorLinkBench bench(dev);
        auto ed = openEditor(c.row);
        ed->PutButton->click();
        pvtest::waitForChainEnd(*ed);
        ASSERT_FALSE(dev.requests().empty());
        // The identification comes first: the read of type and variant.
        EXPECT_EQ(dev.requests().front().mid(1, 5).toHex(' '), QByteArray("03 0b b8 00 02"));
        if (c.written) {
            EXPECT_FALSE(writes(dev).isEmpty());
            EXPECT_EQ(DeviceData.Status, 1);
        } else {
            EXPECT_EQ(writes(dev), QStringList());
            // A refused write leaves the status at 0 and the popup still busy.
            EXPECT_EQ(DeviceData.Status, 0); // the popup tells of another device
            EXPECT_TRUE(PopupForm->Busy);
        }
        // The editor goes and the link closes before this case's bench and device are destroyed at
        // the end of the iteration.
        ed.reset();
        ModbusForm->CloseLink();
    }
}

TEST_F(Z81kWrite, Z81k74100ConnectionAndTypedValuesAreChanges)
{
    auto ed = open<TZ81K74100Form>(1);
    choose(ed->SensorCombo, 0); // Pt 100
    struct Step {
        const char *what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"connection", [&] { choose(ed->KompensationComboBox, 2); }},
        {"line resistance", [&] { ed->EditOfs2Wire->setText(QStringLiteral("1,5")); emit ed->EditOfs2Wire->textEdited(QStringLiteral("1,5")); }},
        {"manual reference temperature", [&] {
             choose(ed->SensorCombo, z81k74100::rowForCode(4));
             choose(ed->KompensationComboBox, 3);
             // Choosing the sensor and connection already sets both flags, so they are cleared
             // again and only the typed temperature is checked.
             FileModified = DeviceModified = false;
             // setText does not emit textEdited, so the signal is emitted by hand to stand for
             // typing.
             ed->EditManTemp->setText(QStringLiteral("21"));
             emit ed->EditManTemp->textEdited(QStringLiteral("21"));
         }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        FileModified = DeviceModified = false;
        s.act();
        EXPECT_TRUE(FileModified);
        EXPECT_TRUE(DeviceModified);
    }
    // The record holds what the last steps typed: "1,5" as 1.5 and "21" as 21.
    EXPECT_EQ(DeviceData.PcSet.LineOffset, 1.5f);
    EXPECT_EQ(DeviceData.PcSet.ManualTemperature, 21.0f);
}
