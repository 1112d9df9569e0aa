#pragma once
// The weather town, alike in both generations: the shipped town list `ComuniMeteo` (Codice,
// Comune, Provincia, Regione; only read) and the town stored in Configurazione (`meteo`, the
// forecast box's address, and `MeteoCode`). The search lists the towns whose name begins with the
// typed text, without regard to case, every character typed standing for itself (an apostrophe,
// "*", "?", "#", "[", "%", "_"): the text reaches the database as a bound value, and only the
// trailing wildcard the store adds acts as one. Failures are raised as dao::Error.
#include "settings_data/BoundRows.h"

#include <QObject>
#include <QString>
#include <optional>


namespace settings {

class TownList : public BoundRows {
    Q_OBJECT
public:
    // The towns of the database `file` (each read waiting as the file says), shown in four columns,
    // "Codice", "Comune", "Provincia", "Regione". Nothing is read until readAll().
    explicit TownList(dao::DatabaseFile file, QObject* parent = nullptr);
    ~TownList() override;

    // What a grid shows and the connection beneath it (the current row is the grid's).
    dao::DataControl* control() const { return control_; }
    dao::RecordsetModel* model() const { return model_; }

    // Every town, by name, as the file on disk holds them now (read on a connection opened for
    // it). Raises dao::Error; the rows shown before are kept then.
    void readAll();
    // The towns whose name begins with `typed`, by name, as readAll() reads them; every town for
    // an empty text. Raises dao::Error as readAll().
    void search(const QString& typed);

    // The current town's code; "" without a current row.
    QString currentCode() const;

private:
    const dao::DatabaseFile file_;
};

// The town stored in Configurazione, Nulls kept.
struct StoredTown {
    std::optional<QString> address;   // meteo
    std::optional<QString> code;      // MeteoCode
};

// The first record's `meteo` and `MeteoCode`; nullopt when the table has no record. Raises
// dao::Error: the file or the table cannot be read, or (a RecordProblem naming it) the table lacks
// `meteo`, or lacks `MeteoCode` while `meteo` holds an address.
std::optional<StoredTown> readStoredTown(const dao::DatabaseFile& file);

}  // namespace settings
