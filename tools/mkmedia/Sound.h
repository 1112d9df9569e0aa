#pragma once
// The chimes mkmedia synthesises and the WAV files it writes them into: 16-bit PCM, mono, 44100 Hz.
#include <QString>

#include <cstdint>
#include <vector>

namespace sound {

inline constexpr int kSampleRate = 44100;

// One struck note of a chime.
struct Strike {
    double start;         // seconds
    double frequency;
    double decay;         // time constant of the fundamental, seconds
    double gain = 1.0;
};

// One partial of every strike: a multiple of the strike's frequency that dies away at its own pace.
struct Partial {
    double ratio;         // of the strike's frequency
    double gain;
    double decay;         // share of the strike's decay
};

struct Chime {
    double seconds;       // length of the file
    double attack;        // seconds of the soft rise of each strike
    std::vector<Strike> strikes;
    std::vector<Partial> partials;
};

// The samples of `chime`: every strike with its partials, a short fade to silence at the end, the
// loudest sample at 85% of full scale.
std::vector<int16_t> synthesise(const Chime& chime);

// Writes `samples` as a WAV file at `path`, making its folder; false (with a line on the standard
// error) when the file cannot be written.
bool writeWav(const QString& path, const std::vector<int16_t>& samples);

} // namespace sound
