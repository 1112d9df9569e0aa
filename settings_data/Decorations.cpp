/*
 * Lists, deletes and adds rows of the decorations table, each call opening the database file
 * afresh. Lookups bind kind and file name as query parameters. readDecorations turns a failure
 * into an empty list together with the reason.
 */
#include "settings_data/Decorations.h"

#include "platform/dao/Dao.h"

namespace settings {

namespace {
const QString kTable = QStringLiteral("Decorazioni");
}  // namespace

Decorations::Decorations(dao::DatabaseFile file) : file_(std::move(file)) {}

std::vector<Decoration> Decorations::read(int kind) const
{
    auto db = file_.open();
    // The rows come back already sorted by file name, so the list needs no sort of its own.
    auto rs = db->openRecordset(QStringLiteral("Select * from Decorazioni where [tipo]=? order by [file]"), {kind});
    std::vector<Decoration> out;
    for (; !rs->eof(); rs->moveNext())
        out.push_back({rs->value(QStringLiteral("ID")).toLongLong(), rs->text(QStringLiteral("File"))});
    return out;
}

bool Decorations::remove(qlonglong id) const
{
    // A preset is refused before the file is even opened.
    if (isPreset(id))
        return false;
    file_.open()->execute(QStringLiteral("Delete * from Decorazioni where [ID]=?"), {id});
    return true;
}

bool Decorations::record(int kind, const QString& file) const
{
    auto db = file_.open();
    // The name is compared as the database compares names: case does not count.
    auto rs = db->openRecordset(QStringLiteral("Select * from Decorazioni where [tipo]=? and [file]=?"), {kind, file});
    // A row of this kind with the same name already exists, so nothing is added and the caller
    // learns it was not new.
    if (!rs->eof())
        return false;
    auto table = db->openRecordset(kTable);
    table->addNew();
    table->setValue(QStringLiteral("File"), file);
    table->setValue(QStringLiteral("Tipo"), kind);
    table->update();
    return true;
}

DecorationList readDecorations(const dao::DatabaseFile& file, int kind)
{
    DecorationList list;
    try {
        for (const Decoration& d : Decorations(file).read(kind))
            list.files << d.file;
    } catch (const dao::Error& e) {
        // Names gathered before the failure are dropped, so the list is either complete or empty.
        list.files.clear();
        list.outcome = Outcome::fromError(e);
    }
    return list;
}

}  // namespace settings
