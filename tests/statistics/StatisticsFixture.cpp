#include "StatisticsFixture.h"

#include <QFile>

namespace testsupport {

StatisticsFixture::StatisticsFixture() : root(folder_.path())
{
    folder_.addDatabase(Shipped::Statistica, From::Build);
    folder_.addShipped(QStringLiteral("StampaStat.LST"));
    program.WorkingDirectory = root;
    program.dialogs = &dialogs;
}

void StatisticsFixture::setFolder(int counter, const QVariant& folder) const
{
    exec(QStringLiteral("UPDATE PercorsiPostazioni SET Postazione%1 = ?").arg(counter), {folder});
}

QString StatisticsFixture::writeLog(const QString& folder, int counter, const QByteArray& bytes) const
{
    const QString path = QStringLiteral("%1/Cronologia-%2.txt").arg(folder).arg(counter, 2, 10, QLatin1Char('0'));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QList<QVariantList> StatisticsFixture::calls(int counter) const
{
    return rows(QStringLiteral("SELECT numerochiamato, Orachiamata, DataChiamata, Tempointercorso FROM Postazione%1 "
                               "ORDER BY rowid").arg(counter));
}

QByteArray logLine(const QString& number, const QString& time, const QString& day, int minutes)
{
    return "\"" + number.toLatin1() + "\",\"" + time.toLatin1() + "\",\"" + day.toLatin1() + "\","
        + QByteArray::number(minutes) + "\r\n";
}

} // namespace testsupport
