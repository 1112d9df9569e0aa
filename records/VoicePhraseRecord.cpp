/*
 * Reads and writes the one-line phrase record. parse splits the bytes into four fields and turns
 * the last three into numbers. read loads the file, limited to kMaxBytes, and parses it. write
 * rewrites the file with the line that line builds from storablePhrase and the three numbers, so a
 * stored value always passes through storablePhrase first.
 */
#include "records/VoicePhraseRecord.h"

#include "platform/files/Ansi.h"
#include "platform/files/Record.h"
#include "platform/files/TextFile.h"


namespace records {

QString VoicePhraseRecord::storablePhrase(const QString& phrase)
{
    QString s = phrase;
    // CR LF is replaced first so that a pair becomes one blank: "a\r\nb" gives "a b", where the
    // single-character passes alone would give "a  b".
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QChar(0x2029), QLatin1Char(' '));   // paragraph and line separators of a text box
    s.replace(QChar(0x2028), QLatin1Char(' '));
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    // The round trip through the file's encoding makes the returned phrase the same one a later
    // read gets back.
    return files::fromAnsi(files::toAnsi(s));
}

namespace {
int numberField(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Surrounding blanks are allowed: " 1" gives 1, while "", "x" or "1.5" give -1.
    return ok ? n : -1;
}
}  // namespace

std::optional<VoicePhrase> VoicePhraseRecord::parse(const QByteArray& bytes)
{
    const auto fields = files::readRecordFields(bytes, 4);
    if (!fields)
        return std::nullopt;
    VoicePhrase v;
    v.phrase = fields->at(0);
    v.usePhrase = numberField(fields->at(1));
    v.female = numberField(fields->at(2));
    v.systemVoice = numberField(fields->at(3));
    return v;
}

std::optional<VoicePhrase> VoicePhraseRecord::read(const QString& path)
{
    const auto bytes = files::readAll(path, kMaxBytes);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

QByteArray VoicePhraseRecord::line(const VoicePhrase& v)
{
    const auto l = files::formatRecord({files::RecordField::text(storablePhrase(v.phrase)),
                                        files::RecordField::number(v.usePhrase),
                                        files::RecordField::number(v.female),
                                        files::RecordField::number(v.systemVoice)});
    return l.value_or(QByteArray());   // a storable phrase always formats
}

bool VoicePhraseRecord::write(const QString& path, const VoicePhrase& v)
{
    return files::writeAtomically(path, line(v));
}

}  // namespace records
