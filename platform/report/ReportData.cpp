#include "platform/report/ReportData.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace report {

const Declaration* find(const std::vector<Declaration>& declarations, const QString& name)
{
    for (const Declaration& d : declarations)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

QString displayText(const Declaration& d)
{
    if (d.contents.isEmpty())
        return {};
    switch (d.type) {
    case TypeDate: {
        bool ok = false;
        const double serial = QLocale::c().toDouble(d.contents.trimmed(), &ok);
        // The whole part names the day, also before the base day, where the fraction is the time
        // counted forwards from that day's midnight (-1.25 is 29 December 1899 at 6:00). The days
        // shown are those of the years 100 to 9999: 1 January 100 runs from -657434 to just above
        // -657435, 31 December 9999 from 2958465 to just below 2958466.
        if (!ok || !std::isfinite(serial) || serial <= -657435 || serial >= 2958466)
            return d.contents;
        const QDate day = QDate(1899, 12, 30).addDays(qint64(std::trunc(serial)));
        return day.toString(QStringLiteral("dd/MM/yyyy"));
    }
    case TypeNumber: {
        bool ok = false;
        const double v = QLocale::c().toDouble(d.contents.trimmed(), &ok);
        if (!ok)
            return d.contents;
        QLocale it(QLocale::Italian);
        it.setNumberOptions(QLocale::OmitGroupSeparator);
        return it.toString(v, 'g', QLocale::FloatingPointShortest);
    }
    case TypeYesNo: {
        const QString t = d.contents.trimmed();
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        const bool yes = ok ? v != 0 : t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        return yes ? QStringLiteral("Sì") : QStringLiteral("No");
    }
    default:
        return d.contents;
    }
}

QString expandPlaceholders(const QString& text, const std::vector<Declaration>& fields,
                           const std::vector<Declaration>& variables)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'{', i);
        if (open < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        const qsizetype close = text.indexOf(u'}', open + 1);
        if (close < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, open - i);
        const QString name = text.mid(open + 1, close - open - 1).trimmed();
        const Declaration* d = find(fields, name);
        if (!d)
            d = find(variables, name);
        if (d)
            out += displayText(*d);
        else
            out += QStringView(text).mid(open, close - open + 1);
        i = close + 1;
    }
    return out;
}

} // namespace report
