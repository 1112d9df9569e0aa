#include "Fixture.h"

#include "support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sqlite3.h>
#include <stdexcept>

namespace stattest {

QString shareDir()
{
    const QString build = qEnvironmentVariable("QUEVORA_BUILD_DIR");
    return (build.isEmpty() ? QStringLiteral("build") : build) + QStringLiteral("/share");
}

Site::Site()
{
    root = dir.path();
    if (!QFile::copy(shareDir() + QStringLiteral("/Statistica.mdb"), database()))
        qFatal("cannot copy the shipped Statistica.mdb from %s", qPrintable(shareDir()));
    QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
    if (!QFile::copy(shareDir() + QStringLiteral("/StampaStat.LST"), root + QStringLiteral("/StampaStat.LST")))
        qFatal("cannot copy the shipped StampaStat.LST");
    QFile::setPermissions(root + QStringLiteral("/StampaStat.LST"), QFile::ReadOwner | QFile::WriteOwner);
    program.WorkingDirectory = root;
    program.dialogs = &dialogs;
}

QString Site::folder(const QString& name) const
{
    const QString path = root + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

void Site::setFolder(int counter, const QVariant& folder) const
{
    exec(QStringLiteral("UPDATE PercorsiPostazioni SET Postazione%1 = ?").arg(counter), {folder});
}

QString Site::writeLog(const QString& folder, int counter, const QByteArray& bytes) const
{
    const QString path = QStringLiteral("%1/Cronologia-%2.txt").arg(folder).arg(counter, 2, 10, QLatin1Char('0'));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QList<QVariantList> Site::rows(const QString& sql) const
{
    return testsupport::SqliteFile(database()).rows(sql);
}

QVariant Site::value(const QString& sql) const
{
    const auto r = rows(sql);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

void Site::exec(const QString& sql, const QVariantList& params) const
{
    testsupport::SqliteFile(database()).run(sql, params);
}

QList<QVariantList> Site::calls(int counter) const
{
    return rows(QStringLiteral("SELECT numerochiamato, Orachiamata, DataChiamata, Tempointercorso FROM Postazione%1 "
                               "ORDER BY rowid").arg(counter));
}

QByteArray logLine(const QString& number, const QString& time, const QString& day, int minutes)
{
    return "\"" + number.toLatin1() + "\",\"" + time.toLatin1() + "\",\"" + day.toLatin1() + "\","
        + QByteArray::number(minutes) + "\r\n";
}

} // namespace stattest
