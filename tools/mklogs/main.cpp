// mklogs OUTDIR: writes the demo call logs of counters 1..10, as the program that logs the calls
// writes them, into OUTDIR/Postazione<k>/Cronologia-<kk>.txt: four weeks of office days
// (2 to 27 November 2026; Monday to Thursday 08:30-13:00 and 14:30-17:00, Friday mornings only),
// one line per call: "number","hh:mm:ss","dd/mm/yyyy",minutes since the previous call of the day
// (0 for the first), CR LF, Windows-1252 (plain ASCII here). The numbers come from a fixed seed
// and the program's own generator, so every build writes the same bytes.
#include <QDate>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// splitmix64: small, fast and the same on every platform and library.
struct Random {
    uint64_t state;
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) / double(1ULL << 53); }   // [0, 1)
};

QByteArray logOf(int counter)
{
    Random rnd{0x51E5A7A7ULL * uint64_t(counter) + 2026};
    // Each counter has its own pace: a mean of 3.5 to 9.5 minutes between calls.
    const double mean = 3.5 + 1.5 * (counter % 5);
    QByteArray out;
    for (QDate day(2026, 11, 2); day <= QDate(2026, 11, 27); day = day.addDays(1)) {
        const int dow = day.dayOfWeek();
        if (dow > 5)
            continue;
        struct Session { int from, to; };   // seconds of the day
        std::vector<Session> sessions{{8 * 3600 + 30 * 60, 13 * 3600}};
        if (dow != 5)
            sessions.push_back({14 * 3600 + 30 * 60, 17 * 3600});
        int number = 0;
        int previous = -1;
        for (const Session& s : sessions) {
            // The first call a few minutes after opening.
            int t = s.from + int(rnd.unit() * 600);
            while (t < s.to) {
                ++number;
                const int minutes = previous < 0 ? 0 : (t - previous) / 60;
                char line[96];
                std::snprintf(line, sizeof line, "\"%d\",\"%02d:%02d:%02d\",\"%02d/%02d/%04d\",%d\r\n", number,
                              t / 3600, t / 60 % 60, t % 60, day.day(), day.month(), day.year(), minutes);
                out += line;
                previous = t;
                // Time to the next call: exponential around the counter's mean, at least 40 s.
                const double gap = -std::log(1.0 - rnd.unit()) * mean * 60.0;
                t += std::max(40, int(gap));
            }
        }
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mklogs OUTDIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int k = 1; k <= 10; ++k) {
        const QString folder = QStringLiteral("%1/Postazione%2").arg(dir).arg(k);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "mklogs: cannot create %s\n", qPrintable(folder));
            return 1;
        }
        QFile f(QStringLiteral("%1/Cronologia-%2.txt").arg(folder).arg(k, 2, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(logOf(k)) < 0 || !f.flush()) {
            std::fprintf(stderr, "mklogs: cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
