#pragma once
// Configurazione, the one settings record of a display, in both generations. Every field may hold
// Null: the record keeps it as an empty std::optional, and the functions below give the value a
// reader takes for a Null. Writers change one field (or a few) and leave all others as they are.
#include "settings_data/Generation.h"
#include "settings_data/Outcome.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace dao { class Database; class Recordset; struct DatabaseFile; }

namespace settings {

// The fields, named as the shipped files spell them (matched without regard to case).
enum class ConfigField {
    MisuraFormWH, MisuraFormLeft, MisuraFormTop, qualelayout, meteo, MeteoCode, playlistFoto, playlistVideo,
    tempo, tempochiamata, avviso, StringaScorrevole, dindon, cartellamp3,
    NumerazioneSingola,                      // generation 2
    NovantanoveSingle, NovantanoveStandard,  // generation 3
    plyt,                                    // generation 3
};
inline constexpr int kConfigFieldCount = 18;
QString configFieldName(ConfigField field);

// Single numbering: one number sequence for all counters and one shared call file ("Nr4All.txt");
// standard numbering: one sequence and one call file per counter.
enum class Numbering { Standard, Single };

// The outer size of the display window for a screen size code (MisuraFormWH), twips.
struct ScreenTwips {
    double width;
    double height;
};
// 1 -> 15360 x 11520, 2 -> 20490 x 11520, 3 -> 28800 x 16200; nullopt for any other code.
std::optional<ScreenTwips> screenSizeTwips(int code);

struct Configurazione {
    std::optional<int> misuraFormWH;      // screen size code (16-bit)
    std::optional<double> misuraFormLeft;  // twips
    std::optional<double> misuraFormTop;
    std::optional<int> qualelayout;        // 99 = LayoutBase, 1..10 = Layout1..Layout10 (16-bit)
    // qualelayout as stored (stored::asStored), for a message naming a value that names no layout,
    // one beyond 16 bits included ("1e+300", "40000"); nullopt for Null.
    std::optional<QString> qualelayoutStored;
    std::optional<QString> meteo;
    std::optional<QString> meteoCode;
    std::optional<QString> playlistFoto;
    std::optional<QString> playlistVideo;
    std::optional<double> tempo;           // ms
    std::optional<double> tempochiamata;   // ms
    std::optional<bool> avviso;            // True only; False and other values read as false
    std::optional<QString> stringaScorrevole;
    std::optional<QString> dindon;
    std::optional<QString> cartellamp3;
    std::optional<bool> numerazioneSingola;
    std::optional<bool> novantanoveSingle;
    std::optional<bool> novantanoveStandard;
    std::optional<QString> plyt;

    static constexpr int kDefaultPhotoIntervalMs = 20000;
    static constexpr int kDefaultCallIntervalMs = 10000;
    static constexpr const char* kDefaultChime = "\\doorbell2.wav";

    // The values readers take, Null defaults applied.
    QString weatherAddress() const { return meteo.value_or(QString()); }
    QString weatherCodeShown() const;   // "0000" for Null
    QString photoPlaylist() const { return playlistFoto.value_or(QString()); }
    QString videoPlaylist() const { return playlistVideo.value_or(QString()); }
    // The slideshow and poll intervals: Null, and a value a timer cannot take (0 or less, past a
    // 32-bit whole number), give the defaults.
    int photoIntervalMs() const;
    int callIntervalMs() const;
    bool callPopup() const { return avviso.value_or(false); }
    QString scrollingText() const { return stringaScorrevole.value_or(QString()); }
    // `dindon`, or the program folder's "\doorbell2.wav" for Null.
    QString chimePath(const QString& programFolder) const;
    QString mp3Folder() const { return cartellamp3.value_or(QString()); }
    // Generation 2: single numbering exactly when NumerazioneSingola holds True (Null, False: standard).
    Numbering numbering() const;
    // Generation 3: the number after 99 is 1 in single (standard) numbering.
    bool singleRestartsAfter99() const { return novantanoveSingle.value_or(false); }
    bool standardRestartsAfter99() const { return novantanoveStandard.value_or(false); }
};

struct ConfigurazioneRead {
    Outcome outcome;            // Ok, NoRecord, TableMissing or DatabaseError
    Configurazione values;      // all Null unless Ok
    QStringList missingFields;  // fields the table lacks (read as Null)
    bool ok() const { return outcome.ok(); }
    bool hasField(ConfigField field) const { return !missingFields.contains(configFieldName(field), Qt::CaseInsensitive); }
};

// Reads the first record of "Configurazione".
ConfigurazioneRead readConfigurazione(dao::Database& db);
ConfigurazioneRead readConfigurazione(const dao::DatabaseFile& file);
// The record the recordset stands on.
Configurazione readConfigurazione(const dao::Recordset& rs, QStringList* missingFields = nullptr);

// Writes one field of the first record (bound as a parameter, converted to the field's type);
// every other field keeps its value. An invalid QVariant writes Null.
Outcome saveConfigField(dao::Database& db, ConfigField field, const QVariant& value);
Outcome saveConfigField(const dao::DatabaseFile& file, ConfigField field, const QVariant& value);
// Several fields in one update of the record (all or none).
Outcome saveConfigFields(dao::Database& db, const std::vector<std::pair<ConfigField, QVariant>>& values);
Outcome saveConfigFields(const dao::DatabaseFile& file, const std::vector<std::pair<ConfigField, QVariant>>& values);

// The numbering mode of a generation-2 installation as the console, the desk and the display take
// it at start: from Configurazione.NumerazioneSingola.
struct NumberingRead {
    Numbering mode = Numbering::Standard;
    // Ok; DatabaseError when the file or table cannot be read; NoRecord when Configurazione is empty.
    Outcome outcome;
    // The record is there but the field is not: standard numbering, and the caller may say so.
    bool fieldMissing = false;
    bool ok() const { return outcome.ok(); }
};
NumberingRead readNumbering(const dao::DatabaseFile& file);

} // namespace settings
