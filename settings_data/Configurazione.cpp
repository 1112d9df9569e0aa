/*
 * Maps the Configurazione fields to their stored names, reads the table's first record into
 * optional values and writes chosen fields back. Each field is looked up by name and its raw value
 * handed to a stored:: converter. The file overloads wrap the database ones through
 * stored::onFile. readNumbering builds on the full read.
 */
#include "settings_data/Configurazione.h"

#include "platform/dao/Dao.h"
#include "platform/files/Paths.h"
#include "settings_data/StoredValues.h"

#include <array>
#include <cmath>
#include <limits>

namespace settings {

namespace {

// Indexed by the ConfigField value, so the order must follow the enum's and the count must equal
// kConfigFieldCount; for example ConfigField::tempo, the ninth, names "tempo".
constexpr std::array<const char*, kConfigFieldCount> kNames{
    "MisuraFormWH", "MisuraFormLeft", "MisuraFormTop", "qualelayout", "meteo", "MeteoCode", "playlistFoto",
    "playlistVideo", "tempo", "tempochiamata", "avviso", "StringaScorrevole", "dindon", "cartellamp3",
    "NumerazioneSingola", "NovantanoveSingle", "NovantanoveStandard", "plyt"};

const QString kTable = QStringLiteral("Configurazione");

// Gives a positive whole millisecond count that fits int32, else the fallback. The value is
// rounded first: 1500.4 gives 1500, 0.4 rounds to 0 and gives the fallback, and 3e9 passes the
// 32-bit limit and gives the fallback too.
int interval(const std::optional<double>& ms, int fallback)
{
    if (!ms)
        return fallback;
    const double r = std::nearbyint(*ms);
    if (r <= 0 || r > double(std::numeric_limits<int32_t>::max()))
        return fallback;
    return int(r);
}

Outcome noRecord()
{
    return Outcome::failure(Outcome::Kind::NoRecord, QStringLiteral("Nessun record corrente."),
                            dao::Error::NoCurrentRecord);
}

} // namespace

QString configFieldName(ConfigField field)
{
    return QString::fromLatin1(kNames[size_t(field)]);
}

std::optional<ScreenTwips> screenSizeTwips(int code)
{
    switch (code) {
    case 1: return ScreenTwips{15360, 11520};
    case 2: return ScreenTwips{20490, 11520};
    case 3: return ScreenTwips{28800, 16200};
    default: return std::nullopt;
    }
}

QString Configurazione::weatherCodeShown() const
{
    return meteoCode.value_or(QStringLiteral("0000"));
}

int Configurazione::photoIntervalMs() const
{
    return interval(tempo, kDefaultPhotoIntervalMs);
}

int Configurazione::callIntervalMs() const
{
    return interval(tempochiamata, kDefaultCallIntervalMs);
}

QString Configurazione::chimePath(const QString& programFolder) const
{
    // Only Null falls back to the default; a stored empty path is returned as it is.
    if (dindon)
        return *dindon;
    return files::joinPath(programFolder, QString::fromLatin1(kDefaultChime));
}

Numbering Configurazione::numbering() const
{
    return numerazioneSingola.value_or(false) ? Numbering::Single : Numbering::Standard;
}

Configurazione readConfigurazione(const dao::Recordset& rs, QStringList* missingFields)
{
    // Looks a field up by name. A field the table lacks is added to missingFields, when that list
    // is given, and yields an invalid QVariant, so it reads as Null.
    auto v = [&](ConfigField f) {
        const int i = rs.fieldIndex(configFieldName(f));
        if (i < 0) {
            if (missingFields)
                *missingFields << configFieldName(f);
            return QVariant();
        }
        return rs.value(i);
    };
    // The bounds of a 16-bit integer, used for the screen size code and the layout number.
    constexpr double kShortMin = std::numeric_limits<int16_t>::min();
    constexpr double kShortMax = std::numeric_limits<int16_t>::max();
    Configurazione c;
    c.misuraFormWH = stored::whole(v(ConfigField::MisuraFormWH), kShortMin, kShortMax);
    c.misuraFormLeft = stored::number(v(ConfigField::MisuraFormLeft));
    c.misuraFormTop = stored::number(v(ConfigField::MisuraFormTop));
    const QVariant layout = v(ConfigField::qualelayout);
    c.qualelayout = stored::whole(layout, kShortMin, kShortMax);
    // The stored form is kept only for a non-Null value, so a value that names no layout, or one
    // beyond 16 bits, can still be named in a message.
    if (!layout.isNull())
        c.qualelayoutStored = stored::asStored(layout);
    c.meteo = stored::text(v(ConfigField::meteo));
    c.meteoCode = stored::text(v(ConfigField::MeteoCode));
    c.playlistFoto = stored::text(v(ConfigField::playlistFoto));
    c.playlistVideo = stored::text(v(ConfigField::playlistVideo));
    c.tempo = stored::number(v(ConfigField::tempo));
    c.tempochiamata = stored::number(v(ConfigField::tempochiamata));
    c.avviso = stored::yesNo(v(ConfigField::avviso));
    c.stringaScorrevole = stored::text(v(ConfigField::StringaScorrevole));
    c.dindon = stored::text(v(ConfigField::dindon));
    c.cartellamp3 = stored::text(v(ConfigField::cartellamp3));
    c.numerazioneSingola = stored::yesNo(v(ConfigField::NumerazioneSingola));
    c.novantanoveSingle = stored::yesNo(v(ConfigField::NovantanoveSingle));
    c.novantanoveStandard = stored::yesNo(v(ConfigField::NovantanoveStandard));
    c.plyt = stored::text(v(ConfigField::plyt));
    return c;
}

ConfigurazioneRead readConfigurazione(dao::Database& db)
{
    ConfigurazioneRead out;
    try {
        auto rs = db.openRecordset(kTable);
        // An empty table gives NoRecord, with every value Null.
        if (rs->eof()) {
            out.outcome = noRecord();
            return out;
        }
        out.values = readConfigurazione(*rs, &out.missingFields);
    } catch (const dao::Error& e) {
        // Everything read before the error is dropped, so a failed read never carries partial
        // values or missing-field names.
        out = {};
        out.outcome = Outcome::fromError(e);
    }
    return out;
}

ConfigurazioneRead readConfigurazione(const dao::DatabaseFile& file)
{
    return stored::onFile<ConfigurazioneRead>(file, [](dao::Database& db) { return readConfigurazione(db); });
}

Outcome saveConfigFields(dao::Database& db, const std::vector<std::pair<ConfigField, QVariant>>& values)
{
    std::vector<std::pair<QString, QVariant>> named;
    for (const auto& [field, value] : values)
        named.emplace_back(configFieldName(field), value);
    // The whole set goes into one edit of the first record; noRecord() is supplied as the outcome
    // for a table that has no record.
    return stored::editFirstRecord(db, kTable, named, noRecord());
}

Outcome saveConfigFields(const dao::DatabaseFile& file, const std::vector<std::pair<ConfigField, QVariant>>& values)
{
    return stored::onFile<Outcome>(file, [&](dao::Database& db) { return saveConfigFields(db, values); });
}

Outcome saveConfigField(dao::Database& db, ConfigField field, const QVariant& value)
{
    return saveConfigFields(db, {{field, value}});
}

Outcome saveConfigField(const dao::DatabaseFile& file, ConfigField field, const QVariant& value)
{
    return saveConfigFields(file, {{field, value}});
}

NumberingRead readNumbering(const dao::DatabaseFile& file)
{
    NumberingRead out;
    const ConfigurazioneRead r = readConfigurazione(file);
    out.outcome = r.outcome;
    // On failure the mode stays Standard and fieldMissing stays false.
    if (!r.ok())
        return out;
    // Absence is taken from the read's missingFields, matched without regard to case; the field
    // then reads as Null, which numbering() turns into Standard.
    out.fieldMissing = !r.hasField(ConfigField::NumerazioneSingola);
    out.mode = r.values.numbering();
    return out;
}

} // namespace settings
