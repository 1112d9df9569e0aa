/*
 * Turns a chime description into mono 16-bit samples and writes them as a WAV file, so callers run
 * synthesise and pass its result to writeWav. Strikes are summed into one double mix before
 * scaling, so overlapping strikes add together.
 */
#include "Sound.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sound {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFadeOutSeconds = 0.08;

// Writes the lowest byte first, as WAV requires: 0x12345678 with 4 bytes becomes 78 56 34 12.
void putLe(QByteArray& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

std::vector<int16_t> synthesise(const Chime& chime)
{
    // The length is truncated to whole samples: 1.8 s gives 79380.
    const int count = int(chime.seconds * kSampleRate);
    std::vector<double> mix(size_t(count), 0.0);
    for (const Strike& s : chime.strikes) {
        const int first = int(s.start * kSampleRate);
        for (int i = first; i < count; ++i) {
            const double t = double(i - first) / kSampleRate;
            const double rise = t < chime.attack ? 0.5 - 0.5 * std::cos(kPi * t / chime.attack) : 1.0;
            double v = 0.0;
            for (const Partial& p : chime.partials)
                v += p.gain * std::exp(-t / (s.decay * p.decay)) * std::sin(2 * kPi * s.frequency * p.ratio * t);
            mix[size_t(i)] += s.gain * rise * v;
        }
    }
    // 0.08 s gives 3528 samples. Counting back from the end, the last sample gets factor 0, rising
    // towards 1 further back.
    const int fade = int(kFadeOutSeconds * kSampleRate);
    for (int i = 0; i < fade; ++i)
        mix[size_t(count - 1 - i)] *= 0.5 - 0.5 * std::cos(kPi * i / fade);
    double peak = 0.0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // The loudest sample lands at 0.85 * 32767, about 27852; a silent mix gives scale 0 and
    // all-zero samples.
    const double scale = peak > 0 ? 0.85 * 32767.0 / peak : 0.0;
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[size_t(i)] = int16_t(std::lrint(mix[size_t(i)] * scale));
    return samples;
}

bool writeWav(const QString& path, const std::vector<int16_t>& samples)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray out;
    out.append("RIFF");
    // The 36 covers the header bytes after this field: 158760 data bytes give 158796.
    putLe(out, 36 + dataBytes, 4);
    out.append("WAVE");
    out.append("fmt ");
    putLe(out, 16, 4);                 // chunk size
    putLe(out, 1, 2);                  // PCM
    putLe(out, 1, 2);                  // mono
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * 2, 4);    // bytes per second
    putLe(out, 2, 2);                  // block align
    putLe(out, 16, 2);                 // bits per sample
    out.append("data");
    putLe(out, dataBytes, 4);
    for (int16_t s : samples)
        putLe(out, uint16_t(s), 2);
    QFile f(path);
    // A short write counts as failure, like a failed open or folder.
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && f.open(QIODevice::WriteOnly) && f.write(out) == out.size())
        return true;
    std::fprintf(stderr, "mkmedia: %s: cannot be written\n", qPrintable(path));
    return false;
}

} // namespace sound
