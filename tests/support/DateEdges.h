#pragma once
// The ends of the range of date serials (days since 30 December 1899, the time as the fraction;
// before that day the fraction is the time counted forwards from the day's midnight): the first
// and last instant of 1 January 100 and of 31 December 9999, and the instants just outside. The
// date store and the report's date text are both checked against this one table.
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
};

inline const std::vector<DateEdge>& dateRangeEdges()
{
    constexpr double lastSecond = 86399.0 / 86400.0;
    static const std::vector<DateEdge> edges{
        {"1 January 100, first instant", -657434.0, true, QDate(100, 1, 1), QTime(0, 0)},
        {"1 January 100, noon", -657434.5, true, QDate(100, 1, 1), QTime(12, 0)},
        {"1 January 100, last instant", -657434.0 - lastSecond, true, QDate(100, 1, 1), QTime(23, 59, 59)},
        // The serial next beyond the last instant of 1 January 100 is a whole day earlier.
        {"31 December 99, midnight", -657435.0, false, {}, {}},
        {"31 December 99, noon", -657435.5, false, {}, {}},
        // The instant just before the first one of 1 January 100.
        {"31 December 99, last instant", -657435.0 - lastSecond, false, {}, {}},
        {"31 December 9999, first instant", 2958465.0, true, QDate(9999, 12, 31), QTime(0, 0)},
        {"31 December 9999, noon", 2958465.5, true, QDate(9999, 12, 31), QTime(12, 0)},
        {"31 December 9999, last instant", 2958465.0 + lastSecond, true, QDate(9999, 12, 31), QTime(23, 59, 59)},
        {"1 January 10000, midnight", 2958466.0, false, {}, {}},
        {"1 January 10000, noon", 2958466.5, false, {}, {}},
    };
    return edges;
}

} // namespace testsupport
