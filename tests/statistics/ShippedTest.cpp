// What ships for Quevstat: the tables and fields of Statistica.mdb, the demo call logs, and the
// statistics folder that scripts/prepare-folder lays out.
#include "StatisticsFixture.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "platform/dao/Dao.h"
#include "statistics/CallLog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace quevstat;

namespace {

// Builds one "name type" string per column from SQLite's table_info rows, where field 1 is the
// column name and field 2 its declared type. The list keeps column order, so a comparison also
// checks the order of the columns.
QStringList columnsOf(const testsupport::StatisticsFixture& site, const QString& table)
{
    QStringList names;
    for (const QVariantList& r : site.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        names << r.at(1).toString() + u' ' + r.at(2).toString();
    return names;
}

// QtTest runs each private slot as a test function, in the order they are declared.
class ShippedTest : public QObject {
    Q_OBJECT
private slots:
    void database();
    void demoLogs();
    void preparedFolder();
};

void ShippedTest::database()
{
    testsupport::StatisticsFixture site;
    QStringList folders;
    for (int k = 1; k <= 10; ++k)
        folders << QStringLiteral("Postazione%1 TEXT(255)").arg(k);
    // The ten path columns, Postazione1 to Postazione10, in that order, each TEXT(255).
    QCOMPARE(columnsOf(site, QStringLiteral("PercorsiPostazioni")), folders);
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM PercorsiPostazioni")).toInt(), 1);
    // Only the two ends of the counter range, 1 and 10, are checked for layout and emptiness.
    for (int k : {1, 10}) {
        QCOMPARE(columnsOf(site, QStringLiteral("Postazione%1").arg(k)),
                 (QStringList{"numerochiamato TEXT(50)", "Orachiamata TEXT(50)", "DataChiamata DATETIME",
                              "Tempointercorso LONG"}));
        QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM Postazione%1").arg(k)).toInt(), 0);
    }
    const QStringList print = {"PostazioneNr TEXT(10)", "PercorsoPostazione TEXT(255)", "NumeroChiamato TEXT(50)",
                               "OraChiamata TEXT(50)", "DataChiamata DATETIME", "TempoIntercorso LONG",
                               "TempoMedio DOUBLE", "DataSelezionata TEXT(20)"};
    QCOMPARE(columnsOf(site, QStringLiteral("AppoggioStampa")), print);
    QCOMPARE(columnsOf(site, QStringLiteral("AppoggioStampaLL")), print);
    QCOMPARE(site.value(QStringLiteral("SELECT count(*) FROM AppoggioStampaLL")).toInt(), 1);
    // Field names in other capitals address the same columns, through the database layer too.
    auto db = dao::Database::open(site.database());
    auto rs = db->openRecordset(QStringLiteral("appoggiostampall"));
    // DataChiamata is a DATETIME column, yet text() gives it as dd/MM/yyyy.
    QCOMPARE(rs->text(QStringLiteral("DATACHIAMATA")), QStringLiteral("12/03/2012"));
    QCOMPARE(rs->value(QStringLiteral("tempointercorso")).toInt(), 6);
}

// Every demo log is a clean log of office-hour calls, the same bytes at every build.
void ShippedTest::demoLogs()
{
    testsupport::StatisticsFixture site;
    auto db = dao::Database::open(site.database());
    // Each counter from 1 to kCounters is imported from the shared Cronologie folder into its own
    // table in the fixture's database.
    for (int k = 1; k <= kCounters; ++k) {
        const QString folder = testsupport::shareFolder() + QStringLiteral("/Cronologie/Postazione%1").arg(k);
        const ImportResult r = importCallLog(*db, k, folder);
        QCOMPARE(r.status, ImportResult::Imported);
        QCOMPARE(r.badCount, 0);
        QVERIFY2(r.rows > 300, qPrintable(QString::number(r.rows)));
        // Times and dates are stored as zero-padded text, so min and max order them as the times
        // and days they spell.
        const QVariantList span = site.rows(QStringLiteral("SELECT min(Orachiamata), max(Orachiamata), min(DataChiamata), "
                                                           "max(DataChiamata) FROM Postazione%1").arg(k)).first();
        QVERIFY(span[0].toString() >= QStringLiteral("08:30:00"));
        QVERIFY(span[1].toString() <= QStringLiteral("17:00:00"));
        // The first day must match exactly; the last day is only held to a lower bound.
        QCOMPARE(span[2].toString(), QStringLiteral("2026-11-02 00:00:00"));
        QVERIFY(span[3].toString() >= QStringLiteral("2026-11-27 00:00:00"));
    }
    // Regenerating the logs with the QUEVORA_MKLOGS program into a fresh folder must give
    // byte-identical files.
    QTemporaryDir again;
    QCOMPARE(QProcess::execute(QStringLiteral(QUEVORA_MKLOGS), {again.path()}), 0);
    for (int k : {1, 10}) {
        // The second argument is padded to two digits, so counter 1 gives
        // "/Postazione1/Cronologia-01.txt" and counter 10 gives "/Postazione10/Cronologia-10.txt".
        const QString name = QStringLiteral("/Postazione%1/Cronologia-%2.txt").arg(k).arg(k, 2, 10, QLatin1Char('0'));
        QFile a(testsupport::shareFolder() + QStringLiteral("/Cronologie") + name), b(again.path() + name);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray bytes = a.readAll();
        QCOMPARE(bytes, b.readAll());
        // Lines end in CR LF, so the last line must too.
        QVERIFY(bytes.endsWith("\r\n"));
    }
}

// prepare-folder lays out the statistics folder with the demo folders set, and keeps the
// database and the report project a user has changed.
void ShippedTest::preparedFolder()
{
    QTemporaryDir dest;
    // The build folder and the script's path come from the QUEVORA_BUILD_DIR and
    // QUEVORA_SOURCE_DIR environment variables; the script takes the build folder and the
    // destination as its two arguments.
    const QString build = qEnvironmentVariable("QUEVORA_BUILD_DIR");
    const QString script = qEnvironmentVariable("QUEVORA_SOURCE_DIR") + QStringLiteral("/scripts/prepare-folder");
    QProcess p;
    p.start(QStringLiteral("bash"), {script, build, dest.path()});
    QVERIFY(p.waitForFinished(testsupport::scaled(60000)));
    // On failure, the script's standard error becomes the failure text.
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QString stat = dest.path() + QStringLiteral("/Statistiche");
    QVERIFY(QFile::exists(stat + QStringLiteral("/Statistica.mdb")));
    QVERIFY(QFile::exists(stat + QStringLiteral("/StampaStat.LST")));
    // The database must be laid out only under Statistiche, not under Quevora.
    QVERIFY(!QFile::exists(dest.path() + QStringLiteral("/Quevora/Statistica.mdb")));
    for (int k : {1, 10})
        QVERIFY(QFile::exists(stat + QStringLiteral("/Cronologie/Postazione%1/Cronologia-%2.txt")
                                         .arg(k).arg(k, 2, 10, QLatin1Char('0'))));

    // The working directory as Quevstat sees it.
    testsupport::StatisticsFixture site;
    // The prepared database replaces the fixture's own file. Owner read and write are then set on
    // the copy, so the fixture can open it for writing.
    QFile::remove(site.database());
    QVERIFY(QFile::copy(stat + QStringLiteral("/Statistica.mdb"), site.database()));
    QFile::setPermissions(site.database(), QFile::ReadOwner | QFile::WriteOwner);
    const QVariantList row = site.rows(QStringLiteral("SELECT * FROM PercorsiPostazioni")).first();
    // Row fields follow column order: field k-1 is counter k's folder under the cleaned
    // Statistiche path.
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(row[k - 1].toString(), QDir::cleanPath(stat) + QStringLiteral("/Cronologie/Postazione%1").arg(k));

    // A second run keeps what the user changed.
    {
        // Both edits stand in for a user's changes: the report project is rewritten as "mine", and
        // counter 1's path is set to 'mia' through the sqlite3 tool. The tool's exit code is not
        // checked.
        QFile lst(stat + QStringLiteral("/StampaStat.LST"));
        QVERIFY(lst.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lst.write("mine");
    }
    QProcess::execute(QStringLiteral("sqlite3"), {stat + QStringLiteral("/Statistica.mdb"),
                                                  QStringLiteral("UPDATE PercorsiPostazioni SET Postazione1 = 'mia'")});
    // The second run gets the same arguments. Both edits must survive it, and the database is read
    // back through sqlite3.
    p.start(QStringLiteral("bash"), {script, build, dest.path()});
    QVERIFY(p.waitForFinished(testsupport::scaled(60000)));
    QCOMPARE(p.exitCode(), 0);
    QFile lst(stat + QStringLiteral("/StampaStat.LST"));
    QVERIFY(lst.open(QIODevice::ReadOnly));
    QCOMPARE(lst.readAll(), QByteArray("mine"));
    QProcess q;
    q.start(QStringLiteral("sqlite3"), {stat + QStringLiteral("/Statistica.mdb"),
                                        QStringLiteral("SELECT Postazione1 FROM PercorsiPostazioni")});
    QVERIFY(q.waitForFinished(testsupport::scaled(10000)));
    QCOMPARE(q.readAllStandardOutput().trimmed(), QByteArray("mia"));
}

} // namespace

QUEVORA_TEST(ShippedTest)

#include "ShippedTest.moc"
