/*
 * Production clock over the system's wall time and a monotonic timer started on construction.
 */
#include "platform/timing/Clock.h"

namespace timing {

SystemClock::SystemClock()
{
    timer_.start();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::monotonicMs() const
{
    // The timer's start point plus its elapsed time gives the current monotonic reading.
    return timer_.msecsSinceReference() + timer_.elapsed();
}

} // namespace timing
