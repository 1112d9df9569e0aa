// Fuzz target for the record line: the field reader, the line reader, the call-file parsers and
// the numeric conversions their readers apply to each field. Besides "no crash, no hang, no
// undefined behaviour", it checks what must hold for any bytes:
//  - the first-line reader agrees with the all-lines reader on the first non-empty line;
//  - asking for k fields gives exactly the first k of all the fields, or nullopt when fewer;
//  - no field holds a line break;
//  - fields written back as text fields read back as the same fields (when writable);
//  - a line written from numbers taken from the input reads back as those numbers.
#include "platform/files/Ansi.h"
#include "platform/files/Numbers.h"
#include "platform/files/Record.h"
#include "records/CallFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

// The conversions every reader applies to a field; results must be sane, never undefined.
void convert(const QString& field)
{
    const double v = files::val(field);
    (void)files::roundHalfEven(v);
    (void)files::toInt16(v);
    (void)files::toInt32(v);
    const std::optional<int32_t> l = files::longFromText(field);
    if (l)
        check(files::formatLong(*l) == QString::number(*l), "formatLong differs from the decimal text");
}

template <typename T>
T takeInt(const uint8_t*& data, size_t& size)
{
    T value{};
    const size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const std::optional<QStringList> all = files::readRecordFields(bytes);
    const std::vector<QStringList> lines = files::readRecordLines(bytes);

    if (all) {
        check(!all->isEmpty(), "a read line with no field");
        check(!lines.empty() && lines.front() == *all, "first line differs from the line reader's first record");
    } else {
        // The first line held no field: the line reader's first record (if any) comes from a
        // later line, which starts after a CR or LF.
        check(lines.empty() || bytes.contains('\r') || bytes.contains('\n'),
              "line reader found a record where the field reader found none");
    }
    for (const QStringList& record : lines) {
        check(!record.isEmpty(), "line reader returned an empty record");
        for (const QString& f : record)
            check(!f.contains(u'\r') && !f.contains(u'\n'), "a field holds a line break");
    }

    for (int k = 0; k <= 4; ++k) {
        const std::optional<QStringList> some = files::readRecordFields(bytes, k);
        if (!all) {
            check(!some, "k fields from a line without fields");
            continue;
        }
        if (all->size() >= k) {
            check(some && *some == all->mid(0, k), "k fields are not the first k fields");
        } else {
            check(!some, "k fields from a line holding fewer");
        }
    }

    if (all) {
        for (const QString& f : *all)
            convert(f);

        // Written back as text fields, the fields read back unchanged, unless one of them holds
        // a quote (the writer refuses it).
        std::vector<files::RecordField> out;
        bool quote = false;
        for (const QString& f : *all) {
            quote = quote || f.contains(u'"');
            out.push_back(files::RecordField::text(f));
        }
        const std::optional<QByteArray> written = files::formatRecord(out);
        check(written.has_value() == !quote, "formatRecord refused writable fields or accepted a quote");
        if (written) {
            check(written->endsWith("\r\n") && written->count('\r') == 1 && written->count('\n') == 1,
                  "a written line is not one line ended by CR LF");
            check(files::readRecordFields(*written) == *all, "written text fields read back differently");
        }
    }

    if (const std::optional<records::SharedCall> call = records::SharedCallFile::parse(bytes)) {
        check(all && all->size() >= 3, "shared call parsed from fewer than three fields");
        check(call->numberText == (*all)[0] && call->stateText == (*all)[1] && call->counterText == (*all)[2],
              "shared call fields are not the line's first three");
        (void)call->number();
        (void)call->state();
        (void)call->counter();
        (void)records::callStateText(call->state());
    } else {
        check(!all || all->size() < 3, "shared call not parsed from three fields");
    }

    if (all && all->size() >= 2) {
        const records::CounterCall counterCall{(*all)[0], (*all)[1]};
        (void)counterCall.number();
        check(records::isShownState(counterCall.state()) == !records::callStateText(counterCall.state()).isEmpty(),
              "state text and shown state disagree");
        const records::ConsolePath path{(*all)[0], (*all)[1]};
        const int c = path.counter();
        check(c >= 0 && c <= records::kCounters, "path record counter out of 0..8");
        check((c != 0) == (path.counterText.size() == 1 && path.counterText >= "1" && path.counterText <= "8"),
              "path record counter not exactly 1..8");
    }

    // The writers' lines read back as the numbers they were given.
    const uint8_t* p = data;
    size_t n = size;
    const auto number = takeInt<int32_t>(p, n);
    const auto state = takeInt<int16_t>(p, n);
    const auto counter = takeInt<int32_t>(p, n);
    const std::optional<records::SharedCall> shared =
        records::SharedCallFile::parse(records::SharedCallFile::line(number, state, counter));
    check(shared && shared->number() == number && shared->state() == state && shared->counter() == counter,
          "shared call line does not read back");
    const std::optional<QStringList> counterLine =
        files::readRecordFields(records::CounterCallFile::line(number, state), 2);
    check(counterLine && records::CounterCall{(*counterLine)[0], (*counterLine)[1]}.number() == number
              && records::CounterCall{(*counterLine)[0], (*counterLine)[1]}.state() == state,
          "counter call line does not read back");
    return 0;
}
