#include "settings_data/Configurazione.h"

#include "platform/dao/Dao.h"
#include "platform/files/Paths.h"

#include <array>
#include <cmath>
#include <limits>

namespace settings {

namespace {

constexpr std::array<const char*, kConfigFieldCount> kNames{
    "MisuraFormWH", "MisuraFormLeft", "MisuraFormTop", "qualelayout", "meteo", "MeteoCode", "playlistFoto",
    "playlistVideo", "tempo", "tempochiamata", "avviso", "StringaScorrevole", "dindon", "cartellamp3",
    "NumerazioneSingola", "NovantanoveSingle", "NovantanoveStandard", "plyt"};

const QString kTable = QStringLiteral("Configurazione");

std::optional<double> numberOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> wholeOf(const QVariant& v, double lo, double hi)
{
    const auto d = numberOf(v);
    if (!d)
        return std::nullopt;
    const double r = std::nearbyint(*d);
    if (r < lo || r > hi)
        return std::nullopt;
    return int(r);
}

std::optional<QString> textOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

std::optional<bool> yesNoOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok && n == -1;   // only True counts
}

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
    auto v = [&](ConfigField f) {
        const int i = rs.fieldIndex(configFieldName(f));
        if (i < 0) {
            if (missingFields)
                *missingFields << configFieldName(f);
            return QVariant();
        }
        return rs.value(i);
    };
    constexpr double kShortMin = std::numeric_limits<int16_t>::min();
    constexpr double kShortMax = std::numeric_limits<int16_t>::max();
    Configurazione c;
    c.misuraFormWH = wholeOf(v(ConfigField::MisuraFormWH), kShortMin, kShortMax);
    c.misuraFormLeft = numberOf(v(ConfigField::MisuraFormLeft));
    c.misuraFormTop = numberOf(v(ConfigField::MisuraFormTop));
    c.qualelayout = wholeOf(v(ConfigField::qualelayout), kShortMin, kShortMax);
    c.meteo = textOf(v(ConfigField::meteo));
    c.meteoCode = textOf(v(ConfigField::MeteoCode));
    c.playlistFoto = textOf(v(ConfigField::playlistFoto));
    c.playlistVideo = textOf(v(ConfigField::playlistVideo));
    c.tempo = numberOf(v(ConfigField::tempo));
    c.tempochiamata = numberOf(v(ConfigField::tempochiamata));
    c.avviso = yesNoOf(v(ConfigField::avviso));
    c.stringaScorrevole = textOf(v(ConfigField::StringaScorrevole));
    c.dindon = textOf(v(ConfigField::dindon));
    c.cartellamp3 = textOf(v(ConfigField::cartellamp3));
    c.numerazioneSingola = yesNoOf(v(ConfigField::NumerazioneSingola));
    c.novantanoveSingle = yesNoOf(v(ConfigField::NovantanoveSingle));
    c.novantanoveStandard = yesNoOf(v(ConfigField::NovantanoveStandard));
    c.plyt = textOf(v(ConfigField::plyt));
    return c;
}

ConfigurazioneRead readConfigurazione(dao::Database& db)
{
    ConfigurazioneRead out;
    try {
        auto rs = db.openRecordset(kTable);
        if (rs->eof()) {
            out.outcome = noRecord();
            return out;
        }
        out.values = readConfigurazione(*rs, &out.missingFields);
    } catch (const dao::Error& e) {
        out = {};
        out.outcome = Outcome::fromError(e);
    }
    return out;
}

ConfigurazioneRead readConfigurazione(const QString& databasePath)
{
    try {
        auto db = dao::Database::open(databasePath);
        return readConfigurazione(*db);
    } catch (const dao::Error& e) {
        ConfigurazioneRead out;
        out.outcome = Outcome::fromError(e);
        return out;
    }
}

Outcome saveConfigFields(dao::Database& db, const std::vector<std::pair<ConfigField, QVariant>>& values)
{
    try {
        auto rs = db.openRecordset(kTable);
        if (rs->eof())
            return noRecord();
        rs->edit();
        try {
            for (const auto& [field, value] : values)
                rs->setValue(configFieldName(field), value);
            rs->update();
        } catch (...) {
            if (rs->editing())
                rs->cancelUpdate();
            throw;
        }
    } catch (const dao::Error& e) {
        return Outcome::fromError(e);
    }
    return {};
}

Outcome saveConfigFields(const QString& databasePath, const std::vector<std::pair<ConfigField, QVariant>>& values)
{
    try {
        auto db = dao::Database::open(databasePath);
        return saveConfigFields(*db, values);
    } catch (const dao::Error& e) {
        return Outcome::fromError(e);
    }
}

Outcome saveConfigField(dao::Database& db, ConfigField field, const QVariant& value)
{
    return saveConfigFields(db, {{field, value}});
}

Outcome saveConfigField(const QString& databasePath, ConfigField field, const QVariant& value)
{
    return saveConfigFields(databasePath, {{field, value}});
}

NumberingRead readNumbering(const QString& databasePath)
{
    NumberingRead out;
    const ConfigurazioneRead r = readConfigurazione(databasePath);
    out.outcome = r.outcome;
    if (!r.ok())
        return out;
    out.fieldMissing = !r.hasField(ConfigField::NumerazioneSingola);
    out.mode = r.values.numbering();
    return out;
}

} // namespace settings
