/*
 * Keeps the built-in device table and a working copy, DeviceNames, that settings overrides change.
 * OverrideDeviceRow rewrites only the caption and the three titles of one copied row from a
 * bar-separated value, and with no value restores only the built-in caption. DeviceRowByName and
 * DeviceTitle read the copy as it stands when called, so lookups made after an override see the
 * new captions.
 */
#include "common/devicetable.h"

#include <QStringList>

namespace pv {

namespace {
// Puts the type in the low byte and the variant in the next one: code(2, 4) gives 0x0402 = 1026,
// which DeviceTypeOf and DeviceVariantOf split back into 2 and 4.
constexpr uint32_t code(uint8_t type, uint8_t variant) { return uint32_t(type) | (uint32_t(variant) << 8); }
} // namespace

// clang-format off
const TDeviceTable DefaultDeviceNames = {{
    {QStringLiteral("-"), QStringLiteral("73400"), QStringLiteral("Temperatur-Messumformer"),
     QStringLiteral("Temperature Transmitter"), QStringLiteral("Transmetteur de température"),
     code(0, 0), QStringLiteral("IDB_Z81K73400_64")},
    {QStringLiteral("-"), QStringLiteral("74100"), QStringLiteral("Universal-Messumformer"),
     QStringLiteral("Universal Transmitter"), QStringLiteral("Transmetteur universel"),
     code(0, 1), QStringLiteral("IDB_Z81K74100_64")},
    {QStringLiteral("ZK 73100"), QStringLiteral("73100"), QStringLiteral("Temperatur-Messumformer"),
     QStringLiteral("Temperature Transmitter"), QStringLiteral("Transmetteur de température"),
     code(2, 0), QStringLiteral("IDB_ZK73100_64")},
    {QStringLiteral("ZK 73300"), QStringLiteral("73300"), QStringLiteral("Pt-Temperatur-Messumformer"),
     QStringLiteral("Pt Temperature Transmitter"), QStringLiteral("Pt Transmetteur de température"),
     code(2, 2), QStringLiteral("IDB_ZK73300_64")},
    {QStringLiteral("ZK 73500"), QStringLiteral("73500"), QStringLiteral("Ni-Temperatur-Messumformer"),
     QStringLiteral("Ni Temperature Transmitter"), QStringLiteral("Ni Transmetteur de température"),
     code(2, 4), QStringLiteral("IDB_ZK73500_64")},
    {QStringLiteral("ZK 73700"), QStringLiteral("73700"), QStringLiteral("KTY-Temperatur-Messumformer"),
     QStringLiteral("KTY Temperature Transmitter"), QStringLiteral("KTY Transmetteur de température"),
     code(2, 6), QStringLiteral("IDB_ZK73700_64")},
    {QStringLiteral("ZK 73900"), QStringLiteral("73900"), QStringLiteral("Thermoelement-Messumformer"),
     QStringLiteral("TC Temperature Transmitter"), QStringLiteral("TC Transmetteur de température"),
     code(2, 8), QStringLiteral("IDB_ZK73900_64")},
    {QStringLiteral("ZV 58300"), QStringLiteral("58300"), QStringLiteral("Grenzwertschalter"),
     QStringLiteral("Alarm Unit"), QStringLiteral("Unité d'alarme"),
     code(4, 2), QStringLiteral("IDB_ZV58300_64")},
    {QStringLiteral("ZV 58500"), QStringLiteral("58500"), QStringLiteral("Stromwächter"),
     QStringLiteral("Current Monitoring Relay"), QStringLiteral("Relais de surveillance de courant"),
     code(4, 3), QStringLiteral("IDB_ZV58500_64")},
    {QStringLiteral("-"), QStringLiteral("58700"), QStringLiteral("Spannungswächter"),
     QStringLiteral("Voltage Measuring Contactor"), QStringLiteral("Contacteur de mesure de tension"),
     code(4, 4), QStringLiteral("IDB_ZV58700_64")},
    {QStringLiteral("ZP 36500"), QStringLiteral("36500"), QStringLiteral("Funktions-Signalkonverter"),
     QStringLiteral("Function Signal Converter"), QStringLiteral("Fonction Convertisseur de signal"),
     code(13, 1), QStringLiteral("IDB_ZP36500_64")},
    {QStringLiteral("ZP 6150"), QStringLiteral("6150"), QStringLiteral("Funktions-Signalkonverter"),
     QStringLiteral("Function Signal Converter"), QStringLiteral("Fonction Convertisseur de signal"),
     code(15, 0), QStringLiteral("IDB_ZP6150_64")},
}};
// clang-format on

// Defined after the built-in table in the same file, so the copy sees it filled.
TDeviceTable DeviceNames = DefaultDeviceNames;

// The code is compared whole and case-sensitively, so "DE" or "de-CH" get the English title.
QString DeviceTitle(const TDeviceNames &row, const QString &language)
{
    if (language == QLatin1String("de"))
        return row.TitleDe;
    if (language == QLatin1String("fr"))
        return row.TitleFr;
    return row.TitleEn;
}

void OverrideDeviceRow(int row, const std::optional<QString> &value)
{
    // A row outside the table is ignored without notice, so a settings entry for a row that does
    // not exist changes nothing.
    if (row < 0 || row >= DeviceCount)
        return;
    // Only the working copy is written; DefaultDeviceNames stays as built so that a later reset
    // can read it.
    TDeviceNames &r = DeviceNames[size_t(row)];
    if (!value) {
        // Only the caption is restored; titles set by an earlier override of the same row stay as
        // they are.
        r.Name = DefaultDeviceNames[size_t(row)].Name;
        return;
    }
    // Splitting keeps empty parts: "A||B" gives caption "A", an empty German title, English "B",
    // and an empty French title because the fourth part is missing.
    const QStringList fields = value->split(u'|');
    // Whatever the settings hold, a field is one line of plain text of a size
    // a list and a caption can show.
    auto field = [&](qsizetype i) {
        // A value with fewer than four parts blanks the titles it lacks rather than keeping the
        // old ones.
        if (i >= fields.size())
            return QString();
        QString f = fields[i];
        // Other_Control covers tab, carriage return and line feed; the two Unicode separators
        // belong to other categories and so are named separately.
        for (QChar &c : f)
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        // With a limit of 64, a 70-unit field is cut to 64 units, or to 63 when the unit at index
        // 63 is a high surrogate, so a surrogate pair is never split.
        if (f.size() > kMaxOverrideField)
            f.truncate(f[kMaxOverrideField - 1].isHighSurrogate() ? kMaxOverrideField - 1 : kMaxOverrideField);
        return f;
    };
    // The caption may become "-", which IsListed then treats as an unlisted row.
    r.Name = field(0);
    r.TitleDe = field(1);
    r.TitleEn = field(2);
    r.TitleFr = field(3);
}

int DeviceRowByName(const QString &name)
{
    int found = -1;
    // The loop does not stop at a match, so the highest matching row wins; in the built-in table
    // "-" stands in rows 0, 1 and 9, and a search for it gives 9.
    for (int i = 0; i < DeviceCount; ++i)
        if (DeviceNames[size_t(i)].Name == name)
            found = i;
    return found;
}

} // namespace pv
