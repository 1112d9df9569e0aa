#pragma once
// The weather window of both settings programs ("Impostazione Meteo per FrontEnd"): finds a town
// in the shipped list `ComuniMeteo`, previews its forecast box and saves the town code and the
// forecast box's address in `Configurazione`. Generation 3 also empties the search after a save
// and tells its opener when it unloads (the start window then empties its title). The town list
// and the stored town are settings_data/WeatherTowns.h.
#include "settings_common/SettingsProgram.h"

#include <QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
namespace dao { class RecordsetModel; }
namespace settings { class TownList; }
namespace web { class BrowserBox; }

namespace settings_common {

// The forecast box's address: the prefix, the town code, the fixed query.
inline const QString kWeatherAddressPrefix = QStringLiteral("http://meteo.quevora.it/box/previsioni.php?citta=");
inline const QString kWeatherAddressQuery = QStringLiteral(
    "&type=day2&width=450&ico=swf1&lang=ita&days=5&font=Arial&fontsize=12&bg=FFFFFF&fg=000000"
    "&bgtitle=0099FF&fgtitle=FFFFFF&bgtab=F0F0F0&fglink=1773C2");
QString WeatherAddress(const QString& townCode);

// The number a code reads as from its start (leading blanks skipped, the digits up to the first
// other character; 0 without digits), as the save's first test reads it.
qulonglong LeadingNumber(const QString& text);
// A town code that can be stored: one or more digits and nothing else.
bool IsTownCode(const QString& text);

inline const QString kWeatherSaved = QStringLiteral("Impostazioni Meteo aggiornate !");
inline const QString kTownCodeDigitsOnly = QStringLiteral("Il codice del comune deve contenere solo cifre !");

class Form3 : public QDialog {
    Q_OBJECT
public:
    Form3(SettingsProgram& program, QWidget* parent = nullptr);
    ~Form3() override;

    // The window's own texts: the prefix and query (set at load) and the address last shown.
    QString WeatherAddressPrefix;
    QString WeatherAddressQuery;
    QString ShownAddress;

    web::BrowserBox* WB1 = nullptr;
    QTableView* grid = nullptr;
    QGroupBox* GroupBox1 = nullptr;   // "Codice Comune"
    QLineEdit* FE1 = nullptr;         // the town code, "0000" at design
    QGroupBox* GroupBox2 = nullptr;   // "Trova Comune"
    QLineEdit* Text4 = nullptr;       // the search text
    std::array<QPushButton*, 4> CBT{};   // 0 "C&hiudi", 2 "&Salva Comune", 3 "Prova Comune Tabella"; no 1

    settings::TownList* Data2 = nullptr;        // the towns
    dao::RecordsetModel* TownModel = nullptr;  // the grid's rows, as the town list hands them over

    void Form_Load();
    void Text4_Change();
    void CBT_Click(int index);

    // The town list's current row (-1 without one) and a move to another row.
    int currentTownRow() const;
    void setCurrentTownRow(int row);

signals:
    // The window unloads, however it is closed (Quevset3's start window empties its title).
    void unloading();

public:
    void done(int result) override;

private:
    void SaveTown();
    void PreviewTown();
    void report(const QString& text);

    SettingsProgram& program_;
};

}  // namespace settings_common
