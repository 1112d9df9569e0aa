/*
 * Checks which operator sits at each counter, as PostazioneUtente holds their IDs and Utenti their
 * names and photos, plus the generation-3 numbering mode of each counter. Before each test, init
 * builds the shipped QV2 and QV3 databases in a temporary folder. idOf finds operator IDs by name
 * through readOperators, so no test hard-codes an ID. Reads return a result carrying an Outcome,
 * the per-counter seats and a list of problem texts; writes return an Outcome whose kind tells Ok,
 * Refused, NoRecord or TableMissing. SqliteFile runs raw SQL on the same file to set up rows or
 * damage tables in ways the code under test never writes itself.
 */
#include "settings_data/PostazioneUtente.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace settings;
using testsupport::Shipped;
using testsupport::SqliteFile;

class PostazioneTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the generation-2 database, set again by init before every test.
    QString qv2_;
    // Path of the generation-3 database; only counterNumbering uses it.
    QString qv3_;

    // Scans the operators readOperators lists and returns the first one whose name matches
    // exactly, or -1 when none does.
    qint64 idOf(const QString& name)
    {
        for (const Operator& op : readOperators(dao::DatabaseFile(qv2_)).operators)
            if (op.name == name)
                return op.id;
        return -1;
    }

private slots:
    void init()
    {
        qv2_ = testsupport::buildShippedDatabaseIn(dir_.path(), Shipped::QV2);
        qv3_ = testsupport::buildShippedDatabaseIn(dir_.path(), Shipped::QV3);
    }

    // The shipped QV2 database lists 8 operators. Each neighbour must compare strictly less under
    // localeAwareCompare, so the order is checked and a duplicate name would also fail.
    void operatorsInNameOrder()
    {
        const OperatorsRead r = readOperators(dao::DatabaseFile(qv2_));
        QVERIFY(r.ok());
        QCOMPARE(int(r.operators.size()), 8);
        for (size_t i = 1; i < r.operators.size(); ++i)
            QVERIFY(QString::localeAwareCompare(r.operators[i - 1].name, r.operators[i].name) < 0);
        QCOMPARE(r.operators.front().name, QStringLiteral("Alessandro Ricci"));
    }

    // An unassigned seat reads as not assigned, with kNotAssigned as its name and an empty photo
    // path; there is one seat per generation-2 counter.
    void shippedHasNoOperators()
    {
        const OperatorAssignmentRead r = readOperatorAssignment(dao::DatabaseFile(qv2_));
        QVERIFY2(r.ok(), qPrintable(r.outcome.text));
        QCOMPARE(int(r.seats.size()), kGeneration2.counters);
        for (const SeatOperator& s : r.seats) {
            QVERIFY(!s.assigned);
            QCOMPARE(s.name, kNotAssigned);
            QCOMPARE(s.photoPath, QString());
        }
    }

    // First and last counter; the other counters keep their operator.
    void assignFirstAndLastCounter_data()
    {
        // Counters 1 and 8 are the two ends; the loop at the end of the test checks that counters
        // 2 to 7 stay unassigned.
        QTest::addColumn<int>("counter");
        QTest::newRow("counter 1") << 1;
        QTest::newRow("counter 8") << 8;
    }
    void assignFirstAndLastCounter()
    {
        QFETCH(int, counter);
        SqliteFile raw(qv2_);
        // Only the first operator gets a photo path, so the other seat shows how a Null photo
        // reads.
        raw.run(QStringLiteral("UPDATE Utenti SET percorsofoto = '/foto/marco.jpg' WHERE nominativo = 'Marco Rossi'"));
        const qint64 marco = idOf(QStringLiteral("Marco Rossi"));
        const qint64 sara = idOf(QStringLiteral("Sara Marino"));
        // The opposite end: counter 1 pairs with 8, and counter 8 with 1.
        const int other = counter == 1 ? 8 : 1;
        // The other counter is assigned first, so the second assignment must leave it untouched.
        QVERIFY(assignOperator(dao::DatabaseFile(qv2_), other, sara).ok());
        QVERIFY(assignOperator(dao::DatabaseFile(qv2_), counter, marco).ok());
        // Reads the raw column named after the counter, e.g. Posto8ID for counter 8, to see that
        // the ID itself was written.
        QCOMPARE(raw.integer(QStringLiteral("SELECT Posto%1ID FROM PostazioneUtente").arg(counter)).toLongLong(), marco);
        const OperatorAssignmentRead r = readOperatorAssignment(dao::DatabaseFile(qv2_));
        QVERIFY(r.ok());
        // Seats are zero-based: counter 8 sits at index 7.
        const SeatOperator& seat = r.seats[size_t(counter - 1)];
        QVERIFY(seat.assigned);
        QCOMPARE(seat.id, std::optional<qint64>(marco));
        QCOMPARE(seat.name, QStringLiteral("Marco Rossi"));
        QCOMPARE(seat.photoPath, QStringLiteral("/foto/marco.jpg"));
        QCOMPARE(r.seats[size_t(other - 1)].name, QStringLiteral("Sara Marino"));
        QCOMPARE(r.seats[size_t(other - 1)].photoPath, QString());   // Null photo
        for (int k = 2; k <= 7; ++k)
            QCOMPARE(r.seats[size_t(k - 1)].name, kNotAssigned);
    }

    // Counter 0 and counter (counters + 1) are refused, and nothing is written: every seat still
    // reads unassigned.
    void countersOutsideTheGenerationAreRefused()
    {
        QCOMPARE(assignOperator(dao::DatabaseFile(qv2_), 0, 1).kind, Outcome::Kind::Refused);
        QCOMPARE(assignOperator(dao::DatabaseFile(qv2_), kGeneration2.counters + 1, 1).kind, Outcome::Kind::Refused);
        for (const SeatOperator& s : readOperatorAssignment(dao::DatabaseFile(qv2_)).seats)
            QVERIFY(!s.assigned);
    }

    // An ID that names no operator (deleted since), or a Null: the counter has none.
    void unknownOrNullId()
    {
        SqliteFile raw(qv2_);
        // 9999 is an ID no operator has. The read keeps that ID but marks the seat unassigned; a
        // Null gives no ID at all.
        raw.run(QStringLiteral("UPDATE PostazioneUtente SET Posto2ID = 9999, Posto3ID = NULL"));
        const OperatorAssignmentRead r = readOperatorAssignment(dao::DatabaseFile(qv2_));
        QVERIFY(r.ok());
        QVERIFY(!r.seats[1].assigned);
        QCOMPARE(r.seats[1].id, std::optional<qint64>(9999));
        QCOMPARE(r.seats[1].name, kNotAssigned);
        QVERIFY(!r.seats[2].id);
        QCOMPARE(r.seats[2].name, kNotAssigned);
    }

    // Damaged tables: what is wrong is said, and the counters concerned show no operator.
    void damagedTables_data()
    {
        // A missing Posto field, a non-numeric ID or one past 32 bits still gives Ok, with a
        // problem text and kNotAssigned for that counter only. Utenti without ID leaves both
        // counters unassigned. Utenti without Nominativo gives empty names rather than
        // kNotAssigned. A whole missing table gives TableMissing, and no seat is checked.
        QTest::addColumn<QStringList>("damage");     // SQL run after counters 1 and 8 got operators
        QTest::addColumn<int>("kind");               // Outcome::Kind
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("names");      // of counters 1 and 8
        const QString marco = QStringLiteral("Marco Rossi"), sara = QStringLiteral("Sara Marino");
        QTest::newRow("intact") << QStringList{} << int(Outcome::Kind::Ok) << QStringList{} << QStringList{marco, sara};
        QTest::newRow("first counter's field missing")
            << QStringList{"ALTER TABLE PostazioneUtente DROP COLUMN Posto1ID"} << int(Outcome::Kind::Ok)
            << QStringList{"Campo Posto1ID assente nella tabella PostazioneUtente."} << QStringList{kNotAssigned, sara};
        QTest::newRow("last counter's field missing")
            << QStringList{"ALTER TABLE PostazioneUtente DROP COLUMN Posto8ID"} << int(Outcome::Kind::Ok)
            << QStringList{"Campo Posto8ID assente nella tabella PostazioneUtente."} << QStringList{marco, kNotAssigned};
        QTest::newRow("a text in place of an ID")
            << QStringList{"UPDATE PostazioneUtente SET Posto8ID = 'Sara'"} << int(Outcome::Kind::Ok)
            << QStringList{"Posto8ID non è il numero di un operatore: \"Sara\"."} << QStringList{marco, kNotAssigned};
        // The value is past 32 bits, as the row name says, and is refused as an ID just like the
        // text.
        QTest::newRow("an ID past 32 bits")
            << QStringList{"UPDATE PostazioneUtente SET Posto1ID = 4294967297"} << int(Outcome::Kind::Ok)
            << QStringList{"Posto1ID non è il numero di un operatore: \"4294967297\"."} << QStringList{kNotAssigned, sara};
        QTest::newRow("Utenti without ID")
            << QStringList{"CREATE TABLE U2 AS SELECT Nominativo, PercorsoFoto FROM Utenti", "DROP TABLE Utenti",
                           "ALTER TABLE U2 RENAME TO Utenti"}
            << int(Outcome::Kind::Ok) << QStringList{"Campo ID assente nella tabella Utenti."}
            << QStringList{kNotAssigned, kNotAssigned};
        QTest::newRow("Utenti without Nominativo")
            << QStringList{"CREATE TABLE U2 AS SELECT ID, PercorsoFoto FROM Utenti", "DROP TABLE Utenti",
                           "ALTER TABLE U2 RENAME TO Utenti"}
            << int(Outcome::Kind::Ok) << QStringList{"Campo Nominativo assente nella tabella Utenti."}
            << QStringList{"", ""};
        QTest::newRow("Utenti missing") << QStringList{"DROP TABLE Utenti"} << int(Outcome::Kind::TableMissing)
                                        << QStringList{} << QStringList{};
        QTest::newRow("PostazioneUtente missing") << QStringList{"DROP TABLE PostazioneUtente"}
                                                  << int(Outcome::Kind::TableMissing) << QStringList{} << QStringList{};
    }
    // Both operators are assigned before the damage is applied, so every row starts from the same
    // two assigned counters.
    void damagedTables()
    {
        QFETCH(QStringList, damage);
        QFETCH(int, kind);
        QFETCH(QStringList, problems);
        QFETCH(QStringList, names);
        QVERIFY(assignOperator(dao::DatabaseFile(qv2_), 1, idOf(QStringLiteral("Marco Rossi"))).ok());
        QVERIFY(assignOperator(dao::DatabaseFile(qv2_), 8, idOf(QStringLiteral("Sara Marino"))).ok());
        SqliteFile raw(qv2_);
        for (const QString& sql : damage)
            raw.run(sql);
        const OperatorAssignmentRead r = readOperatorAssignment(dao::DatabaseFile(qv2_));
        QCOMPARE(int(r.outcome.kind), kind);
        QCOMPARE(r.problems, problems);
        // On Ok, compare the first and last seat names; otherwise the Outcome must carry a
        // non-empty text explaining what is wrong.
        if (r.ok()) {
            QCOMPARE(r.seats.front().name, names[0]);
            QCOMPARE(r.seats.back().name, names[1]);
        } else {
            QVERIFY(!r.outcome.text.isEmpty());
        }
    }

    // With no PostazioneUtente record, the read and the assignment both report NoRecord, and the
    // count shows the assignment did not insert one.
    void noRecord()
    {
        SqliteFile(qv2_).run(QStringLiteral("DELETE FROM PostazioneUtente"));
        QCOMPARE(readOperatorAssignment(dao::DatabaseFile(qv2_)).outcome.kind, Outcome::Kind::NoRecord);
        QCOMPARE(assignOperator(dao::DatabaseFile(qv2_), 1, 1).kind, Outcome::Kind::NoRecord);
        QCOMPARE(SqliteFile(qv2_).integer(QStringLiteral("SELECT count(*) FROM PostazioneUtente")).toInt(), 0);
    }

    // Generation 3: the numbering mode per counter; only "SG" is single.
    void counterNumbering()
    {
        // One Database handle is opened and reused. Because reads after the raw SQL from another
        // connection must see that change, a reading cached in the handle would fail.
        auto db = dao::Database::open(qv3_);
        CounterNumberingRead r = readCounterNumbering(*db);
        QVERIFY(r.ok());
        // One mode per generation-3 counter, all Standard in the shipped file.
        QCOMPARE(int(r.modes.size()), kGeneration3.counters);
        for (Numbering m : r.modes)
            QCOMPARE(m, Numbering::Standard);
        // Counters 10 and 1 are accepted, and 11 and 0 are refused below, so the valid range here
        // is 1 to 10.
        QVERIFY(saveCounterNumbering(*db, 10, Numbering::Single).ok());
        QVERIFY(saveCounterNumbering(*db, 1, Numbering::Single).ok());
        QCOMPARE(saveCounterNumbering(*db, 11, Numbering::Single).kind, Outcome::Kind::Refused);
        QCOMPARE(saveCounterNumbering(*db, 0, Numbering::Single).kind, Outcome::Kind::Refused);
        // A lower-case 'sg' and a Null must both read as Standard, since only "SG" counts as
        // single.
        SqliteFile(qv3_).run(QStringLiteral("UPDATE PostazioneUtente SET Posto7SS = 'sg', Posto8SS = NULL"));
        r = readCounterNumbering(*db);
        QCOMPARE(r.modes[0], Numbering::Single);
        QCOMPARE(r.modes[9], Numbering::Single);
        QCOMPARE(r.modes[6], Numbering::Standard);
        QCOMPARE(r.modes[7], Numbering::Standard);
        QCOMPARE(r.modes[1], Numbering::Standard);
        // Saving Standard turns counter 10 back from Single.
        QVERIFY(saveCounterNumbering(*db, 10, Numbering::Standard).ok());
        QCOMPARE(readCounterNumbering(*db).modes[9], Numbering::Standard);
    }
};

QUEVORA_TEST(PostazioneTest)

#include "PostazioneTest.moc"
