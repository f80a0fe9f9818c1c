// Writes the seed corpus of every fuzz target (tests/fuzz/corpus/<target>/):
// valid inputs that reach deep into each reader. The chains' seeds are whole
// runs against the simulated devices. Built on demand only:
//   cmake --build build --target fuzz_makeseeds && build/tests/fuzz/fuzz_makeseeds tests/fuzz/corpus
// A new target adds its seeds here.
#include "fuzzinput.h"

#include "device.h"
#include "devsim_twochannel.h"
#include "devsim_z81k74100.h"

#include "editors/limit/limitparameterfile.h"
#include "editors/limit/limittransfer.h"
#include "editors/temperature/parameterfile.h"
#include "editors/temperature/temperaturemodels.h"
#include "editors/temperature/z81k73400_transfer.h"
#include "editors/temperature/z81k74100_sensors.h"
#include "editors/temperature/z81k74100_transfer.h"
#include "editors/temperature/zk73100_sensors.h"
#include "editors/temperature/zk73100_transfer.h"
#include "editors/temperature/zk73300family_transfer.h"
#include "editors/twochannel/twochanneleditor.h"
#include "link/crc.h"
#include "link/identification.h"
#include "service/diagnosis.h"
#include "service/diagzp.h"
#include "service/faultdiag.h"
#include "service/kennlinie.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace pv;

namespace {

QString g_root;

// Makes the target's folder under g_root, then writes the file whole. If the file cannot be opened
// or fewer bytes are written than given, it only prints a message and carries on, so main still
// returns 0.
void write(const char *target, const char *name, const QByteArray &bytes)
{
    const QString dir = g_root + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + QLatin1String(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
}

// The write chains take their time from this function rather than the system clock, so whatever
// time they record is the same on each run and the seeds come out the same.
QDateTime fixedClock() { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); }

// Clears the device log first, so the request count printed below covers this chain alone.
// recordChain drives the chain and answers each frame with the simulated device's reply. A chain
// that does not finish is reported as NOT DONE, but its seed is still returned and written.
QByteArray run(RequestChain &chain, devsim::Device &dev)
{
    dev.clearLog();
    bool done = false;
    const QByteArray seed =
        pvfuzz::recordChain(chain, [&](const QByteArray &frame) { return dev.respondBytes(frame); }, done);
    std::fprintf(stderr, "%s after %zu requests\n", done ? "done" : "NOT DONE", dev.requests().size());
    return seed;
}

// Big-endian, high byte first: 0x1234 gives the bytes 0x12, 0x34.
QByteArray word(uint16_t w)
{
    QByteArray b;
    b.append(char(w >> 8)).append(char(w & 0xFF));
    return b;
}

void parameterFiles()
{
    // The loop ends when temperatureModel returns null for a row. Each model gets two files, one
    // under its unit name and one with "-held" appended.
    for (int row = 0; const TTemperatureModel *m = temperatureModel(row); ++row) {
        TDeviceData d{};
        d.DeviceType = m->deviceType;
        d.Variant = m->variant;
        d.MeasuringPoint = text16FromString(QStringLiteral("TT-%1").arg(row));
        d.CurvePoints = curve::KennlinieExamples[0].Points;
        // Settings each model's window shows: its first sensor and connection,
        // 0 to 100, and a Z81K73400 word of Pt 100, 3-wire, 0 to 100 degC, 4 to 20 mA.
        d.PcSet = defaultParameterSet();
        if (m->layout == TRecordLayout::ZK73300Family) {
            // The row index minus 3 is taken as the ZkModel value, so rows 3 and up are treated as
            // the family in order: row 3 gives value 0.
            const ZkModel family = ZkModel(row - 3);
            d.PcSet.Sensor = zkModelInfo(family).sensors[0].Code;
            d.PcSet.Connection = quint8(connectionCodeForEntry(family, 0));
        }
        d.ConfigWord = 0x12D28;
        write("parameterfile", m->unit, buildTemperatureFile(fileModelOf(*m), d));
        // Values the window shows by its own rule and the file carries as they are.
        d.MeasuringPoint = text16Padded("TT\x01" "12", 0);
        d.PcSet.Connection = 3;
        d.PcSet.Output = 12;
        d.PcSet.ErrorValue = 5;
        d.PcSet.RangeEnd = 900.0f;
        d.DipWord = 0x00000004;
        d.ConfigWord = 0xFFFFFFFD;
        write("parameterfile", (QByteArray(m->unit) + "-held").constData(), buildTemperatureFile(fileModelOf(*m), d));
    }
}

void catalogues()
{
    // One catalogue that covers a context line, several reference comments, escaped quotes, tab
    // and backslash, a translation continued over several quoted lines, an empty msgstr and a
    // plural entry.
    write("catalogue", "entries.po",
          "# comment\n#: kennlinie.rsohm\nmsgctxt \"kennlinie.rsohm\"\nmsgid \"Ohm\"\nmsgstr \"Ohms\"\n\n"
          "#: main.rsa main.rsb\nmsgid \"Zeile\\n\\\"zwei\\\"\"\nmsgstr \"\"\n\"Line \\t\"\n\"two\\\\\"\n\n"
          "msgid \"x\"\nmsgid_plural \"xs\"\nmsgstr[0] \"y\"\n");
}

void link()
{
    // The frame is 7 bytes, followed by its Modbus CRC.
    std::vector<uint8_t> f{0x44, 0x03, 0x04, 0x00, 0x02, 0x01, 0x20};
    const uint16_t crc = crcModbus(f);
    // The CRC goes in low byte first, then high byte.
    f.push_back(uint8_t(crc & 0xFF));
    f.push_back(uint8_t(crc >> 8));
    const QByteArray frame(reinterpret_cast<const char *>(f.data()), qsizetype(f.size()));
    // request 0, the whole answer, silence, the handler sends nothing more
    write("link", "whole", QByteArray(1, 0) + char(frame.size()) + frame + QByteArray(2, 0));
    // the answer in two pieces, the handler asks again, then no answer at all
    write("link", "split", QByteArray(1, 0) + char(4) + frame.left(4) + char(5) + frame.mid(4) + QByteArray(1, 0)
                               + char(1) + QByteArray(1, 0));
}

void settings()
{
    write("settings", "typical",
          "[General]\nPosX=100\nPosY=50\nDimX=800\nDimY=600\nFile1=/home/a/zk.dat\nLoadPath=/home/a\n"
          "Language=de\nTempMWZ=1\nVersion=3.10.0\nStartInfo=0\nComAutoStart=1\n73400=Z81K73400|x|y|z\n");
}

void curves()
{
    QByteArray in(1, 1); // shown in Fahrenheit
    for (const TCurvePoint &p : curve::KennlinieExamples[0].Points) {
        // Each point's two values are copied as raw host-order bytes, output value first, so the
        // seed follows the byte order of the machine that builds it.
        in.append(reinterpret_cast<const char *>(&p.OutputValue), sizeof p.OutputValue);
        in.append(reinterpret_cast<const char *>(&p.InputValue), sizeof p.InputValue);
    }
    // typed: row 3 output "999", row 5 input "12,5"
    in += char(3 << 1 | 1) + QByteArray(1, 3) + "999" + char(5 << 1) + QByteArray(1, 4) + "12,5";
    // Each typed cell is one byte, the row shifted left once with bit 0 set for output, then a
    // length byte and the text. Row 3 output gives 7, 3, "999"; row 5 input gives 10, 4, "12,5".
    write("curve", "pt100", in);
}

void chains()
{
    {
        devsim::Device dev(devsim::Model::ZK73100);
        TDeviceData d{};
        zk73100::initDeviceRecord(d);
        zk73100::ReadChain read(d, zk73100::offeredRows(d.Firmware));
        // The read seed is a 0 byte, the firmware as a big-endian word, then the recorded
        // exchange.
        write("chains_zk73100", "read", QByteArray(1, 0) + word(d.Firmware) + run(read, dev));
        // Named write_ so the local does not hide the file-scope write() called on the next line.
        // The write seed starts with 3 instead of 0.
        zk73100::WriteChain write_(d, true, fixedClock);
        write("chains_zk73100", "write", QByteArray(1, 3) + word(d.Firmware) + run(write_, dev));
    }
    const std::pair<ZkModel, devsim::Model> family[] = {{ZkModel::ZK73300, devsim::Model::ZK73300},
                                                        {ZkModel::ZK73500, devsim::Model::ZK73500},
                                                        {ZkModel::ZK73700, devsim::Model::ZK73700},
                                                        {ZkModel::ZK73900, devsim::Model::ZK73900}};
    for (const auto &[model, sim] : family) {
        devsim::Device dev(sim);
        TDeviceData d{};
        zkInitDeviceRecord(model, d);
        // Bits 2 and up carry the model's number. The read seed keeps the low two bits clear and
        // the write seed sets both: a model of value 2 gives 8 for read and 11 for write.
        const char which = char(int(model) << 2);
        ZkReadChain read(model, d);
        const QByteArray n = QByteArray::number(int(model));
        write("chains_zk73300family", ("read" + n).constData(), QByteArray(1, which) + run(read, dev));
        ZkWriteChain write_(d, true, fixedClock);
        write("chains_zk73300family", ("write" + n).constData(), QByteArray(1, char(which | 3)) + run(write_, dev));
    }
    {
        devsim::Device dev(devsim::Model::Z81K73400);
        TDeviceData d{};
        z81k73400::initDeviceRecord(d);
        z81k73400::ReadChain read(d);
        write("chains_z81k73400", "read", QByteArray(1, 0) + run(read, dev));
        // The config word goes into the seed as 4 raw host-order bytes. It must equal the value
        // the lambda below returns.
        const uint32_t configWord = 0x12345;
        z81k73400::WriteChain write_(d.MeasuringPoint, [] { return 0x12345u; }, fixedClock);
        write("chains_z81k73400", "write",
              QByteArray(1, 1) + QByteArray(reinterpret_cast<const char *>(&configWord), 4) + run(write_, dev));
    }
    {
        devsim::Device dev(devsim::Model::Z81K74100);
        // The value returned by the attach call is kept until the end of this block.
        const auto flash = devsim::attachZ81k74100Upload(dev);
        TDeviceData d{};
        z81k74100::initDeviceRecord(d);
        z81k74100::ReadChain read(d);
        write("chains_z81k74100", "read", QByteArray(1, 0) + run(read, dev));
        // the device holds set 1: set 3 is uploaded
        z81k74100::WriteChain write_(d, 3, fixedClock, devsim::standInSensorSet);
        // 1 | 3 << 1 is 7: bit 0 marks the write, and the set number 3 sits above it.
        write("chains_z81k74100", "write-upload", QByteArray(1, 1 | 3 << 1) + run(write_, dev));
    }
}

// The identity an identification finds on the simulated device.
TDeviceIdentity identityOf(devsim::Device &dev)
{
    TDeviceIdentity id;
    // Register 3000 holds the type in its low byte and the variant in its high byte. Register 3001
    // holds the OEM number high and the hardware letter low.
    id.DeviceType = uint8_t(dev.reg(3000) & 0xFF);
    id.Variant = uint8_t(dev.reg(3000) >> 8);
    id.OemNumber = uint8_t(dev.reg(3001) >> 8);
    id.HardwareLetter = uint8_t(dev.reg(3001) & 0xFF);
    id.Firmware = dev.reg(3028);
    // The mode byte is read from register 22 for device types below 4 and from register 102 for
    // the rest.
    id.ModeByte = uint8_t(dev.reg(id.DeviceType < 4 ? 22 : 102));
    return id;
}

QByteArray identityBytes(const TDeviceIdentity &id)
{
    QByteArray b;
    b.append(char(id.DeviceType)).append(char(id.Variant)).append(char(id.OemNumber));
    // Seven bytes in this order, with the firmware as a big-endian word. The diagnosis seeds put
    // them right after their first byte.
    b.append(char(id.HardwareLetter)).append(word(id.Firmware)).append(char(id.ModeByte));
    return b;
}

std::function<QByteArray(const QByteArray &)> responder(devsim::Device &dev)
{
    // The device is captured by reference, so the returned function must not be called after dev
    // is gone.
    return [&dev](const QByteArray &frame) { return dev.respondBytes(frame); };
}

void limitFamily()
{
    const std::pair<TLimitModel, devsim::Model> models[] = {{TLimitModel::ZV58300, devsim::Model::ZV58300},
                                                           {TLimitModel::ZV58500, devsim::Model::ZV58500},
                                                           {TLimitModel::ZV58700, devsim::Model::ZV58700}};
    for (const auto &[model, sim] : models) {
        const QByteArray n = QByteArray::number(int(model));
        TLimitDeviceData rec;
        InitDeviceRecord(model, rec);
        rec.MeasuringPoint = text16FromString(QStringLiteral("LV-") + QString::number(int(model)));
        rec.Parameters.Filter = 100.0f;
        rec.Parameters.ShuntVoltage = 60.0f;
        rec.Parameters.ShuntCurrent = 100.0f;
        // The normal file, with filter and shunt values set on top of the model's initial record.
        write("limitfile", ("zv" + n).constData(), buildLimitFile(model, rec));
        // A file of values the window cannot show, which loads as it stands.
        TLimitDeviceData odd = rec;
        odd.Parameters.Contact = 3;
        odd.Parameters.TeachIn = 5;
        odd.Parameters.Alarm = 7;
        odd.Parameters.Hysteresis = 5000;
        odd.Parameters.FaultMask = 0xFF03;
        const uint8_t tag[] = {0x01, 0x4C, 0x53, 0x07, 0x2D, 0x37, 0xE4, 0x85, 0x20};
        // Zeroing first leaves every byte after the 9 copied tag bytes at zero.
        odd.MeasuringPoint = {};
        std::copy(std::begin(tag), std::end(tag), odd.MeasuringPoint.begin());
        write("limitfile", ("odd" + n).constData(), buildLimitFile(model, odd));

        devsim::Device dev(sim);
        const char which = char(int(model) << 2);
        // The read chain works on a scratch record built from rec, and its seed begins with the
        // model's number shifted left by 2.
        LimitReadChain read(model, limitReadScratch(rec));
        write("chains_limit", ("read" + n).constData(), QByteArray(1, which) + run(read, dev));
        LimitWriteChain write_(model, rec, true, fixedClock);
        write("chains_limit", ("write" + n).constData(), QByteArray(1, char(which | 3)) + run(write_, dev));
    }
}

void twoChannelFamily()
{
    using namespace twochannel;
    const std::pair<twochannel::TwoChannelModel, devsim::Model> models[] = {{twochannel::TwoChannelModel::ZP36500, devsim::Model::ZP36500},
                                                               {twochannel::TwoChannelModel::ZP6150, devsim::Model::ZP6150}};
    for (const auto &[model, sim] : models) {
        const QByteArray n = QByteArray::number(int(model));
        TwoChannelEditorModel editor(model);
        // The first file is the editor's state as constructed. The second is written after
        // switching to the customer mode and filling five labels and a memo.
        write("twochannelfile", ("mode0-" + n).constData(), editor.parameterFileBytes());
        editor.userSelectMode(editor.traits().CustomerMode);
        editor.Customer.Labels = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                  QStringLiteral("E")};
        editor.Customer.Memo = QStringLiteral("memo");
        write("twochannelfile", ("customer-" + n).constData(), editor.parameterFileBytes());

        devsim::Device dev(sim);
        const auto sets = devsim::attachTwoChannel(dev);
        TwoChannelEditorModel fresh(model);
        const TDeviceIdentity id = identityOf(dev);
        // 4 for ZP6150, 0 otherwise. Both seeds then carry the firmware word and the mode byte
        // before the exchange, and the write seed also sets bit 0.
        const char which = char(model == twochannel::TwoChannelModel::ZP6150 ? 4 : 0);
        auto read = fresh.readChain(id);
        write("chains_twochannel", ("read" + n).constData(),
              QByteArray(1, which) + word(id.Firmware) + char(id.ModeByte) + run(*read, dev));
        // Writes set 0 with the record built from the editor's controls under the name FUZZ.
        auto write_ = fresh.writeChain(0, fresh.ControlsToRecord(QStringLiteral("FUZZ")), fixedClock);
        write("chains_twochannel", ("write" + n).constData(),
              QByteArray(1, char(which | 1)) + word(id.Firmware) + char(id.ModeByte) + run(*write_, dev));
    }
}

void identification()
{
    for (const devsim::Model sim : {devsim::Model::ZK73300, devsim::Model::ZV58500, devsim::Model::ZP6150}) {
        devsim::Device dev(sim);
        TDeviceIdentity id;
        IdentifyChain chain(id);
        // recordSteps sends the first request, passes each device answer to the chain, and stops
        // as soon as the callback returns nullopt, which happens on any outcome other than Send.
        const QByteArray seed = pvfuzz::recordSteps(chain.start(), responder(dev), [&](const pvfuzz::Answer &a) {
            const IdentifyChain::Next n = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
            return n.outcome == IdentifyChain::Outcome::Send ? std::optional(n.request) : std::nullopt;
        });
        write("identification", devsim::modelInfo(sim).name, seed);
    }
}

// The setup and one poll, as a window runs them after the identification.
QByteArray diagnosisRun(DiagnosisChain &chain, devsim::Device &dev, const TDeviceIdentity &id)
{
    const QByteArray seed = pvfuzz::recordSteps(chain.startSetup(id), responder(dev), [&](const pvfuzz::Answer &a) {
        const DiagnosisChain::Next n = chain.answer(a.frame.data(), a.flags, int(a.frame.size()));
        // SetupDone with a nonzero function code still carries a request, the first poll. It is
        // sent, and the answer to it ends the run unless the chain asks for more.
        const bool more = n.outcome == DiagnosisChain::Outcome::Send
                          || (n.outcome == DiagnosisChain::Outcome::SetupDone && n.request.Fc != 0);
        return more ? std::optional(n.request) : std::nullopt;
    });
    std::fprintf(stderr, "diagnosis after %zu requests\n", dev.requests().size());
    return seed;
}

void diagnosis()
{
    for (const devsim::Model sim : {devsim::Model::ZK73100, devsim::Model::Z81K73400, devsim::Model::ZK73500}) {
        devsim::Device dev(sim);
        const TDeviceIdentity id = identityOf(dev);
        TDiagSetup setup;
        DiagChain chain(setup);
        // The first byte picks the chain kind: 0 for DiagChain, 1 for FaultDiagChain, and 2 or 6
        // for the two-channel chain, the extra 4 marking ZP6150.
        write("diagnosis", devsim::modelInfo(sim).name, QByteArray(1, 0) + identityBytes(id) + diagnosisRun(chain, dev, id));
    }
    for (const devsim::Model sim : {devsim::Model::ZV58300, devsim::Model::ZV58500}) {
        devsim::Device dev(sim);
        const TDeviceIdentity id = identityOf(dev);
        TFaultDiagSetup setup;
        FaultDiagChain chain(setup);
        write("diagnosis", devsim::modelInfo(sim).name, QByteArray(1, 1) + identityBytes(id) + diagnosisRun(chain, dev, id));
    }
    for (const devsim::Model sim : {devsim::Model::ZP36500, devsim::Model::ZP6150}) {
        devsim::Device dev(sim);
        const auto sets = devsim::attachTwoChannel(dev);
        const TDeviceIdentity id = identityOf(dev);
        TTwoChannelDiag diag;
        TwoChannelDiagChain chain(diag);
        // 2 | 4 is 6.
        const char which = char(sim == devsim::Model::ZP6150 ? 2 | 4 : 2);
        write("diagnosis", devsim::modelInfo(sim).name, QByteArray(1, which) + identityBytes(id) + diagnosisRun(chain, dev, id));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exactly one argument, the corpus folder, is accepted; anything else exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // g_root must be set before any of the writers below run, since every path is built from it.
    g_root = QString::fromLocal8Bit(argv[1]);
    parameterFiles();
    catalogues();
    link();
    settings();
    curves();
    chains();
    limitFamily();
    twoChannelFamily();
    identification();
    diagnosis();
    return 0;
}
