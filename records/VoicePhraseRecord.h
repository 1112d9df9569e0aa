#pragma once
// "FraseTTS.txt": the phrase the generation-3 display speaks when a number is called, and its three
// options. One record line: the phrase in double quotes, then three bare numbers (use the phrase
// 1/0, female voice 1 / male voice 0, program voices 0 / system voice 1), CR LF, Windows-1252:
//     "Numero @varnum@ alla @varpos@",1,0,0
// The record format has no escape, so a phrase is stored without double quotes and line breaks
// (storablePhrase): a reader then always gets the whole phrase and the three numbers back.
#include <QByteArray>
#include <QString>
#include <optional>

namespace records {

struct VoicePhrase {
    QString phrase;
    int usePhrase = 0;     // field 2: 1 ticked, 0 not; -1 when the file holds no number there
    int female = 0;        // field 3: 1 female, 0 male; -1 as above
    int systemVoice = 0;   // field 4: 0 program voices, 1 system voice; -1 as above
};

namespace VoicePhraseRecord {
    inline const QString kFileName = QStringLiteral("FraseTTS.txt");
    inline constexpr qint64 kMaxBytes = 64 * 1024;

    // The phrase as it can be stored: each line break (CR LF, CR or LF) becomes one blank and each
    // double quote an apostrophe; a character Windows-1252 lacks becomes "?".
    QString storablePhrase(const QString& phrase);

    // The first line of the file; nullopt when it is missing, unreadable or holds fewer than four
    // fields. A number field that is not a whole number reads as -1.
    std::optional<VoicePhrase> read(const QString& path);
    std::optional<VoicePhrase> parse(const QByteArray& bytes);
    // The record line of `v` (the phrase made storable first).
    QByteArray line(const VoicePhrase& v);
    // Rewrites the file whole; false when it cannot.
    bool write(const QString& path, const VoicePhrase& v);
}

}  // namespace records
