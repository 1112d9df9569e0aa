/*
 * Computes the slowdown factor on every call, from the environment or else from the build, and
 * stretches test time limits and Qt Test's per-function watchdog by it.
 */
#include "support/TimeScale.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace testsupport {

double timeScale()
{
    bool ok = false;
    const double given = qEnvironmentVariable("QUEVORA_TIME_SCALE").toDouble(&ok);
    // Zero, negative, unparsable, infinite and NaN values fall back to the build's factor.
    if (ok && given > 0 && std::isfinite(given))
        return given;
    return QUEVORA_TESTSUPPORT_TIME_SCALE;   // the build's (tests/support/CMakeLists.txt)
}

int scaled(int ms)
{
    if (ms <= 0)
        return ms;
    // The result is rounded up and clamped: 25000 ms at 2.5 gives 62500, and 1 ms at 0.3 stays 1
    // rather than 0.
    const double longer = std::ceil(double(ms) * timeScale());
    return int(std::clamp(longer, 1.0, double(std::numeric_limits<int>::max())));
}

std::chrono::milliseconds scaled(std::chrono::milliseconds limit)
{
    // Counts beyond INT_MAX are capped before the int overload sees them.
    return std::chrono::milliseconds(scaled(int(std::min<std::chrono::milliseconds::rep>(
        limit.count(), std::numeric_limits<int>::max()))));
}

void scaleFunctionTimeout()
{
    if (timeScale() == 1)
        return;
    bool ok = false;
    int ms = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
    if (!ok || ms <= 0)
        ms = 5 * 60 * 1000;   // Qt Test's own default
    qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(scaled(ms)));
}

} // namespace testsupport
