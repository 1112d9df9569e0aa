#include "platform/report/ReportData.h"

#include "platform/dao/Dao.h"

#include <QDate>
#include <QLocale>
#include <optional>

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
        // The day the database stores for this serial: the whole part names the day, also before
        // the base day, where the fraction is the time counted forwards from that day's midnight
        // (-1.25 is 29 December 1899 at 6:00), and the time rounded to the second may carry into
        // the next day (40980.999999 is 13 March 2012 at 0:00). A serial outside the years 100 to
        // 9999, after that rounding, names no day and is shown as it stands.
        const std::optional<QDateTime> when = ok ? dao::fromDateSerialInRange(serial) : std::nullopt;
        if (!when)
            return d.contents;
        return when->date().toString(QStringLiteral("dd/MM/yyyy"));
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
