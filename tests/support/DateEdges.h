#pragma once
// The ends of the range of date serials (days since 30 December 1899, the time as the fraction;
// before that day the fraction is the time counted forwards from the day's midnight): the first
// and last instant of 1 January 100 and of 31 December 9999, and the instants just outside. A
// serial names its day and time rounded to the second, so the last half second of a day is the
// midnight that starts the next one: past 31 December 9999 that is outside the range, after
// 1 January 100 it is 2 January 100; and two serials far past the end. The date store, the read of
// a number stored in a Date field, the list and the print of the statistics program and the
// report's date text are all checked against this one table.
#include <QDate>
#include <QTime>
#include <vector>

namespace testsupport {

struct DateEdge {
    const char* name;
    double serial;
    bool accepted;   // false: one step past an end, refused
    QDate day;       // the day and time the serial names when accepted
    QTime time;
    bool rounded = false;   // the serial falls between two seconds: the one named is the nearer
};

inline const std::vector<DateEdge>& dateRangeEdges()
{
    constexpr double lastSecond = 86399.0 / 86400.0;
    // Tenths of a second into the last second of a day: .4 rounds down to 23:59:59, .6 and .9 up
    // to the next midnight.
    constexpr double last4 = 86399.4 / 86400.0;
    constexpr double last6 = 86399.6 / 86400.0;
    constexpr double last9 = 86399.9 / 86400.0;
    static const std::vector<DateEdge> edges{
        {"1 January 100, first instant", -657434.0, true, QDate(100, 1, 1), QTime(0, 0)},
        {"1 January 100, noon", -657434.5, true, QDate(100, 1, 1), QTime(12, 0)},
        {"1 January 100, last instant", -657434.0 - lastSecond, true, QDate(100, 1, 1), QTime(23, 59, 59)},
        {"1 January 100, 23:59:59.4", -657434.0 - last4, true, QDate(100, 1, 1), QTime(23, 59, 59), true},
        // .99999 of a day is 23:59:59.136.
        {"1 January 100, -657434.99999", -657434.99999, true, QDate(100, 1, 1), QTime(23, 59, 59), true},
        // The last half second of 1 January 100 rounds to the midnight that starts 2 January.
        {"1 January 100, 23:59:59.6", -657434.0 - last6, true, QDate(100, 1, 2), QTime(0, 0), true},
        {"1 January 100, 23:59:59.9", -657434.0 - last9, true, QDate(100, 1, 2), QTime(0, 0), true},
        // .999999 of a day is 23:59:59.914.
        {"1 January 100, -657434.999999", -657434.999999, true, QDate(100, 1, 2), QTime(0, 0), true},
        // The serial next beyond the last instant of 1 January 100 is a whole day earlier.
        {"31 December 99, midnight", -657435.0, false, {}, {}},
        {"31 December 99, noon", -657435.5, false, {}, {}},
        // The instant just before the first one of 1 January 100.
        {"31 December 99, last instant", -657435.0 - lastSecond, false, {}, {}},
        // Rounding forwards does not bring the last tenth of 31 December 99 into the range.
        {"31 December 99, 23:59:59.9", -657435.0 - last9, false, {}, {}},
        {"31 December 9999, first instant", 2958465.0, true, QDate(9999, 12, 31), QTime(0, 0)},
        {"31 December 9999, noon", 2958465.5, true, QDate(9999, 12, 31), QTime(12, 0)},
        {"31 December 9999, last instant", 2958465.0 + lastSecond, true, QDate(9999, 12, 31), QTime(23, 59, 59)},
        {"31 December 9999, 23:59:59.4", 2958465.0 + last4, true, QDate(9999, 12, 31), QTime(23, 59, 59), true},
        {"31 December 9999, 2958465.99999", 2958465.99999, true, QDate(9999, 12, 31), QTime(23, 59, 59), true},
        // The last half second of 31 December 9999 rounds to a day past the end.
        {"31 December 9999, 23:59:59.6", 2958465.0 + last6, false, {}, {}},
        {"31 December 9999, 23:59:59.9", 2958465.0 + last9, false, {}, {}},
        {"31 December 9999, 2958465.999999", 2958465.999999, false, {}, {}},
        {"1 January 10000, midnight", 2958466.0, false, {}, {}},
        {"1 January 10000, noon", 2958466.5, false, {}, {}},
        // Far past the end: 19 September 10113, and a number that names no day at all.
        {"19 September 10113", 3000000.0, false, {}, {}},
        {"1e300, beyond any day", 1e300, false, {}, {}},
    };
    return edges;
}

} // namespace testsupport
