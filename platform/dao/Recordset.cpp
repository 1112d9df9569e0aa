// Recordsets: the rows of a table or a query, read into memory when opened, written back one row
// at a time; or, read-only, noted by rowid at open and read a page at a time.
#include "platform/dao/Dao.h"
#include "platform/dao/DaoInternal.h"
#include "platform/dao/JetSql.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace dao {

using detail::quoteName;
using detail::Statement;
using detail::WriteTransaction;

namespace {

struct SchemaObject {
    QString name;   // as stored
    QString type;   // "table" or "view"; "" when missing
};

SchemaObject findTable(sqlite3* db, const QString& name)
{
    Statement st(db,
                 QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name = ? COLLATE NOCASE"),
                 name);
    st.bind({name});
    if (!st.step())
        return {};
    return {detail::columnValue(st.get(), 0).toString(), detail::columnValue(st.get(), 1).toString()};
}

[[noreturn]] void noCurrentRecord()
{
    throw Error(Error::NoCurrentRecord, detail::noCurrentRecordText());
}

[[noreturn]] void itemNotFound()
{
    throw Error(Error::ItemNotFound, detail::itemNotFoundText());
}

[[noreturn]] void notUpdatable()
{
    throw Error(Error::NotUpdatable,
                QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura."));
}

} // namespace

struct Recordset::Impl {
    struct Column {
        FieldInfo info;
        QString origin;          // column of the base table; "" for a calculated column
    };

    std::shared_ptr<Database> db;
    QString baseTable;           // as stored; "" when the rows cannot be written back
    bool readOnly = false;
    std::vector<Column> cols;
    std::vector<qint64> rowids;
    std::vector<std::vector<QVariant>> rows;   // values as read (readAs); empty when paged

    // A paged recordset holds, for each page of kPageRows rows, the rowids of its rows: the first
    // and the last, and the whole list only when they do not follow one another. The values are
    // read by rowid range from the base table when a row of the page is asked for.
    struct Page {
        qint64 first = 0;
        qint64 last = 0;
        std::vector<qint64> rowids;   // empty: first, first + 1, ..., last
        // The digests of the page's rows as the recordset listed them when it opened
        // (detail::rowDigest), folded in listed order (Recordset::foldDigest): a caller can tell a
        // row of the page changed, or stored again under its rowid, since.
        quint64 listed = 0;
        qsizetype size() const { return rowids.empty() ? qsizetype(last - first + 1) : qsizetype(rowids.size()); }
    };
    bool paged = false;
    bool digests = false;        // each page's `listed` digest was taken
    // The total of each column's values as listed, taken with the digests: whole numbers summed in
    // 64 bits, and as real numbers in listed order, as the database's Sum sums them.
    struct Total {
        qint64 whole = 0;
        double real = 0;
        bool numbers = false;   // a value was a number
        bool approx = false;    // ... a real one: the total is a real number
        bool none = false;      // a text or a blob (the database would read its number), or beyond 64 bits
        unsigned kinds = 0;     // bit 1 << t for each storage class t met
    };
    std::vector<Total> totals;
    std::vector<Page> pages;
    qsizetype pagedCount = 0;
    std::unique_ptr<Statement> pageRead;   // SELECT rowid, columns FROM base WHERE rowid BETWEEN ? AND ?
    struct CachedPage {
        qsizetype index = -1;
        std::vector<std::vector<QVariant>> rows;
    };
    static constexpr size_t kCachedPages = 4;
    mutable std::vector<CachedPage> cache;   // most recently used first

    // The position: 0..n-1 a row, -1 before the first (BOF), n after the last (EOF). After a
    // Delete, `deleted` is set and `pos` names the row that followed the deleted one.
    qsizetype pos = 0;
    bool deleted = false;

    enum Mode { None, Edit, Add } mode = None;
    std::vector<QVariant> buffer;    // values as read, for value() while editing
    std::vector<QVariant> pending;   // values as stored
    std::vector<bool> dirty;

    bool noMatch = false;
    int lastModified = -1;

    qsizetype count() const { return paged ? pagedCount : qsizetype(rows.size()); }
    bool empty() const { return count() == 0; }
    bool current() const { return !deleted && pos >= 0 && pos < count(); }
    bool updatable() const
    {
        if (baseTable.isEmpty() || readOnly)
            return false;
        for (const Column& c : cols)
            if (!c.origin.isEmpty())
                return true;
        return false;
    }

    int index(const QString& field) const
    {
        for (size_t k = 0; k < cols.size(); ++k)
            if (cols[k].info.name.compare(field, Qt::CaseInsensitive) == 0)
                return int(k);
        return -1;
    }
    int require(const QString& field) const
    {
        const int k = index(field);
        if (k < 0)
            itemNotFound();
        return k;
    }

    // The values of row r (0 <= r < count()).
    const std::vector<QVariant>& row(qsizetype r) const
    {
        if (!paged)
            return rows[size_t(r)];
        const qsizetype page = r / Database::kPageRows;
        return pageRows(page)[size_t(r % Database::kPageRows)];
    }
    qint64 rowid(qsizetype r) const
    {
        if (!paged)
            return rowids[size_t(r)];
        const Page& p = pages[size_t(r / Database::kPageRows)];
        const qsizetype k = r % Database::kPageRows;
        return p.rowids.empty() ? p.first + k : p.rowids[size_t(k)];
    }
    const std::vector<std::vector<QVariant>>& pageRows(qsizetype page) const;

    void cancelEdit()
    {
        mode = None;
        buffer.clear();
        pending.clear();
        dirty.clear();
    }

    void moved()
    {
        cancelEdit();
        deleted = false;
    }

    bool find(qsizetype from, const QString& criterion, const QVariantList& params);

    // The stored values of the base-table columns of row `rowid`, read inside the writer's
    // transaction so that the recordset shows what the file now holds (defaults, AutoNumber).
    void reread(qint64 rowid, std::vector<QVariant>& row)
    {
        QStringList names;
        std::vector<size_t> which;
        for (size_t k = 0; k < cols.size(); ++k)
            if (!cols[k].origin.isEmpty()) {
                names << quoteName(cols[k].origin);
                which.push_back(k);
            }
        Statement st(db->handle(),
                     QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(u", "), quoteName(baseTable)),
                     baseTable, baseTable);
        st.bind({rowid});
        if (!st.step())
            throw Error(Error::RecordDeleted, QStringLiteral("Record eliminato da un altro programma."));
        for (size_t j = 0; j < which.size(); ++j)
            row[which[j]] = detail::readAs(cols[which[j]].info, detail::columnValue(st.get(), int(j)));
    }
};

const std::vector<std::vector<QVariant>>& Recordset::Impl::pageRows(qsizetype index) const
{
    for (size_t k = 0; k < cache.size(); ++k)
        if (cache[k].index == index) {
            std::rotate(cache.begin(), cache.begin() + qsizetype(k), cache.begin() + qsizetype(k) + 1);
            return cache.front().rows;
        }
    const Page& page = pages[size_t(index)];
    // Rows missing from the file now (deleted by another program) stay Null.
    std::vector<std::vector<QVariant>> values(size_t(page.size()), std::vector<QVariant>(cols.size()));
    sqlite3_stmt* st = pageRead->get();
    sqlite3_reset(st);
    pageRead->bind({page.first, page.last});
    try {
        while (pageRead->step()) {
            const qint64 id = sqlite3_column_int64(st, 0);
            qsizetype at = -1;
            if (page.rowids.empty()) {
                at = qsizetype(id - page.first);
            } else {
                const auto it = std::lower_bound(page.rowids.begin(), page.rowids.end(), id);
                if (it != page.rowids.end() && *it == id)
                    at = it - page.rowids.begin();
            }
            if (at < 0 || at >= page.size())
                continue;   // a row the source did not list when it was opened
            std::vector<QVariant>& row = values[size_t(at)];
            for (size_t c = 0; c < cols.size(); ++c)
                row[c] = detail::readAs(cols[c].info, detail::columnValue(st, int(c + 1)));
        }
    } catch (...) {
        sqlite3_reset(st);
        throw;
    }
    sqlite3_reset(st);   // no read lock is kept between pages
    if (cache.size() < kCachedPages)
        cache.emplace_back();
    std::rotate(cache.begin(), cache.end() - 1, cache.end());
    cache.front().index = index;
    cache.front().rows = std::move(values);
    return cache.front().rows;
}

Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::~Recordset() = default;

std::unique_ptr<Recordset> Database::openRecordset(const QString& source, const QVariantList& params)
{
    return Recordset::open(shared_from_this(), source, params, false, false);
}

std::unique_ptr<Recordset> Database::openReadOnly(const QString& source, const QVariantList& params, Digests digests)
{
    return Recordset::open(shared_from_this(), source, params, true, digests == PageDigests);
}

std::unique_ptr<Recordset> Recordset::open(std::shared_ptr<Database> database, const QString& source,
                                           const QVariantList& params, bool readOnly, bool digests)
{
    auto impl = std::make_unique<Recordset::Impl>();
    impl->db = std::move(database);
    impl->readOnly = readOnly;
    Database& self = *impl->db;
    sqlite3* const db_ = self.handle();
    QString sql;
    QVariantList bound;
    bool hasRowid = false;
    bool storedOrder = false;

    if (jet::isQueryText(source)) {
        jet::Query q = jet::translateSelect(source, params);
        if (!q.baseTable.isEmpty()) {
            const SchemaObject obj = findTable(db_, q.baseTable);
            if (obj.type.isEmpty())
                throw Error(Error::TableNotFound, detail::tableNotFoundText(q.baseTable));
            if (obj.type == u"table") {
                impl->baseTable = obj.name;
                hasRowid = true;
                storedOrder = q.storedOrder;
            } else {
                q = {};   // a view has no rowid: read it as it comes, not updatable
                static_cast<jet::Translated&>(q) = jet::translate(source, params);
            }
        }
        sql = q.sql;
        bound = q.params;
    } else {
        QString name = source.trimmed();
        if (name.startsWith(u'[') && name.endsWith(u']'))
            name = name.mid(1, name.size() - 2);
        if (!params.isEmpty())
            throw Error(Error::SyntaxError,
                        QStringLiteral("Errore di sintassi nell'espressione della query '%1'.").arg(source));
        const SchemaObject obj = findTable(db_, name);
        if (obj.type.isEmpty())
            throw Error(Error::TableNotFound, detail::tableNotFoundText(name));
        if (obj.type == u"table") {
            // Stored order: the layout tables are matched by row position.
            sql = QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoteName(obj.name));
            impl->baseTable = obj.name;
            hasRowid = true;
            storedOrder = true;
        } else {
            sql = QStringLiteral("SELECT * FROM %1").arg(quoteName(obj.name));
        }
    }

    // The table read, when one is (a view's damage names no table of its own).
    Statement st(db_, sql, source, impl->baseTable);
    st.bind(bound);
    sqlite3_stmt* s = st.get();
    const int first = hasRowid ? 1 : 0;
    const int n = sqlite3_column_count(s);

    std::vector<FieldInfo> tableFields;
    if (hasRowid)
        tableFields = self.fields(impl->baseTable);
    for (int c = first; c < n; ++c) {
        Recordset::Impl::Column col;
        const QString name = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(s, c)));
        const auto* table = static_cast<const char16_t*>(sqlite3_column_table_name16(s, c));
        const auto* origin = static_cast<const char16_t*>(sqlite3_column_origin_name16(s, c));
        const auto* decl = static_cast<const char16_t*>(sqlite3_column_decltype16(s, c));
        bool found = false;
        if (hasRowid && table && origin
            && QString::fromUtf16(table).compare(impl->baseTable, Qt::CaseInsensitive) == 0) {
            const QString originName = QString::fromUtf16(origin);
            for (const FieldInfo& f : tableFields)
                if (f.name.compare(originName, Qt::CaseInsensitive) == 0) {
                    col.info = f;
                    col.info.name = name;
                    col.origin = f.name;
                    found = true;
                    break;
                }
        }
        if (!found) {
            col.info = fieldInfoFromDeclaration(name, decl ? QString::fromUtf16(decl) : QString(), false);
            if (!decl)
                col.info.type = FieldType::Binary;   // decided from the values below
        }
        impl->cols.push_back(col);
    }

    bool plainColumns = !impl->cols.empty();
    for (const auto& c : impl->cols)
        plainColumns = plainColumns && !c.origin.isEmpty();
    if (readOnly && hasRowid && storedOrder && plainColumns) {
        // Only the rowids are kept now, page by page (a run of following rowids as its ends), with
        // a digest of each row's values as listed when the caller asked for one; the values are
        // read again a page at a time.
        impl->paged = true;
        impl->digests = digests;
        std::vector<qint64> ids;
        quint64 digest = 0;
        ids.reserve(Database::kPageRows);
        auto closePage = [&impl, &ids, &digest] {
            if (ids.empty())
                return;
            Recordset::Impl::Page page;
            page.first = ids.front();
            page.last = ids.back();
            if (page.last - page.first + 1 != qint64(ids.size()))
                page.rowids = ids;
            page.listed = digest;
            impl->pages.push_back(std::move(page));
            impl->pagedCount += qsizetype(ids.size());
            ids.clear();
            digest = 0;
        };
        if (digests)
            impl->totals.assign(impl->cols.size(), {});
        while (st.step()) {
            ids.push_back(sqlite3_column_int64(s, 0));
            if (digests) {
                detail::RowDigest row(int(impl->cols.size()));
                for (size_t c = 0; c < impl->cols.size(); ++c) {
                    const detail::HeldValue v(sqlite3_column_value(s, int(c + 1)));
                    row.add(v);
                    Recordset::Impl::Total& t = impl->totals[c];
                    t.kinds |= 1u << v.type;
                    switch (v.type) {
                    case SQLITE_INTEGER:
                        t.numbers = true;
                        t.real += double(v.integer);
                        if (__builtin_add_overflow(t.whole, v.integer, &t.whole))
                            t.none = true;
                        break;
                    case SQLITE_FLOAT:
                        t.numbers = t.approx = true;
                        t.real += v.real;
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        t.none = true;
                        break;
                    }
                }
                digest = Recordset::foldDigest(digest, row.result());
            }
            if (ids.size() == size_t(Database::kPageRows))
                closePage();
        }
        closePage();
        QStringList names;
        for (const auto& c : impl->cols)
            names << quoteName(c.origin);
        impl->pageRead = std::make_unique<Statement>(
            db_,
            QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid BETWEEN ? AND ? ORDER BY rowid")
                .arg(names.join(u", "), quoteName(impl->baseTable)),
            source, impl->baseTable);
        return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
    }

    std::vector<std::vector<QVariant>> stored;
    while (st.step()) {
        if (hasRowid)
            impl->rowids.push_back(sqlite3_column_int64(s, 0));
        std::vector<QVariant> row;
        row.reserve(impl->cols.size());
        for (int c = first; c < n; ++c)
            row.push_back(detail::columnValue(s, c));
        stored.push_back(std::move(row));
    }

    // A calculated column without a declared type takes the type of its first value.
    for (size_t k = 0; k < impl->cols.size(); ++k) {
        FieldInfo& f = impl->cols[k].info;
        if (!impl->cols[k].origin.isEmpty() || f.type != FieldType::Binary)
            continue;
        f.type = FieldType::Memo;
        for (const auto& row : stored) {
            if (!row[k].isValid())
                continue;
            switch (row[k].typeId()) {
            case QMetaType::LongLong: f.type = FieldType::Long; break;
            case QMetaType::Double: f.type = FieldType::Double; break;
            case QMetaType::QByteArray: f.type = FieldType::Binary; break;
            default: f.type = FieldType::Memo; break;
            }
            break;
        }
    }
    impl->rows.reserve(stored.size());
    for (auto& row : stored) {
        for (size_t k = 0; k < row.size(); ++k)
            row[k] = detail::readAs(impl->cols[k].info, row[k]);
        impl->rows.push_back(std::move(row));
    }
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

// ---- position ----

bool Recordset::eof() const { return d->empty() || (!d->deleted && d->pos >= d->count()); }
bool Recordset::bof() const { return d->empty() || (!d->deleted && d->pos < 0); }

void Recordset::moveFirst()
{
    // On an empty recordset the position stays at BOF/EOF (DAO would raise "no current record").
    d->moved();
    d->pos = 0;
}

void Recordset::moveLast()
{
    d->moved();
    d->pos = d->empty() ? 0 : d->count() - 1;
}

void Recordset::moveNext()
{
    if (eof())
        noCurrentRecord();
    if (d->deleted)
        d->moved();   // the row after the deleted one already stands at pos
    else {
        d->moved();
        ++d->pos;
    }
}

void Recordset::movePrevious()
{
    if (bof())
        noCurrentRecord();
    d->moved();
    --d->pos;
}

int Recordset::recordCount() const { return int(d->count()); }

int Recordset::absolutePosition() const { return d->current() ? int(d->pos) : -1; }

void Recordset::setAbsolutePosition(int row)
{
    if (row < 0 || row >= d->count())
        noCurrentRecord();
    d->moved();
    d->pos = row;
}

double Recordset::percentPosition() const
{
    if (!d->current())
        return 0.0;
    return 100.0 * double(d->pos) / double(d->count());
}

void Recordset::setPercentPosition(double percent)
{
    if (d->empty())
        return;
    // The row the percentage names, counted towards the first, kept within the rows: a
    // percentage beyond either end (an infinity, 1e300) names the last or the first row, one that
    // is no number the first; a number no row count holds is never cast.
    const double at = std::trunc(percent / 100.0 * double(d->count()));
    const qsizetype last = d->count() - 1;
    const qsizetype row = at >= double(last) ? last : at > 0 ? qsizetype(at) : 0;
    d->moved();
    d->pos = row;
}

// ---- fields ----

QVariant Recordset::value(const QString& field) const
{
    return value(d->require(field));
}

QVariant Recordset::value(int index) const
{
    if (index < 0 || index >= int(d->cols.size()))
        itemNotFound();
    if (d->mode != Impl::None)
        return d->buffer[size_t(index)];
    if (!d->current())
        noCurrentRecord();
    return d->row(d->pos)[size_t(index)];
}

QVariant Recordset::valueAt(int row, int field) const
{
    if (field < 0 || field >= int(d->cols.size()))
        itemNotFound();
    if (row < 0 || row >= d->count())
        noCurrentRecord();
    return d->row(row)[size_t(field)];
}

qint64 Recordset::rowid(int row) const
{
    if (row < 0 || row >= d->count())
        noCurrentRecord();
    if (!d->paged && d->rowids.empty())
        return -1;   // read from a view or from more than one table
    return d->rowid(row);
}

std::optional<quint64> Recordset::listedPageDigest(int page) const
{
    if (!d->paged || !d->digests)
        return std::nullopt;
    if (page < 0 || size_t(page) >= d->pages.size())
        noCurrentRecord();
    return d->pages[size_t(page)].listed;
}

std::optional<QVariant> Recordset::listedTotal(int field) const
{
    if (field < 0 || field >= int(d->cols.size()))
        itemNotFound();
    if (!d->paged || !d->digests || d->totals[size_t(field)].none)
        return std::nullopt;
    const Impl::Total& t = d->totals[size_t(field)];
    if (!t.numbers)
        return QVariant();
    return t.approx ? QVariant(t.real) : QVariant(qlonglong(t.whole));
}

std::optional<unsigned> Recordset::listedKinds(int field) const
{
    if (field < 0 || field >= int(d->cols.size()))
        itemNotFound();
    if (!d->paged || !d->digests)
        return std::nullopt;
    return d->totals[size_t(field)].kinds;
}

quint64 Recordset::foldDigest(quint64 folded, quint64 row)
{
    // Order counts: the same rows in another order are another page.
    return (folded ^ row) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
}

bool Recordset::isNull(const QString& field) const { return !value(field).isValid(); }

QString Recordset::text(const QString& field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime when = v.toDateTime();
        QString t = when.toString(QStringLiteral("dd/MM/yyyy"));
        if (when.time() != QTime(0, 0))
            t += when.toString(QStringLiteral(" hh:mm:ss"));
        return t;
    }
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    return v.toString();
}

bool Recordset::isTrue(const QString& field) const
{
    const QVariant v = value(field);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double:
        return v.toDouble() == -1.0;
    default:
        return false;
    }
}

int Recordset::fieldCount() const { return int(d->cols.size()); }

FieldInfo Recordset::fieldInfo(int index) const
{
    if (index < 0 || index >= int(d->cols.size()))
        itemNotFound();
    return d->cols[size_t(index)].info;
}

bool Recordset::hasField(const QString& field) const { return d->index(field) >= 0; }
int Recordset::fieldIndex(const QString& field) const { return d->index(field); }

// ---- editing ----

bool Recordset::updatable() const { return d->updatable(); }
bool Recordset::paged() const { return d->paged; }
QString Recordset::baseTable() const { return d->updatable() ? d->baseTable : QString(); }
bool Recordset::editing() const { return d->mode != Impl::None; }
int Recordset::lastModified() const { return d->lastModified; }

void Recordset::edit()
{
    if (!d->updatable())
        notUpdatable();
    if (!d->current())
        noCurrentRecord();
    d->mode = Impl::Edit;
    d->buffer = d->rows[size_t(d->pos)];
    d->pending.assign(d->cols.size(), QVariant());
    d->dirty.assign(d->cols.size(), false);
}

void Recordset::addNew()
{
    if (!d->updatable())
        notUpdatable();
    d->mode = Impl::Add;
    d->buffer.assign(d->cols.size(), QVariant());
    d->pending.assign(d->cols.size(), QVariant());
    d->dirty.assign(d->cols.size(), false);
}

void Recordset::setValue(const QString& field, const QVariant& value)
{
    const int k = d->require(field);
    if (d->mode == Impl::None)
        throw Error(Error::UpdateWithoutEdit, QStringLiteral("Update o CancelUpdate senza AddNew o Edit."));
    const Impl::Column& col = d->cols[size_t(k)];
    if (col.origin.isEmpty() || col.info.autoNumber)
        throw Error(Error::FieldNotUpdatable, QStringLiteral("Impossibile aggiornare il campo '%1'.").arg(col.info.name));
    const QVariant stored = detail::storeAs(col.info, value, d->baseTable + u'.' + col.origin);
    d->pending[size_t(k)] = stored;
    d->buffer[size_t(k)] = detail::readAs(col.info, stored);
    d->dirty[size_t(k)] = true;
}

void Recordset::update()
{
    if (d->mode == Impl::None)
        throw Error(Error::UpdateWithoutEdit, QStringLiteral("Update o CancelUpdate senza AddNew o Edit."));
    sqlite3* db = d->db->handle();
    QStringList names;
    QVariantList values;
    for (size_t k = 0; k < d->cols.size(); ++k)
        if (d->dirty[k]) {
            names << quoteName(d->cols[k].origin);
            values << d->pending[k];
        }
    const QString table = quoteName(d->baseTable);

    if (d->mode == Impl::Edit) {
        if (names.isEmpty()) {
            d->cancelEdit();
            return;
        }
        // Only the fields set are written: another program's change to other fields stays.
        const qint64 rowid = d->rowids[size_t(d->pos)];
        std::vector<QVariant> row = d->rows[size_t(d->pos)];
        WriteTransaction tx(db);
        Statement st(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, names.join(u" = ?, ")),
                     d->baseTable, d->baseTable);
        st.bind(values + QVariantList{rowid});
        st.step();
        if (sqlite3_changes(db) == 0)
            throw Error(Error::RecordDeleted, QStringLiteral("Record eliminato da un altro programma."));
        d->reread(rowid, row);
        tx.commit();
        d->rows[size_t(d->pos)] = std::move(row);
        d->lastModified = int(d->pos);
    } else {
        std::vector<QVariant> row(d->cols.size());
        WriteTransaction tx(db);
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(u", "), QStringList(names.size(), QStringLiteral("?")).join(u", "));
        Statement st(db, sql, d->baseTable, d->baseTable);
        st.bind(values);
        st.step();
        const qint64 rowid = sqlite3_last_insert_rowid(db);
        d->reread(rowid, row);
        tx.commit();
        const bool atEof = !d->deleted && d->pos >= d->count();
        d->rows.push_back(std::move(row));
        d->rowids.push_back(rowid);
        if (atEof)
            d->pos = d->count();
        d->lastModified = int(d->count() - 1);
    }
    d->cancelEdit();
}

void Recordset::cancelUpdate() { d->cancelEdit(); }

void Recordset::remove()
{
    if (!d->updatable())
        notUpdatable();
    if (!d->current())
        noCurrentRecord();
    d->cancelEdit();
    sqlite3* db = d->db->handle();
    const qint64 rowid = d->rowids[size_t(d->pos)];
    WriteTransaction tx(db);
    Statement st(db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(d->baseTable)), d->baseTable,
                 d->baseTable);
    st.bind({rowid});
    st.step();
    tx.commit();   // a row another program deleted already is gone all the same
    d->rows.erase(d->rows.begin() + d->pos);
    d->rowids.erase(d->rowids.begin() + d->pos);
    if (d->lastModified == int(d->pos))
        d->lastModified = -1;
    else if (d->lastModified > int(d->pos))
        --d->lastModified;
    d->deleted = true;
}

// ---- find ----

bool Recordset::Impl::find(qsizetype from, const QString& criterion, const QVariantList& params)
{
    Impl& d = *this;
    const jet::Translated crit = jet::translateCriterion(criterion, params);
    sqlite3* db = d.db->handle();
    qsizetype hit = -1;

    bool plainTable = !d.baseTable.isEmpty();
    for (const auto& c : d.cols)
        if (c.origin.isEmpty() || c.origin.compare(c.info.name, Qt::CaseInsensitive) != 0)
            plainTable = false;

    if (plainTable) {
        // The criterion runs on the table; the first matching row in the recordset's order wins.
        Statement st(db, QStringLiteral("SELECT rowid FROM %1 WHERE (%2)").arg(quoteName(d.baseTable), crit.sql),
                     criterion, d.baseTable);
        st.bind(crit.params);
        std::unordered_set<qint64> matches;
        while (st.step())
            matches.insert(sqlite3_column_int64(st.get(), 0));
        for (qsizetype r = from; r < d.count(); ++r)
            if (matches.count(d.rowid(r))) {
                hit = r;
                break;
            }
    } else {
        // Calculated or renamed columns: the criterion runs on each row's own values.
        QStringList columns;
        for (const auto& c : d.cols)
            columns << QStringLiteral("? AS %1").arg(quoteName(c.info.name));
        Statement st(db, QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)").arg(columns.join(u", "), crit.sql),
                     criterion);
        for (qsizetype r = from; r < d.count() && hit < 0; ++r) {
            sqlite3_reset(st.get());
            QVariantList values;
            for (const QVariant& v : d.row(r))
                values << detail::storedForm(v);
            st.bind(values + crit.params);
            if (st.step())
                hit = r;
        }
    }
    d.noMatch = hit < 0;
    if (hit >= 0) {
        d.moved();
        d.pos = hit;
    }
    return hit >= 0;
}

bool Recordset::findFirst(const QString& criterion, const QVariantList& params)
{
    return d->find(0, criterion, params);
}

bool Recordset::findNext(const QString& criterion, const QVariantList& params)
{
    qsizetype from = d->deleted ? d->pos : d->pos + 1;
    return d->find(std::max<qsizetype>(from, 0), criterion, params);
}

bool Recordset::noMatch() const { return d->noMatch; }

} // namespace dao
