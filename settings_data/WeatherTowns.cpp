#include "settings_data/WeatherTowns.h"

#include "platform/dao/DataControl.h"
#include "platform/dao/RecordsetModel.h"
#include "settings_data/NameRules.h"
#include "settings_data/RecordProblem.h"

namespace settings {

namespace {

const QString kTownList = QStringLiteral("Select * from ComuniMeteo order by [comune]");
const QString kTownSearch = QStringLiteral("select * from ComuniMeteo where [Comune] like ? order by [comune]");

const QString kConfigurazione = QStringLiteral("Configurazione");
const QString kAddress = QStringLiteral("meteo");
const QString kCode = QStringLiteral("MeteoCode");

}  // namespace

TownList::TownList(dao::DatabaseFile file, QObject* parent)
    : BoundRows({{QStringLiteral("Codice"), QStringLiteral("Codice")},
                 {QStringLiteral("Comune"), QStringLiteral("Comune")},
                 {QStringLiteral("Provincia"), QStringLiteral("Provincia")},
                 {QStringLiteral("Regione"), QStringLiteral("Regione")}},
                parent),
      file_(std::move(file))
{
}

TownList::~TownList() = default;

// Each read is made on a connection opened for it, so on the file as it is on disk then: another
// program may have renamed a changed copy over the file since the last search, and the connection
// of that search would still read the file it replaced.
void TownList::readAll()
{
    control_->setDatabase(file_);
    control_->setRecordSource(kTownList);
    control_->reopen();
}

void TownList::search(const QString& typed)
{
    control_->setDatabase(file_);
    control_->setRecordSource(kTownSearch, {PrefixPattern(typed)});
    control_->reopen();
}

QString TownList::currentCode() const
{
    return currentText(QStringLiteral("Codice"));
}

std::optional<StoredTown> readStoredTown(const dao::DatabaseFile& file)
{
    auto db = file.open();
    auto rs = db->openRecordset(kConfigurazione);
    if (rs->eof())
        return std::nullopt;
    requireField(*rs, kConfigurazione, kAddress);
    StoredTown town;
    if (rs->isNull(kAddress))
        return town;
    town.address = rs->text(kAddress);
    requireField(*rs, kConfigurazione, kCode);
    if (!rs->isNull(kCode))
        town.code = rs->text(kCode);
    return town;
}

}  // namespace settings
