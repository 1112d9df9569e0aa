// The Jet collation and SQL functions of a connection, and the Jet rule for unique text indexes.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"

#include <mutex>
#include <unordered_set>

namespace dao {

namespace detail {

int collateJet(void*, int n1, const void* a, int n2, const void* b)
{
    return jet::collationCompare(QStringView(static_cast<const char16_t*>(a), n1 / 2),
                                 QStringView(static_cast<const char16_t*>(b), n2 / 2));
}

void jetlikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int textBytes = sqlite3_value_bytes16(argv[0]);
    const QStringView textView(text, textBytes / 2);
    void* compiled = sqlite3_get_auxdata(ctx, 1);
    const bool fresh = compiled == nullptr;
    if (fresh) {
        const auto* pattern = static_cast<const char16_t*>(sqlite3_value_text16(argv[1]));
        compiled = jet::detail::compileLikePattern(
            QString::fromUtf16(pattern, sqlite3_value_bytes16(argv[1]) / 2));
    }
    const bool match = jet::detail::matchLikePattern(compiled, textView);
    if (fresh)   // SQLite keeps it for the next rows of the statement, or frees it at once
        sqlite3_set_auxdata(ctx, 1, compiled, &jet::detail::freeLikePattern);
    sqlite3_result_int(ctx, match ? 1 : 0);
}

// UCASE / LCASE (SQLite's upper and lower) for every letter, not only for A..Z: "Città" becomes
// "CITTÀ". Registered under SQLite's own names, so that the translated SQL and any SQL the layer
// writes both get them.
template <bool Upper>
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const QString in = QString::fromUtf16(text, sqlite3_value_bytes16(argv[0]) / 2);
    const QString out = Upper ? in.toUpper() : in.toLower();
    sqlite3_result_text16(ctx, out.utf16(), int(out.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

template void caseFunction<true>(sqlite3_context* ctx, int, sqlite3_value** argv);
template void caseFunction<false>(sqlite3_context* ctx, int, sqlite3_value** argv);

namespace {

// The unique indexes of the file, enforced with the JET rule by temporary triggers of this
// connection (see "Texts and letter case" in Dao.h). Nothing is written to the file.
void enforceUniqueIndexesAsJet(sqlite3* db)
{
    struct Index { QString table, name; QStringList columns; };
    std::vector<Index> indexes;
    {
        detail::Statement st(db, QStringLiteral(
            "SELECT m.name, il.name FROM sqlite_master AS m, pragma_index_list(m.name) AS il "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "AND il.\"unique\" = 1 AND il.partial = 0 ORDER BY m.name, il.name"), QStringLiteral("sqlite_master"));
        while (st.step())
            indexes.push_back({detail::columnValue(st.get(), 0).toString(), detail::columnValue(st.get(), 1).toString(), {}});
    }
    for (Index& index : indexes) {
        bool plainColumns = true;
        bool anyText = false;
        detail::Statement st(db, QStringLiteral(
            "SELECT ii.cid, ii.name, ti.type FROM pragma_index_info(?1) AS ii "
            "LEFT JOIN pragma_table_info(?2) AS ti ON ti.cid = ii.cid ORDER BY ii.seqno"), index.name);
        st.bind({index.name, index.table});
        while (st.step()) {
            if (sqlite3_column_int(st.get(), 0) < 0) {   // the rowid or an expression
                plainColumns = false;
                continue;
            }
            index.columns << detail::columnValue(st.get(), 1).toString();
            const FieldType type = fieldInfoFromDeclaration(index.columns.back(),
                                                            detail::columnValue(st.get(), 2).toString(), false).type;
            anyText = anyText || type == FieldType::Text || type == FieldType::Memo;
        }
        if (!plainColumns || !anyText || index.columns.isEmpty())
            continue;   // SQLite's own index is the whole rule for numbers

        QStringList same, changed, columns;
        for (const QString& c : index.columns) {
            same << QStringLiteral("%1 = NEW.%1 COLLATE JET").arg(quoteName(c));
            changed << QStringLiteral("NEW.%1 IS NOT OLD.%1 COLLATE BINARY").arg(quoteName(c));
            columns << quoteName(c);
        }
        const QString table = QStringLiteral("main.") + quoteName(index.table);
        const QString raise = QStringLiteral("BEGIN SELECT RAISE(ABORT, '%1'); END").arg(QString::fromUtf8(detail::kDuplicateMarker));
        const QString onInsert = QStringLiteral(
            "CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE INSERT ON %2 "
            "WHEN EXISTS (SELECT 1 FROM %2 WHERE %3) %4")
            .arg(quoteName(QStringLiteral("jet_unique_insert_") + index.name), table, same.join(QStringLiteral(" AND ")), raise);
        const QString onUpdate = QStringLiteral(
            "CREATE TEMP TRIGGER IF NOT EXISTS %1 BEFORE UPDATE OF %2 ON %3 "
            "WHEN (%4) AND EXISTS (SELECT 1 FROM %3 WHERE rowid <> OLD.rowid AND %5) %6")
            .arg(quoteName(QStringLiteral("jet_unique_update_") + index.name), columns.join(u','), table,
                 changed.join(QStringLiteral(" OR ")), same.join(QStringLiteral(" AND ")), raise);
        for (const QString& sql : {onInsert, onUpdate}) {
            detail::Statement create(db, sql, index.name);
            create.step();
        }
    }
}

std::mutex g_jetRulesMutex;
std::unordered_set<sqlite3*> g_jetRulesMade;   // connections whose unique rules exist

} // namespace

void ensureJetRules(sqlite3* db)
{
    {
        const std::lock_guard lock(g_jetRulesMutex);
        if (g_jetRulesMade.count(db))
            return;
    }
    enforceUniqueIndexesAsJet(db);
    const std::lock_guard lock(g_jetRulesMutex);
    g_jetRulesMade.insert(db);
}

void forgetJetRules(sqlite3* db)
{
    const std::lock_guard lock(g_jetRulesMutex);
    g_jetRulesMade.erase(db);
}

} // namespace detail

} // namespace dao
