#pragma once
// The WAV files the chimes come in: RIFF/WAVE with PCM (8, 16, 24, 32 bit) or 32-bit float samples.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <optional>

namespace media {

struct WavSound {
    QAudioFormat format;   // as the sound device takes it (24-bit samples widened to 32 bits)
    QByteArray pcm;        // the samples, interleaved
    qint64 durationUs() const;
};

// Reads the "fmt " and "data" chunks of a WAV file's bytes; nullopt when the bytes are not a WAV
// file this player can play.
std::optional<WavSound> parseWav(const QByteArray& bytes);

} // namespace media
