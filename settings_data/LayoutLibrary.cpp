/*
 * Implements the layout library over one settings database file. It reads and sets the default
 * layout through the Configurazione helpers, and reads and rewrites the DescrizioneLayout rows by
 * their stored position. It copies or resets whole layout tables through the layout-row reader and
 * writer. Library entries are numbered 0 for the base layout and 1..10 for the user layouts; entry
 * 0 becomes table number 99 only where a table name is needed. Copy and reset open the file
 * through stored::onFile and hand the open database to the LayoutRow functions.
 */
#include "settings_data/LayoutLibrary.h"

#include "platform/dao/Dao.h"
#include "platform/dao/Transaction.h"
#include "settings_data/Configurazione.h"
#include "settings_data/LayoutRow.h"
#include "settings_data/StoredValues.h"

namespace settings {

namespace {

const QString kTable = QStringLiteral("DescrizioneLayout");
const QString kName = QStringLiteral("LayoutNome");
const QString kDescription = QStringLiteral("LayoutDescrizione");

// Only 1..10 count as user layouts, so the base layout's 99 and entry 0 are both excluded.
bool isUserLayout(int k) { return k >= 1 && k <= kLayoutTables; }

Outcome refused(const QString& text) { return Outcome::failure(Outcome::Kind::Refused, text); }

}  // namespace

int DefaultLayoutRead::entry() const
{
    // A Null value and any number other than 99 or 1..10 give -1. The number 99 gives 0, so the
    // entry puts the base layout first, as the descriptions do.
    if (!qualelayout)
        return -1;
    if (*qualelayout == kBaseLayoutNumber)
        return 0;
    return isUserLayout(*qualelayout) ? *qualelayout : -1;
}

LayoutLibrary::LayoutLibrary(dao::DatabaseFile file, const Generation& generation)
    : file_(std::move(file)), generation_(generation)
{
}

LayoutDescription LayoutLibrary::baseEntry()
{
    return {QStringLiteral("Layout Base"), QStringLiteral("&Layout di Esempio o utile per la copia")};
}

DefaultLayoutRead LayoutLibrary::readDefaultLayout() const
{
    const ConfigurazioneRead read = readConfigurazione(file_);
    DefaultLayoutRead out;
    out.outcome = read.outcome;
    // On a failed read, qualelayout stays nullopt and the outcome carries the reason.
    if (read.ok())
        out.qualelayout = read.values.qualelayout;
    return out;
}

Outcome LayoutLibrary::setDefaultLayout(int k) const
{
    if (!isUserLayout(k))
        return refused(QStringLiteral("Layout %1: solo i Layout 1-10 possono essere predefiniti").arg(k));
    return saveConfigField(file_, ConfigField::qualelayout, k);
}

std::vector<LayoutDescription> LayoutLibrary::readDescriptions() const
{
    auto db = file_.open();
    auto rs = db->openRecordset(kTable);
    std::vector<LayoutDescription> out;
    if (!rs->eof())
        rs->moveNext();   // the base layout's row
    // k starts at 1 because the base row was already passed over, so at most ten rows (kEntries -
    // 1) are read, fewer if the table ends first.
    for (int k = 1; k < kEntries && !rs->eof(); ++k, rs->moveNext())
        out.push_back({rs->text(kName), rs->text(kDescription)});
    return out;
}

DescriptionsSave LayoutLibrary::saveDescriptions(const std::vector<LayoutDescription>& userLayouts) const
{
    auto db = file_.open();
    auto rs = db->openRecordset(kTable);
    DescriptionsSave out;
    out.rowsFound = rs->recordCount();
    // The programs never add a row: a table that lost some cannot be matched to the layouts.
    if (out.rowsFound < kEntries)
        return out;
    // Generation 2 never reads the base layout's row, so it leaves it as stored; generation 3
    // gives it the base layout's fixed texts.
    const bool keepBaseRow = generation_.number == 2;
    // The transaction covers every edit below; a dao::Error thrown by any edit or update leaves
    // this function before commit.
    dao::Transaction transaction(*db);
    // Records are walked from the first in stored order, and e is the 0-based record index. For
    // example, e = 3 writes userLayouts[2], Layout3's texts. An entry missing from a short
    // userLayouts is written as empty texts.
    for (int e = 0; e < kEntries; ++e, rs->moveNext()) {
        // The loop's moveNext still runs when the base row is skipped, so the later records stay
        // matched to their entries.
        if (e == 0 && keepBaseRow)
            continue;
        const LayoutDescription entry =
            e == 0 ? baseEntry() : size_t(e - 1) < userLayouts.size() ? userLayouts[size_t(e - 1)] : LayoutDescription{};
        rs->edit();
        rs->setValue(kName, entry.name);
        rs->setValue(kDescription, entry.description);
        rs->update();
    }
    transaction.commit();
    out.saved = true;
    return out;
}

Outcome LayoutLibrary::copyLayout(int source, int target) const
{
    if (!isUserLayout(target))
        return refused(QStringLiteral("Layout %1: si copia solo sui Layout 1-10").arg(target));
    // 0 is accepted only as a source, where it stands for the base layout.
    if (source != 0 && !isUserLayout(source))
        return refused(QStringLiteral("Layout %1 inesistente").arg(source));
    if (source == target)
        return refused(QStringLiteral("Impossibile copiare un Layout su se stesso"));
    // Entry 0 becomes number 99 for layoutTableName, which gives LayoutBase.
    const QString from = layoutTableName(source == 0 ? kBaseLayoutNumber : source);
    const QString to = layoutTableName(target);
    return stored::onFile<Outcome>(file_,
                                   [&](dao::Database& db) { return copyLayoutTable(db, from, to, generation_); });
}

Outcome LayoutLibrary::resetLayout(int k) const
{
    if (!isUserLayout(k))
        return refused(QStringLiteral("Layout %1: si cancellano solo i Layout 1-10").arg(k));
    return stored::onFile<Outcome>(file_, [&](dao::Database& db) {
        LayoutTableRead base = readLayoutTable(db, layoutTableName(kBaseLayoutNumber), generation_);
        if (!base.ok())
            return base.outcome;
        // Each row keeps every other field of the base layout; only visibility changes, so the
        // reset layout has the base positions with every element hidden.
        for (LayoutRow& row : base.rows)
            row.visibile = false;
        // Choosing all fields for every row makes the target an exact copy of the altered base
        // rows.
        return writeLayoutTable(db, layoutTableName(k), generation_, base.rows, [](int) { return kAllLayoutFields; });
    });
}

}  // namespace settings
