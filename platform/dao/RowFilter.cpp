// An SQL function of one connection that hands each row to a C++ filter, and what a copy that checks
// its rows needs: a row's digest with the copy's check of its values, the conversion in SQL.
#include "platform/dao/RowFilter.h"
#include "platform/dao/DaoInternal.h"

#include <exception>
#include <vector>

namespace dao {

struct RowFilter::Impl {
    sqlite3* db = nullptr;
    QByteArray name;
    std::function<Verdict(const ScanRow&)> each;
    std::vector<sqlite3_value*> values;
    bool stopped = false;
    std::exception_ptr failure;

    static void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        auto* self = static_cast<Impl*>(sqlite3_user_data(ctx));
        self->values.assign(argv, argv + argc);
        const ScanRow row(self->values);
        Verdict verdict = Stop;
        try {
            verdict = self->each(row);
        } catch (...) {   // never through SQLite's frames: raised again by the caller
            self->failure = std::current_exception();
        }
        switch (verdict) {
        case Take:
            sqlite3_result_int(ctx, 1);
            return;
        case Skip:
            sqlite3_result_int(ctx, 0);
            return;
        case Stop:
            self->stopped = true;
            sqlite3_result_error(ctx, "righe fermate dal filtro", -1);
            return;
        }
    }
};

RowFilter::RowFilter(Database& db, const QString& name, std::function<Verdict(const ScanRow&)> each)
    : d(std::make_unique<Impl>())
{
    d->db = db.handle();
    d->name = name.toUtf8();
    d->each = std::move(each);
    const int rc = sqlite3_create_function_v2(d->db, d->name.constData(), -1, SQLITE_UTF8, d.get(), &Impl::call,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        detail::raiseSqlite(d->db, rc, name);
}

RowFilter::~RowFilter()
{
    sqlite3_create_function_v2(d->db, d->name.constData(), -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                               nullptr);
}

quint64 digestForCopy(const ScanRow& row, int first, int count, const std::vector<CopiedColumn>& copied,
                      unsigned* notKept)
{
    detail::RowDigest digest(count);
    unsigned bits = 0;
    for (int c = first; c < first + count; ++c) {
        const detail::HeldValue held(row.value(c));
        digest.add(held);   // before the checks, which may read a text otherwise
        for (size_t k = 0; k < copied.size(); ++k)
            if (copied[k].column == c && !detail::copiedAsStored(copied[k].from, copied[k].into, held))
                bits |= 1u << k;
    }
    *notKept = bits;
    return digest.result();
}

bool mayKeepStoredClass(const FieldInfo& from, const FieldInfo& into, int type)
{
    if (type == SQLITE_NULL)
        return true;
    // The one class each kind of field keeps as it is stored (detail::keepsStored).
    auto keeps = [type](const FieldInfo& f) {
        switch (f.type) {
        case FieldType::Text: case FieldType::Memo: case FieldType::Date: return type == SQLITE_TEXT;
        case FieldType::Byte: case FieldType::Integer: case FieldType::Long: return type == SQLITE_INTEGER;
        default: return false;
        }
    };
    if (from.type == into.type && from.size == into.size)
        return keeps(from);
    return detail::readAlike(from, into) && keeps(from) && keeps(into);
}

QString storedAsSql(const QString& column, const FieldInfo& from, const FieldInfo& into, const QString& qualifiedInto)
{
    // The function storedas that every connection registers (detail::storedAsFunction).
    return QStringLiteral("storedas(%1, %2, %3, %4, %5, '%6')")
        .arg(column)
        .arg(int(from.type))
        .arg(from.size)
        .arg(int(into.type))
        .arg(into.size)
        .arg(QString(qualifiedInto).replace(u'\'', QStringLiteral("''")));
}

bool RowFilter::stopped() const { return d->stopped; }

void RowFilter::clearStop()
{
    d->stopped = false;
    d->failure = nullptr;
}

void RowFilter::raiseFailure() const
{
    if (d->failure)
        std::rethrow_exception(d->failure);
}

} // namespace dao
