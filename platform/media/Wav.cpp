/*
 * Turns WAV bytes into samples a sound device can take. parseWav walks the RIFF chunks, keeping
 * the last "fmt " fields and "data" body, checks the layout, maps the format tag and bit depth to
 * a SampleFormat (widening 24-bit samples to 32) and trims to whole frames. bytesPerSample and
 * durationUs derive sizes and length from that result.
 */
#include "platform/media/Wav.h"

#include <QtEndian>
#include <cstring>

namespace media {

int bytesPerSample(SampleFormat format)
{
    switch (format) {
    case SampleFormat::UInt8:
        return 1;
    case SampleFormat::Int16:
        return 2;
    case SampleFormat::Int32:
    case SampleFormat::Float:
        return 4;
    case SampleFormat::Unknown:
        break;
    }
    return 0;
}

qint64 WavSound::durationUs() const
{
    const int frame = bytesPerFrame();
    if (frame <= 0 || sampleRate <= 0)
        return 0;
    // Whole frames times a million over the rate: 88200 bytes of 16-bit stereo at 44100 Hz are
    // 22050 frames, 500000 microseconds.
    return qint64(pcm.size() / frame) * 1000000 / sampleRate;
}

std::optional<WavSound> parseWav(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return std::nullopt;

    int tag = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    bool haveFmt = false;
    QByteArray data;
    bool haveData = false;
    qsizetype pos = 12;
    while (pos + 8 <= n) {
        const uchar* chunk = p + pos;
        const quint32 size = qFromLittleEndian<quint32>(chunk + 4);
        const qsizetype body = pos + 8;
        const qsizetype avail = std::min<qsizetype>(size, n - body);   // a truncated last chunk plays what it has
        if (std::memcmp(chunk, "fmt ", 4) == 0 && avail >= 16) {
            tag = qFromLittleEndian<quint16>(chunk + 8);
            channels = qFromLittleEndian<quint16>(chunk + 10);
            rate = int(qFromLittleEndian<quint32>(chunk + 12));
            blockAlign = qFromLittleEndian<quint16>(chunk + 20);
            bits = qFromLittleEndian<quint16>(chunk + 22);
            if (tag == 0xFFFE && avail >= 26)   // WAVE_FORMAT_EXTENSIBLE: the sub-format's first word
                tag = qFromLittleEndian<quint16>(chunk + 32);
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.mid(body, avail);
            haveData = true;
        }
        // Chunk bodies are padded to an even size, so an odd size skips one more byte; a size
        // running past the end puts pos beyond n and ends the loop.
        pos = body + qsizetype(size) + (size & 1);
    }
    // At most 8 channels and 384000 Hz are accepted; a file without a fmt or data chunk is
    // refused.
    if (!haveFmt || !haveData || channels <= 0 || channels > 8 || rate <= 0 || rate > 384000)
        return std::nullopt;

    WavSound s;
    s.sampleRate = rate;
    s.channelCount = channels;
    if (tag == 1 && bits == 8) {
        s.sampleFormat = SampleFormat::UInt8;
        s.pcm = data;
    } else if (tag == 1 && bits == 16) {
        s.sampleFormat = SampleFormat::Int16;
        s.pcm = data;
    } else if (tag == 1 && bits == 32) {
        s.sampleFormat = SampleFormat::Int32;
        s.pcm = data;
    } else if (tag == 3 && bits == 32) {
        s.sampleFormat = SampleFormat::Float;
        s.pcm = data;
    } else if (tag == 1 && bits == 24) {
        // Widened to 32-bit samples: the sound devices rarely take packed 24-bit frames.
        s.sampleFormat = SampleFormat::Int32;
        const qsizetype samples = data.size() / 3;
        s.pcm.resize(samples * 4);
        const auto* in = reinterpret_cast<const uchar*>(data.constData());
        auto* out = reinterpret_cast<uchar*>(s.pcm.data());
        for (qsizetype i = 0; i < samples; ++i) {
            // The low byte is zero and the three little-endian input bytes fill the upper ones, so
            // a 24-bit value v becomes v times 256 with its sign in the top byte.
            out[4 * i] = 0;
            out[4 * i + 1] = in[3 * i];
            out[4 * i + 2] = in[3 * i + 1];
            out[4 * i + 3] = in[3 * i + 2];
        }
    } else {
        return std::nullopt;
    }
    Q_UNUSED(blockAlign);
    const int frame = s.bytesPerFrame();
    // The frame is at least one byte here, since the channels and format were checked: 10 bytes of
    // 16-bit stereo, 4-byte frames, keep 8.
    s.pcm.truncate(s.pcm.size() - s.pcm.size() % frame);   // no half frame at the end
    return s;
}

} // namespace media
