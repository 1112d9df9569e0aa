#pragma once
// The record line shared by the call files, "percorsi.txt", the voice phrase file and the call
// logs: comma-separated fields, text fields in double quotes (inner quotes not escaped), numbers
// bare, the line ended by CR LF, text in Windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace files {

// Reads the fields of the first line of `bytes` (bytes up to the first CR or LF). Blanks before a
// field are skipped; a quoted field ends at its closing quote and loses its quotes (what follows it
// up to the next comma is dropped); an unquoted field ends at the next comma or the end of the line
// and loses trailing blanks. Returns at most `wanted` fields (all when wanted < 0). nullopt when
// the line holds fewer than `wanted` fields, or is empty (a line of blanks holds no field).
// A comma at the end of the line is followed by one more, empty, field.
std::optional<QStringList> readRecordFields(const QByteArray& bytes, int wanted = -1);

// Every line of `bytes` as a record (for the call logs, read to the end); empty lines are skipped.
std::vector<QStringList> readRecordLines(const QByteArray& bytes);

// One field to write: text (quoted) or a whole number (bare).
struct RecordField {
    static RecordField text(const QString& t) { return {true, t, 0}; }
    static RecordField number(qint64 n) { return {false, {}, n}; }
    bool quoted;
    QString textValue;
    qint64 numberValue;
};

// The bytes of one record line: fields joined by "," and ended by CR LF, in Windows-1252.
// nullopt when a text field holds a double quote or a line break (it could not be read back).
std::optional<QByteArray> formatRecord(const std::vector<RecordField>& fields);

} // namespace files
