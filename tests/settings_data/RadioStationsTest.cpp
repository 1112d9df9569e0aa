/*
 * Tests how the radio station list is opened into a DataControl and how the current station's
 * address is read, on a QV2 database built with no rows. init deletes the previous file and builds
 * a fresh one, so each test starts with an empty Radio table; addStation then inserts rows through
 * SqliteFile with bound values, which lets a Null address be stored. openRadioStations fills the
 * control's recordset in name order, and currentStationAddress reads the row the recordset is
 * positioned on.
 */
#include "settings_data/RadioStations.h"
#include "support/TestMain.h"

#include "platform/dao/DataControl.h"
#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using testsupport::Rows;
using testsupport::Shipped;
using testsupport::SqliteFile;

class RadioStationsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the database rebuilt by init.
    QString qv2_;

    void addStation(const QVariant& name, const QVariant& url) const
    {
        SqliteFile(qv2_).run(QStringLiteral("INSERT INTO Radio (NomeRadio, PercorsoURL) VALUES (?, ?)"), {name, url});
    }

private slots:
    void init()
    {
        // The temporary folder lives as long as the test object, so without this removal the
        // stations added by one test would still be there in the next.
        QFile::remove(dir_.filePath(QStringLiteral("QV2.mdb")));
        qv2_ = testsupport::buildShippedDatabaseIn(dir_.path(), Shipped::QV2, Rows::None);
    }

    // The stations by name, the first one current; the address of the current one, trimmed, and
    // empty for a Null address.
    void stationsByName()
    {
        // The surrounding spaces check that the address is trimmed. The lower-case "alfa" checks
        // that the name order ignores case, so it comes before "Beta".
        addStation(QStringLiteral("Zeta"), QStringLiteral("  http://zeta.invalid/stream "));
        addStation(QStringLiteral("alfa"), QVariant());
        addStation(QStringLiteral("Beta"), QStringLiteral("http://beta.invalid/"));
        dao::DataControl control;
        settings::openRadioStations(control, dao::DatabaseFile(qv2_));
        // The record source is compared as an exact string.
        QCOMPARE(control.recordSource(), QStringLiteral("select * from Radio order by [NomeRadio]"));
        dao::Recordset& rs = control.recordset();
        QCOMPARE(rs.recordCount(), 3);
        QStringList names;
        for (int row = 0; row < 3; ++row)
            names << rs.valueAt(row, rs.fieldIndex(QStringLiteral("NomeRadio"))).toString();
        QCOMPARE(names, (QStringList{"alfa", "Beta", "Zeta"}));
        QCOMPARE(settings::currentStationAddress(control), QString());   // alfa: Null address
        // Positions are zero-based: 1 is "Beta" and 2 is "Zeta".
        rs.setAbsolutePosition(1);
        QCOMPARE(settings::currentStationAddress(control), QStringLiteral("http://beta.invalid/"));
        rs.setAbsolutePosition(2);
        QCOMPARE(settings::currentStationAddress(control), QStringLiteral("http://zeta.invalid/stream"));
    }

    void noStation()
    {
        dao::DataControl control;
        // A control that was never opened gives an empty address rather than raising.
        QCOMPARE(settings::currentStationAddress(control), QString());   // never opened
        settings::openRadioStations(control, dao::DatabaseFile(qv2_));
        QCOMPARE(control.recordset().recordCount(), 0);
        QCOMPARE(settings::currentStationAddress(control), QString());
    }

    // A table that cannot be read: the control keeps the stations it listed.
    void unreadableTableKeepsTheList()
    {
        addStation(QStringLiteral("Beta"), QStringLiteral("http://beta.invalid/"));
        dao::DataControl control;
        settings::openRadioStations(control, dao::DatabaseFile(qv2_));
        // The table is dropped after a successful open. The second open raises, yet the control
        // still holds the first list, positioned on "Beta".
        SqliteFile(qv2_).run(QStringLiteral("DROP TABLE Radio"));
        QVERIFY_THROWS_EXCEPTION(dao::Error, settings::openRadioStations(control, dao::DatabaseFile(qv2_)));
        QCOMPARE(settings::currentStationAddress(control), QStringLiteral("http://beta.invalid/"));
    }
};

QUEVORA_TEST(RadioStationsTest)
#include "RadioStationsTest.moc"
