// One prepared INSERT run for many rows inside one write transaction.
#include "platform/dao/BulkInsert.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"

#include <QDate>
#include <cstring>

namespace dao {

using detail::quoteName;
using detail::Statement;
using detail::WriteTransaction;

namespace {

// "yyyy-MM-dd 00:00:00", the stored form of a day, written without the general formatter: an
// import converts one day per row.
int storedDayText(const QDate& day, char* out)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    if (y < 1 || y > 9999)
        return -1;
    auto two = [](char* p, int v) { p[0] = char('0' + v / 10); p[1] = char('0' + v % 10); };
    out[0] = char('0' + y / 1000);
    out[1] = char('0' + y / 100 % 10);
    out[2] = char('0' + y / 10 % 10);
    out[3] = char('0' + y % 10);
    out[4] = '-';
    two(out + 5, m);
    out[7] = '-';
    two(out + 8, d);
    std::memcpy(out + 10, " 00:00:00", 9);
    return 19;
}

} // namespace

struct BulkInsert::Impl {
    sqlite3* db = nullptr;
    QString table;
    std::vector<FieldInfo> fields;
    std::vector<QString> qualified;       // "Table.field", for the messages
    std::unique_ptr<WriteTransaction> tx;
    std::unique_ptr<Statement> insert;
    qint64 appended = 0;
    std::vector<char> dayTexts;           // 24 bytes per field: the stored text of a day value
};

BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& fields) : d(std::make_unique<Impl>())
{
    d->db = db.handle();
    const std::vector<FieldInfo> all = db.fields(table);   // TableNotFound when missing
    QStringList names;
    for (const QString& wanted : fields) {
        const FieldInfo* found = nullptr;
        for (const FieldInfo& f : all)
            if (f.name.compare(wanted, Qt::CaseInsensitive) == 0)
                found = &f;
        if (!found)
            throw Error(Error::ItemNotFound, detail::itemNotFoundText());
        if (found->autoNumber)
            throw Error(Error::FieldNotUpdatable, QStringLiteral("Impossibile aggiornare il campo '%1'.").arg(found->name));
        d->fields.push_back(*found);
        d->qualified.push_back(table + u'.' + found->name);
        names << quoteName(found->name);
    }
    d->table = table;
    d->dayTexts.assign(d->fields.size() * 24, '\0');
    d->tx = std::make_unique<WriteTransaction>(d->db);
    d->insert = std::make_unique<Statement>(
        d->db,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoteName(table), names.join(u", "), QStringList(names.size(), QStringLiteral("?")).join(u", ")),
        table, table);
}

BulkInsert::~BulkInsert() = default;   // the statement is finalised, then the transaction rolled back

int BulkInsert::execute(const QString& jetSql, const QVariantList& params)
{
    if (!d->tx)
        throw Error(Error::UpdateWithoutEdit, QStringLiteral("Transazione già conclusa."));
    if (jet::isQueryText(jetSql))
        throw Error(Error::SyntaxError, QStringLiteral("Impossibile eseguire una query di selezione."));
    const jet::Translated t = jet::translate(jetSql, params);
    Statement st(d->db, t.sql, jetSql);
    st.bind(t.params);
    while (st.step()) {
    }
    return sqlite3_changes(d->db);
}

void BulkInsert::append(const QVariantList& values)
{
    if (!d->tx)
        throw Error(Error::UpdateWithoutEdit, QStringLiteral("Transazione già conclusa."));
    if (values.size() != qsizetype(d->fields.size()))
        throw Error(Error::SyntaxError,
                    QStringLiteral("Errore di sintassi nell'espressione della query '%1'.").arg(d->table));
    sqlite3_stmt* st = d->insert->get();
    sqlite3_reset(st);   // every parameter is bound again below
    char* const days = d->dayTexts.data();
    for (qsizetype k = 0; k < values.size(); ++k) {
        const FieldInfo& f = d->fields[size_t(k)];
        const QVariant& v = values[k];
        const int index = int(k + 1);
        // The common cases of an import, bound without a converted copy: a text into a text
        // field, a day into a date field, a whole number into a Long field.
        if (v.typeId() == QMetaType::QString && (f.type == FieldType::Text || f.type == FieldType::Memo)) {
            const QString& text = *static_cast<const QString*>(v.constData());
            if (f.type == FieldType::Text && f.size > 0 && text.size() > f.size)
                detail::storeAs(f, v, d->qualified[size_t(k)]);   // raises FieldTooSmall
            sqlite3_bind_text16(st, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_STATIC);
            continue;
        }
        if (v.typeId() == QMetaType::QByteArray && (f.type == FieldType::Text || f.type == FieldType::Memo)) {
            // UTF-8 text, as storeAs reads a byte array for a text field; plain ASCII is bound as it
            // stands (one byte, one character), anything else goes the general way.
            const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
            bool ascii = true;
            for (char c : bytes)
                ascii = ascii && static_cast<unsigned char>(c) < 0x80;
            if (ascii && (f.type == FieldType::Memo || f.size <= 0 || bytes.size() <= f.size)) {
                sqlite3_bind_text(st, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()), SQLITE_STATIC);
                continue;
            }
        }
        if (v.typeId() == QMetaType::QDate && f.type == FieldType::Date) {
            char* day = days + 24 * k;   // kept until the next row: bound without a copy
            const int n = storedDayText(*static_cast<const QDate*>(v.constData()), day);
            if (n > 0) {
                sqlite3_bind_text(st, index, day, n, SQLITE_STATIC);
                continue;
            }
        }
        if (v.typeId() == QMetaType::Int && f.type == FieldType::Long) {
            sqlite3_bind_int64(st, index, v.toInt());
            continue;
        }
        detail::bindValue(st, index, detail::storeAs(f, v, d->qualified[size_t(k)]));
    }
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(d->db);
        sqlite3_reset(st);
        detail::raiseSqlite(d->db, code, d->table, d->table);
    }
    ++d->appended;
}

qint64 BulkInsert::appended() const { return d->appended; }

void BulkInsert::commit()
{
    if (!d->tx)
        throw Error(Error::UpdateWithoutEdit, QStringLiteral("Transazione già conclusa."));
    sqlite3_reset(d->insert->get());
    d->tx->commit();
    d->insert.reset();
    d->tx.reset();
}

} // namespace dao
