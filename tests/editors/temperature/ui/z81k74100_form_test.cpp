// The Z81K74100 editor window against the simulated device on a pseudo-terminal:
// a read into the controls; writes byte for byte, the upload of a linearisation
// set included, with the simulator's stand-in sets injected where the program
// would take the maker's; a write that needs a set the program lacks, refused
// before anything is written; a parameter file saved and opened again; and
// the layout in three languages (PARVISTO_SCREENSHOTS names a folder for PNGs).

#include "common/programstate.h"
#include "common/ui/controls.h"
#include "common/utils.h"
#include "device.h"
#include "devsim_z81k74100.h"
#include "editors/temperature/ui/z81k74100form.h"
#include "editors/temperature/z81k74100_upload.h"
#include "support/systemlocale.h"
#include "support/devsimlog.h"
#include "support/editorwindowtest.h"
#include "support/layoutfaults.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

using namespace pv;
using namespace pv::z81k74100;
using pvtest::hexLog;

namespace {

const QStringList kReadChain{"44 03 0b ba 00 0a e8 99", "44 03 0b d4 00 02 88 82", "44 03 13 ec 00 0b cf e9",
                             "44 03 14 50 00 01 8f 7e", "44 03 14 56 00 02 2f 7e", "44 03 14 1e 00 08 2f 6f"};
const QString kHeldSet = QStringLiteral("44 03 13 ec 00 01 4f ee");

QByteArray noImage(int) { return {}; }

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Z81k74100Window : public pvtest::DeviceEditorWindowTest {
protected:
    Z81k74100Window()
    {
        dev.setModel(devsim::Model::Z81K74100);
        flash = devsim::attachZ81k74100Upload(dev);
    }

    // The editor on the simulated device; the write's images from `sets`.
    std::unique_ptr<TZ81K74100Form> openOnDevice(SensorSetSource sets)
    {
        startDevice();
        auto ed = open<TZ81K74100Form>(1);
        ed->Clock = [] { return QDateTime(QDate(1970, 1, 3), QTime(0, 0)); };
        ed->SensorSets = std::move(sets);
        return ed;
    }

    void read(TZ81K74100Form &ed)
    {
        ed.GetButton->click();
        ASSERT_TRUE(ed.ChainRunning());
        pvtest::waitForChainEnd(ed);
        ASSERT_FALSE(ed.ChainRunning());
        ed.DevTimerTimer(); // the frame's tick shows the record
    }

    void write(TZ81K74100Form &ed)
    {
        ed.PutButton->click();
        // The frame's chain state, which the wait follows, is the editor's own.
        ASSERT_TRUE(ed.ChainRunning()) << hexLog(dev).join(u'|').toStdString();
        pvtest::waitForChainEnd(ed, 20000);
        ASSERT_FALSE(ed.ChainRunning());
    }

    std::shared_ptr<devsim::Z81k74100Flash> flash;
    // A German user: the regional settings write numbers with a comma.
    pvtest::PretendSystem germanSystem{"de_DE"};
};

} // namespace

TEST_F(Z81k74100Window, AReadFillsTheControls)
{
    dev.withRegisters([](devsim::RegisterImage &r) {
        r[5100] = 0x0104; // Typ K, set 1 held
        r[5101] = 3;      // manual reference temperature
        r.setFloat(5102, 0.0f);
        r.setFloat(5104, 400.0f);
        r.setFloat(5107, 21.5f);
        r[5200] = 0x0107; // falling, output 7
        r[5207] = 0;
        r.setText(5150, "TK-1", 8, '\0');
    });
    auto ed = openOnDevice(noImage);
    read(*ed);
    EXPECT_EQ(hexLog(dev), pvtest::kTemperatureIdentification + kReadChain);
    EXPECT_EQ(ed->SensorCombo->currentIndex(), rowForCode(4));
    EXPECT_EQ(ed->Label3->text(), QStringLiteral("Kompensation"));
    EXPECT_EQ(ed->KompensationComboBox->currentText(), QStringLiteral("manuell")); // the catalogue's text
    EXPECT_FALSE(ed->EditManTemp->isHidden());
    EXPECT_EQ(ed->EditManTemp->text(), QStringLiteral("21,5"));
    EXPECT_TRUE(ed->EditOfs2Wire->isHidden());
    EXPECT_EQ(ed->AnfangFloatSpinEdit->value(), 0.0);
    EXPECT_EQ(ed->EndFloatSpinEdit->value(), 400.0);
    EXPECT_EQ(ed->AusgangRadioGroup->itemIndex(), 7);
    EXPECT_EQ(ed->KennlinieRadioGroup->itemIndex(), 1);
    EXPECT_EQ(ed->FehlerRadioGroup->itemIndex(), 0);
    EXPECT_EQ(ed->ConnectionPicture, QStringLiteral("IDB_TC_INT"));
    EXPECT_EQ(ed->EditMessStelle->text(), QStringLiteral("TK-1"));
    EXPECT_EQ(DeviceData.SerialNumber, 74100001u);
    EXPECT_FALSE(PopupForm->Busy);
    EXPECT_TRUE(ed->PutButton->isEnabled());
}

// A sensor whose set the device lacks: the write ends with the upload of that
// set, every frame of it as the device must get it.
TEST_F(Z81k74100Window, AWriteUploadsTheSetTheChosenSensorNeeds)
{
    struct Case {
        const char *what;
        int row, set, chunks;
        uint16_t sensorCode;
    };
    const Case cases[] = {
        {"KT210 ..., set 3 on a device holding set 1", 24, 3, 13, 26},
        {"Typ L, set 2 on a device holding set 1", 14, 2, 30, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dev.clearLog();
        devsim::setZ81k74100HeldSet(dev, *flash, 1);
        auto ed = openOnDevice(devsim::standInSensorSet);
        choose(ed->SensorCombo, c.row);
        ASSERT_NO_FATAL_FAILURE(write(*ed));
        const QStringList log = hexLog(dev);
        const QStringList upload = pvtest::z81k74100UploadFrames(c.set);
        ASSERT_EQ(upload.size(), 2 + c.chunks + 1);
        ASSERT_EQ(log.size(), 4 + 8 + upload.size());
        EXPECT_EQ(log.mid(0, 4), pvtest::kTemperatureIdentification);
        const QStringList heads{"44 10 14 1e 00 08 ", "44 10 13 ec 00 06 ", "44 10 13 f3 00 04 ", "44 06 14 50 ",
                                "44 06 14 57 ", "44 10 13 8a 00 02 04 00 01 51 80 ", "44 06 20 14 00 43 "};
        for (int i = 0; i < heads.size(); ++i)
            EXPECT_TRUE(log[4 + i].startsWith(heads[i])) << log[4 + i].toStdString();
        EXPECT_EQ(log[11], kHeldSet);
        EXPECT_EQ(log.mid(12), upload);
        EXPECT_EQ(dev.reg(5100), uint16_t(c.set << 8 | c.sensorCode));
        EXPECT_EQ(ed->UploadBuffer[0], 'L');
        EXPECT_TRUE(script.messages().isEmpty());
        EXPECT_FALSE(PopupForm->Busy);
    }
}

// Without the image of the set the device needs, the editor reads only which
// set the device holds, writes nothing and says which set is missing.
TEST_F(Z81k74100Window, AWriteThatNeedsAMissingSetSendsNothingAndSaysSo)
{
    struct Case {
        const char *lang;
        int held, row;
        const char *message;
    };
    const Case cases[] = {
        {"de", 1, 24,
         "Der Linearisierungssatz 3, den das Gerät für diesen Sensor braucht, ist im Programm nicht enthalten. "
         "Das Gerät wurde nicht verändert."},
        {"en", 1, 24,
         "Linearisation set 3, which the device needs for this sensor, is not included in the program. The device "
         "was left unchanged."},
        {"fr", 0, 0,
         "Le jeu de linéarisation 1 dont l'appareil a besoin pour ce capteur n'est pas inclus dans le programme. "
         "L'appareil n'a pas été modifié."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        setLanguage(c.lang);
        dev.clearLog();
        script.clearShown();
        devsim::setZ81k74100HeldSet(dev, *flash, c.held);
        const uint16_t sensorBefore = dev.reg(5100), tagBefore = dev.reg(5150);
        auto ed = openOnDevice(noImage);
        choose(ed->SensorCombo, c.row);
        ASSERT_NO_FATAL_FAILURE(write(*ed));
        EXPECT_EQ(hexLog(dev), pvtest::kTemperatureIdentification + QStringList{kHeldSet});
        EXPECT_EQ(script.messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dev.reg(5100), sensorBefore);
        EXPECT_EQ(dev.reg(5150), tagBefore);
        EXPECT_EQ(flash->starts, 0);
        EXPECT_TRUE(PopupForm->isHidden());
        EXPECT_FALSE(PopupForm->Busy);
        EXPECT_EQ(LinkStep, 0);
        EXPECT_TRUE(ed->PutButton->isEnabled());
        EXPECT_TRUE(DeviceModified); // the device still differs from the window
    }
}

// A write that needs no upload is the same with or without the images; without
// them only the check of the set held comes first.
TEST_F(Z81k74100Window, AWriteThatNeedsNoSetGoesThroughWithoutTheImages)
{
    devsim::setZ81k74100HeldSet(dev, *flash, 1);
    auto ed = openOnDevice(devsim::standInSensorSet);
    choose(ed->SensorCombo, 0); // Pt 100, built into the device
    ed->EditMessStelle->setText(QStringLiteral("TT-74"));
    ASSERT_NO_FATAL_FAILURE(write(*ed));
    const QStringList withImages = hexLog(dev);
    ASSERT_EQ(withImages.size(), 4 + 8);
    EXPECT_EQ(withImages.last(), kHeldSet);

    dev.clearLog();
    ed->SensorSets = noImage;
    ASSERT_NO_FATAL_FAILURE(write(*ed));
    EXPECT_EQ(hexLog(dev), pvtest::kTemperatureIdentification + QStringList{kHeldSet} + withImages.mid(4));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(dev.reg(8212), 0x0043);
    EXPECT_EQ(dev.reg(5150), uint16_t('T' << 8 | 'T'));
    EXPECT_FALSE(PopupForm->Busy);
}

TEST_F(Z81k74100Window, AFileKeepsWhatTheWindowShows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TK 74.dat"));
    auto ed = open<TZ81K74100Form>(1);
    choose(ed->SensorCombo, rowForCode(4)); // Typ K
    choose(ed->KompensationComboBox, 3);    // manual reference temperature
    type(*ed->EditManTemp, QStringLiteral("21,5"));
    edit(ed->AnfangFloatSpinEdit, -20.0);
    edit(ed->EndFloatSpinEdit, 480.5);
    ed->AusgangRadioGroup->button(6)->click();
    ed->KennlinieRadioGroup->button(1)->click();
    ed->FehlerRadioGroup->button(1)->click();
    ed->EditMessStelle->setText(QStringLiteral("TK 74"));
    script.answerFile(path);
    ed->SaveButton->click();
    const QByteArray saved = contents(path);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_FALSE(FileModified);
    ed.reset();

    auto again = open<TZ81K74100Form>(1);
    EXPECT_EQ(again->SensorCombo->currentIndex(), 0);
    script.answerFile(path);
    again->LoadButton->click();
    EXPECT_EQ(again->SensorCombo->currentIndex(), rowForCode(4));
    EXPECT_EQ(again->KompensationComboBox->currentIndex(), 3);
    EXPECT_EQ(again->EditManTemp->text(), QStringLiteral("21,5"));
    EXPECT_FALSE(again->EditManTemp->isHidden());
    EXPECT_EQ(again->AnfangFloatSpinEdit->value(), -20.0);
    EXPECT_EQ(again->EndFloatSpinEdit->value(), 480.5);
    EXPECT_EQ(again->AusgangRadioGroup->itemIndex(), 6);
    EXPECT_EQ(again->KennlinieRadioGroup->itemIndex(), 1);
    EXPECT_EQ(again->FehlerRadioGroup->itemIndex(), 1);
    EXPECT_EQ(again->EditMessStelle->text(), QStringLiteral("TK 74"));
    // Saved again under its name: the same bytes.
    ASSERT_TRUE(again->SaveButtonClick(again->MenuItem4));
    EXPECT_EQ(contents(path).toHex(' '), saved.toHex(' '));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join(u'|').toStdString();
}

TEST_F(Z81k74100Window, TheWindowShowsEverythingUncut)
{
    enum Setup { AfterRead, LineResistance, LongNameAndSpanWarning };
    struct Case {
        const char *name;
        const char *lang;
        Setup setup;
    };
    const Case cases[] = {
        {"read_de", "de", AfterRead},       {"read_en", "en", AfterRead},
        {"read_fr", "fr", AfterRead},       {"twowire_de", "de", LineResistance},
        {"twowire_en", "en", LineResistance}, {"twowire_fr", "fr", LineResistance},
        {"mv_de", "de", LongNameAndSpanWarning}, {"mv_fr", "fr", LongNameAndSpanWarning},
    };
    dev.withRegisters([](devsim::RegisterImage &r) {
        r[5100] = 0x0104; // Typ K with the manual reference temperature: its row shows
        r[5101] = 3;
    });
    const QString folder = qEnvironmentVariable("PARVISTO_SCREENSHOTS");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setLanguage(c.lang);
        auto ed = openOnDevice(noImage);
        ed->show();
        read(*ed);
        PopupForm->hide();
        switch (c.setup) {
        case AfterRead:
            EXPECT_FALSE(ed->EditManTemp->isHidden());
            break;
        case LineResistance:
            choose(ed->SensorCombo, 0);
            choose(ed->KompensationComboBox, 2);
            EXPECT_FALSE(ed->EditOfs2Wire->isHidden());
            break;
        case LongNameAndSpanWarning:
            choose(ed->SensorCombo, rowForCode(10)); // mV-Eingang ±1000 mV (min. Spanne 50 mV)
            edit(ed->AnfangFloatSpinEdit, 0.0);
            edit(ed->EndFloatSpinEdit, 10.0);
            EXPECT_FALSE(ed->SpanError->isHidden());
            break;
        }
        settle(20);
        pvtest::LayoutChecks checks;
        checks.strict = true;
        EXPECT_EQ(pvtest::layoutFaults(ed->ClientArea, checks), QStringList());
        for (int i = 0; i < ed->KompensationComboBox->count(); ++i) {
            const QString item = ed->KompensationComboBox->itemText(i);
            EXPECT_LE(ed->KompensationComboBox->fontMetrics().horizontalAdvance(item) + 36,
                      ed->KompensationComboBox->width()) << item.toStdString();
        }
        EXPECT_FALSE(ed->ImageAnschaltung->pixmap().isNull());
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            ed->grab().save(QDir(folder).filePath(QStringLiteral("z81k74100_%1.png").arg(QString::fromLatin1(c.name))));
        }
    }
}
