/*
 * Tests how readArchiveVersion turns the versione table of a QV2 database into its number and date
 * texts. Before each test, init builds a fresh copy of the shipped database in one temporary
 * folder. tableContents first changes that copy through raw SQL, then reads it through the dao
 * layer. Whatever is absent comes back as an empty text, including when the file itself is missing
 * or unreadable.
 */
#include "settings_data/ArchiveVersion.h"
#include "platform/dao/Dao.h"
#include "support/TestMain.h"

#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using settings::ArchiveVersion;
using settings::readArchiveVersion;
using testsupport::Shipped;
using testsupport::SqliteFile;

class ArchiveVersionTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString qv2_;

private slots:
    void init()
    {
        // The file left by the previous test is removed before the shipped one is built again in
        // the same folder, so each test starts from the shipped rows.
        QFile::remove(dir_.filePath(QStringLiteral("QV2.mdb")));
        qv2_ = testsupport::buildShippedDatabaseIn(dir_.path(), Shipped::QV2);
    }

    void shippedRow()
    {
        const ArchiveVersion v = readArchiveVersion(dao::DatabaseFile(qv2_));
        QCOMPARE(v.number, QStringLiteral("2.0.0"));
        QCOMPARE(v.date, QStringLiteral("12/12/2026"));
    }

    // What the table holds, and what the windows get: an empty text for whatever is not there.
    void tableContents_data()
    {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("date");
        QTest::newRow("Null number") << QStringList{"UPDATE versione SET numero = NULL"} << "" << "12/12/2026";
        QTest::newRow("Null date") << QStringList{"UPDATE versione SET data = NULL"} << "2.0.0" << "";
        // The added row goes after the shipped one, and the reader is expected to return the first
        // row only.
        QTest::newRow("first row of two") << QStringList{"INSERT INTO versione (numero, data) VALUES ('9', '1/1/2030')"}
                                          << "2.0.0" << "12/12/2026";
        QTest::newRow("no row") << QStringList{"DELETE FROM versione"} << "" << "";
        QTest::newRow("no table") << QStringList{"DROP TABLE versione"} << "" << "";
        // The table is rebuilt from a copy holding only numero, which leaves the number readable
        // and the date absent.
        QTest::newRow("no date field") << QStringList{"CREATE TABLE v2 AS SELECT numero FROM versione",
                                                      "DROP TABLE versione", "ALTER TABLE v2 RENAME TO versione"}
                                       << "2.0.0" << "";
        // Table and field names in other letter cases are still expected to be found.
        QTest::newRow("fields in another case") << QStringList{"CREATE TABLE v2 (NUMERO TEXT, Data TEXT)",
                                                               "INSERT INTO v2 VALUES ('3.1', '02/03/2027')",
                                                               "DROP TABLE versione", "ALTER TABLE v2 RENAME TO VERSIONE"}
                                                << "3.1" << "02/03/2027";
    }
    void tableContents()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, number);
        QFETCH(QString, date);
        {
            // raw lives only in this block, so its connection is closed before the reader opens
            // the file.
            SqliteFile raw(qv2_);
            for (const QString& statement : sql)
                raw.run(statement);
        }
        const ArchiveVersion v = readArchiveVersion(dao::DatabaseFile(qv2_));
        QCOMPARE(v.number, number);
        QCOMPARE(v.date, date);
    }

    void unreadableDatabase()
    {
        QCOMPARE(readArchiveVersion(dao::DatabaseFile(dir_.filePath(QStringLiteral("nowhere.mdb")))).number, QString());
        QFile f(dir_.filePath(QStringLiteral("garbage.mdb")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes that are not a database must give empty texts, as the missing file above
        // does.
        f.write(QByteArray(4096, 'x'));
        f.close();
        const ArchiveVersion v = readArchiveVersion(dao::DatabaseFile(f.fileName()));
        QCOMPARE(v.number, QString());
        QCOMPARE(v.date, QString());
    }
};

QUEVORA_TEST(ArchiveVersionTest)
#include "ArchiveVersionTest.moc"
