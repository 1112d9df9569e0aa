#include "platform/files/Record.h"

#include "platform/files/Ansi.h"
#include "platform/files/Numbers.h"

namespace files {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of one line (no CR or LF in it), at most `maxFields` of them when it is not negative:
// a reader that needs a few fields never splits the rest of a long line. A line of blanks only holds
// no field.
QStringList parseLine(const QByteArray& line, int maxFields = -1)
{
    QStringList fields;
    qsizetype end = line.size();
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    if (end == 0)
        return fields;

    qsizetype pos = 0;
    for (;;) {
        while (pos < end && isBlank(line[pos]))
            ++pos;
        QByteArray field;
        if (pos < end && line[pos] == '"') {
            const qsizetype close = line.indexOf('"', pos + 1);
            const qsizetype stop = (close < 0 || close >= end) ? end : close;
            field = line.mid(pos + 1, stop - pos - 1);
            // What follows the closing quote up to the next comma is dropped.
            pos = line.indexOf(',', stop);
            if (pos < 0 || pos >= end)
                pos = end;
        } else {
            qsizetype comma = line.indexOf(',', pos);
            if (comma < 0 || comma >= end)
                comma = end;
            qsizetype last = comma;
            while (last > pos && isBlank(line[last - 1]))
                --last;
            field = line.mid(pos, last - pos);
            pos = comma;
        }
        fields.append(fromAnsi(field));
        if (pos >= end || (maxFields >= 0 && fields.size() >= maxFields))
            return fields;
        ++pos;  // past the comma: a field follows, even an empty one
    }
}

QByteArray firstLine(const QByteArray& bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return bytes.left(end);
}

} // namespace

std::optional<QStringList> readRecordFields(const QByteArray& bytes, int wanted)
{
    const QStringList fields = parseLine(firstLine(bytes), wanted == 0 ? 1 : wanted);
    if (fields.isEmpty() || (wanted >= 0 && fields.size() < wanted))
        return std::nullopt;
    if (wanted == 0)
        return QStringList();
    return fields;
}

std::vector<QStringList> readRecordLines(const QByteArray& bytes)
{
    std::vector<QStringList> records;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        QStringList fields = parseLine(bytes.mid(start, end - start));
        if (!fields.isEmpty())
            records.push_back(std::move(fields));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return records;
}

std::optional<QByteArray> formatRecord(const std::vector<RecordField>& fields)
{
    QByteArray line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const RecordField& f = fields[i];
        if (f.quoted) {
            if (f.textValue.contains(u'"') || f.textValue.contains(u'\r') || f.textValue.contains(u'\n'))
                return std::nullopt;
            line += '"' + toAnsi(f.textValue) + '"';
        } else {
            line += formatLong(f.numberValue).toLatin1();
        }
    }
    return line + "\r\n";
}

} // namespace files
