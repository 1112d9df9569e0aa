#pragma once
// The WAV files the chimes come in: RIFF/WAVE with PCM (8, 16, 24, 32 bit) or 32-bit float samples.
// Reading them needs no sound library: the sound device is handed the samples and their layout.
#include <QByteArray>
#include <QString>
#include <optional>

namespace media {

// How one sample is stored, as the sound device takes it.
enum class SampleFormat {
    Unknown = 0,
    UInt8 = 1,   // unsigned 8 bit
    Int16 = 2,   // signed 16 bit, little-endian
    Int32 = 3,   // signed 32 bit, little-endian (24-bit files are widened to it)
    Float = 4,   // 32-bit IEEE float, little-endian
};

// The bytes of one sample of `format` (0 for Unknown).
int bytesPerSample(SampleFormat format);

struct WavSound {
    int sampleRate = 0;     // frames per second
    int channelCount = 0;   // samples per frame, interleaved
    SampleFormat sampleFormat = SampleFormat::Unknown;   // 24-bit samples widened to 32 bits
    QByteArray pcm;         // the samples, interleaved, whole frames only
    int bytesPerFrame() const { return bytesPerSample(sampleFormat) * channelCount; }
    qint64 durationUs() const;
};

// Reads the "fmt " and "data" chunks of a WAV file's bytes; nullopt when the bytes are not a WAV
// file this player can play.
std::optional<WavSound> parseWav(const QByteArray& bytes);

} // namespace media
