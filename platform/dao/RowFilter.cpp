// An SQL function of one connection that hands each row to a C++ filter.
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
