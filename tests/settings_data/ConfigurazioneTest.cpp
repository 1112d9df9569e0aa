/*
 * Tests the Configurazione settings reader and writers against the shipped generation-2 and
 * generation-3 databases, which init builds into a temporary folder before each case. Each case
 * either reads through readConfigurazione or readNumbering, or writes through saveConfigField or
 * saveConfigFields. To set up a case or to check what was stored, it changes or queries the file
 * directly through SqliteFile, bypassing the code under test. The Configurazione getters turn the
 * raw optional fields into the values readers use, falling back to defaults when a field is Null
 * or out of range. screenSizeTwips is checked as a plain lookup with no database.
 */
#include "settings_data/Configurazione.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "support/ShippedDatabase.h"
#include "support/SqliteFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace settings;
using testsupport::Shipped;
using testsupport::SqliteFile;

// Lets QTest::addColumn<Numbering> and QFETCH carry the enum inside a QVariant in
// numberingRule_data; ConfigField has no such declaration, so the saveOneField rows carry it as
// int instead.
Q_DECLARE_METATYPE(settings::Numbering)

class ConfigurazioneTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Paths of the two built databases. init sets them again before every test function and every
    // data row.
    QString qv2_;
    QString qv3_;

private slots:
    // QTest calls init before each test function and before each row of a data-driven one.
    void init()
    {
        // buildShippedDatabaseIn returns the path of the file it builds, and the tests then open
        // that file by this path.
        qv2_ = testsupport::buildShippedDatabaseIn(dir_.path(), Shipped::QV2);
        qv3_ = testsupport::buildShippedDatabaseIn(dir_.path(), Shipped::QV3);
    }

    // Both generations' shipped records carry the same values for the fields checked below, so one
    // set of expectations serves both rows.
    void readsTheShippedRecord_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("generation 2") << 2;
        QTest::newRow("generation 3") << 3;
    }
    void readsTheShippedRecord()
    {
        QFETCH(int, generation);
        // Generation 2 reads QV2 and generation 3 reads QV3.
        const ConfigurazioneRead r = readConfigurazione(dao::DatabaseFile(generation == 2 ? qv2_ : qv3_));
        // On failure, QVERIFY2 prints the outcome's text, so a database error shows its message
        // instead of a bare false.
        QVERIFY2(r.ok(), qPrintable(r.outcome.text));
        // The raw fields stay std::optional, so the comparison also checks that the field was not
        // Null.
        QCOMPARE(r.values.misuraFormWH, std::optional<int>(3));
        // 99 is the number that GenerationTest maps to the LayoutBase table.
        QCOMPARE(r.values.qualelayout, std::optional<int>(99));
        // The getters return milliseconds as int; for the default they fall back to when the field
        // is Null, see nullDefaults.
        QCOMPARE(r.values.photoIntervalMs(), 8000);
        QCOMPARE(r.values.callIntervalMs(), 5000);
        QVERIFY(r.values.callPopup());
        QVERIFY(r.values.scrollingText().startsWith(QStringLiteral("Benvenuti!")));
        QCOMPARE(r.values.numbering(), Numbering::Standard);
        // Each generation lacks the other's fields.
        QCOMPARE(r.hasField(ConfigField::NumerazioneSingola), generation == 2);
        // hasField tells whether the column exists in this file, not whether it holds a value.
        QCOMPARE(r.hasField(ConfigField::NovantanoveSingle), generation == 3);
        QCOMPARE(r.hasField(ConfigField::plyt), generation == 3);
        // cartellamp3 exists in both generations.
        QVERIFY(r.hasField(ConfigField::cartellamp3));
    }

    // Every field Null: the values readers take.
    void nullDefaults()
    {
        // Writes go straight to the file, so the reader sees the Nulls exactly as another program
        // would leave them.
        SqliteFile raw(qv2_);
        QStringList sets;
        // Walks every ConfigField by index. It skips the three fields that the generation-2 file
        // lacks, because naming a column that does not exist would make the whole UPDATE fail.
        for (int i = 0; i < kConfigFieldCount; ++i)
            if (ConfigField(i) != ConfigField::NovantanoveSingle && ConfigField(i) != ConfigField::NovantanoveStandard
                && ConfigField(i) != ConfigField::plyt)
                sets << QStringLiteral("\"%1\" = NULL").arg(configFieldName(ConfigField(i)));
        // One statement sets every kept field, e.g. UPDATE Configurazione SET "MisuraFormWH" =
        // NULL, "MisuraFormLeft" = NULL, and so on.
        raw.run(QStringLiteral("UPDATE Configurazione SET ") + sets.join(QStringLiteral(", ")));
        const ConfigurazioneRead r = readConfigurazione(dao::DatabaseFile(qv2_));
        QVERIFY(r.ok());
        const Configurazione& c = r.values;
        // The raw optionals are empty, while the getters below still give usable values.
        QVERIFY(!c.misuraFormWH && !c.tempo && !c.tempochiamata && !c.avviso);
        // A Null tempo gives 20000 ms and a Null tempochiamata gives 10000 ms; the intervals test
        // shows these same defaults for zero, negative and too-large values.
        QCOMPARE(c.photoIntervalMs(), 20000);
        QCOMPARE(c.callIntervalMs(), 10000);
        // With dindon Null, chimePath joins doorbell2.wav to the program folder passed in.
        QCOMPARE(c.chimePath(QStringLiteral("/opt/quevora")), QStringLiteral("/opt/quevora/doorbell2.wav"));
        QVERIFY(!c.callPopup());
        QCOMPARE(c.weatherAddress(), QString());
        // A Null weather code is shown as the four-character text 0000, not as empty.
        QCOMPARE(c.weatherCodeShown(), QStringLiteral("0000"));
        QCOMPARE(c.photoPlaylist(), QString());
        QCOMPARE(c.videoPlaylist(), QString());
        QCOMPARE(c.scrollingText(), QString());
        QCOMPARE(c.mp3Folder(), QString());
        // Null numbering reads as Standard, as numberingRule also checks through readNumbering.
        QCOMPARE(c.numbering(), Numbering::Standard);
    }

    // A stored chime path is returned as it is, without being joined to the program folder passed
    // to chimePath.
    void chimeWhenSet()
    {
        QVERIFY(saveConfigField(dao::DatabaseFile(qv2_), ConfigField::dindon, QStringLiteral("/suoni/ding.wav")).ok());
        QCOMPARE(readConfigurazione(dao::DatabaseFile(qv2_)).values.chimePath(QStringLiteral("/opt/quevora")), QStringLiteral("/suoni/ding.wav"));
    }

    // The intervals a timer can take; anything else gives the default.
    void intervals_data()
    {
        // The stored value is a QVariant, so that Null, ints and doubles all go into the same
        // rows.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("photo");
        QTest::addColumn<int>("call");
        // Null gives each timer its own default: 20000 ms for photos and 10000 ms for calls.
        QTest::newRow("null") << QVariant() << 20000 << 10000;
        // 1 ms is accepted, so the lower bound is one, not some larger minimum.
        QTest::newRow("one") << QVariant(1) << 1 << 1;
        // 1500.6 becomes 1501, so the value is rounded, not truncated to 1500.
        QTest::newRow("rounded") << QVariant(1500.6) << 1501 << 1501;
        // Zero would stop or spin a timer; it falls back to the default like Null.
        QTest::newRow("zero") << QVariant(0) << 20000 << 10000;
        QTest::newRow("negative") << QVariant(-5) << 20000 << 10000;
        // 2147483647 is the largest value an int holds, and it is kept exactly.
        QTest::newRow("largest") << QVariant(2147483647.0) << 2147483647 << 2147483647;
        // One past the int range does not wrap to a negative number; the getter gives the default
        // instead.
        QTest::newRow("past the largest") << QVariant(2147483648.0) << 20000 << 10000;
    }
    void intervals()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, photo);
        QFETCH(int, call);
        // Both fields take the same bound value, so one row checks both getters.
        SqliteFile(qv2_).run(QStringLiteral("UPDATE Configurazione SET tempo = ?, tempochiamata = ?"), {stored, stored});
        const Configurazione c = readConfigurazione(dao::DatabaseFile(qv2_)).values;
        QCOMPARE(c.photoIntervalMs(), photo);
        QCOMPARE(c.callIntervalMs(), call);
    }

    // The numbering rule of the console, the desk and the display: single only for True.
    void numberingRule_data()
    {
        // In these files, True is stored as -1 and False as 0, as yesNoStoredAsTrueAndFalse checks
        // on the raw column.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Numbering>("mode");
        // -1 is the only stored value here that gives Single.
        QTest::newRow("true") << QVariant(-1) << Numbering::Single;
        QTest::newRow("false") << QVariant(0) << Numbering::Standard;
        // Null counts as False.
        QTest::newRow("null") << QVariant() << Numbering::Standard;
    }
    void numberingRule()
    {
        QFETCH(QVariant, stored);
        QFETCH(Numbering, mode);
        SqliteFile(qv2_).run(QStringLiteral("UPDATE Configurazione SET NumerazioneSingola = ?"), {stored});
        // readNumbering reads just this field and reports a missing column separately, through
        // fieldMissing.
        const NumberingRead r = readNumbering(dao::DatabaseFile(qv2_));
        QVERIFY(r.ok());
        QVERIFY(!r.fieldMissing);
        QCOMPARE(r.mode, mode);
        // The full read must agree with readNumbering on every row.
        QCOMPARE(readConfigurazione(dao::DatabaseFile(qv2_)).values.numbering(), mode);
    }

    void numberingWhenItCannotBeRead()
    {
        // The field missing (a generation-3 file): standard, and the caller is told.
        NumberingRead r = readNumbering(dao::DatabaseFile(qv3_));
        // A missing field is not an error; ok() stays true while fieldMissing is set.
        QVERIFY(r.ok());
        QVERIFY(r.fieldMissing);
        QCOMPARE(r.mode, Numbering::Standard);
        // No record.
        SqliteFile(qv2_).run(QStringLiteral("DELETE FROM Configurazione"));
        r = readNumbering(dao::DatabaseFile(qv2_));
        // With no record, the outcome kind is NoRecord, and mode still falls back to Standard.
        QCOMPARE(r.outcome.kind, Outcome::Kind::NoRecord);
        QCOMPARE(r.mode, Numbering::Standard);
        // No file.
        r = readNumbering(dao::DatabaseFile(QDir(dir_.path()).filePath(QStringLiteral("manca.mdb"))));
        QCOMPARE(r.outcome.kind, Outcome::Kind::DatabaseError);
        // A missing file shows up as a DatabaseError carrying the dao error number, not as its own
        // kind.
        QCOMPARE(r.outcome.errorNumber, dao::Error::FileNotFound);
        // No table.
        SqliteFile(qv2_).run(QStringLiteral("DROP TABLE Configurazione"));
        QCOMPARE(readNumbering(dao::DatabaseFile(qv2_)).outcome.kind, Outcome::Kind::TableMissing);
    }

    // Saving one field leaves every other field as it was; texts go in as they are, quotes too.
    void saveOneField_data()
    {
        // Carried as int and cast back with ConfigField(field), since only Numbering is registered
        // as a metatype.
        QTest::addColumn<int>("field");
        QTest::addColumn<QVariant>("value");
        // The quotes and the SQL-looking tail must come back as the exact text saved, and the
        // record count check at the end must still find one row.
        QTest::newRow("scrolling text with quotes")
            << int(ConfigField::StringaScorrevole) << QVariant(QStringLiteral("L'ufficio chiude alle 12'; DROP TABLE Utenti; --"));
        QTest::newRow("first field") << int(ConfigField::MisuraFormWH) << QVariant(1);
        // A double position field; the value is compared exactly after the round trip.
        QTest::newRow("position") << int(ConfigField::MisuraFormLeft) << QVariant(19220.0);
        QTest::newRow("layout") << int(ConfigField::qualelayout) << QVariant(10);
        QTest::newRow("poll") << int(ConfigField::tempochiamata) << QVariant(60000.0);
        QTest::newRow("pop-up off") << int(ConfigField::avviso) << QVariant(false);
        // Saves true to a yes/no field; the read must give a bool true back.
        QTest::newRow("numbering (last gen-2 field)") << int(ConfigField::NumerazioneSingola) << QVariant(true);
        // An invalid QVariant saves Null, which clears the meteo value that the test sets before
        // each row.
        QTest::newRow("to Null") << int(ConfigField::meteo) << QVariant();
    }
    void saveOneField()
    {
        QFETCH(int, field);
        QFETCH(QVariant, value);
        // Gives meteo a value first, so that saving Null to it shows up as a change.
        SqliteFile(qv2_).run(QStringLiteral("UPDATE Configurazione SET meteo = 'https://meteo.example/x'"));
        // The record before the save. Every field the saved one does not touch must match it
        // afterwards.
        const Configurazione before = readConfigurazione(dao::DatabaseFile(qv2_)).values;
        const Outcome o = saveConfigField(dao::DatabaseFile(qv2_), ConfigField(field), value);
        QVERIFY2(o.ok(), qPrintable(o.text));
        Configurazione after = readConfigurazione(dao::DatabaseFile(qv2_)).values;
        // Starts from the old record and applies only the saved field, using the same conversion
        // the row's value needs.
        Configurazione expected = before;
        switch (ConfigField(field)) {
        case ConfigField::StringaScorrevole: expected.stringaScorrevole = value.toString(); break;
        case ConfigField::MisuraFormWH: expected.misuraFormWH = value.toInt(); break;
        case ConfigField::MisuraFormLeft: expected.misuraFormLeft = value.toDouble(); break;
        case ConfigField::qualelayout: expected.qualelayout = value.toInt(); break;
        case ConfigField::tempochiamata: expected.tempochiamata = value.toDouble(); break;
        case ConfigField::avviso: expected.avviso = value.toBool(); break;
        case ConfigField::NumerazioneSingola: expected.numerazioneSingola = value.toBool(); break;
        case ConfigField::meteo: expected.meteo.reset(); break;
        // A row added to the data without a case here fails instead of passing unchecked.
        default: QFAIL("case missing");
        }
        // Each field is compared on its own, so a failure names the field that changed when it
        // should not have.
        QCOMPARE(after.stringaScorrevole, expected.stringaScorrevole);
        QCOMPARE(after.misuraFormWH, expected.misuraFormWH);
        QCOMPARE(after.misuraFormLeft, expected.misuraFormLeft);
        QCOMPARE(after.misuraFormTop, expected.misuraFormTop);
        QCOMPARE(after.qualelayout, expected.qualelayout);
        QCOMPARE(after.meteo, expected.meteo);
        QCOMPARE(after.tempo, expected.tempo);
        QCOMPARE(after.tempochiamata, expected.tempochiamata);
        QCOMPARE(after.avviso, expected.avviso);
        QCOMPARE(after.dindon, expected.dindon);
        QCOMPARE(after.numerazioneSingola, expected.numerazioneSingola);
        // Still one record, so the save updated the existing row rather than adding one.
        QCOMPARE(SqliteFile(qv2_).integer(QStringLiteral("SELECT count(*) FROM Configurazione")).toInt(), 1);
    }

    void yesNoStoredAsTrueAndFalse()
    {
        // The generation-3 file is used because NovantanoveStandard exists only there.
        QVERIFY(saveConfigField(dao::DatabaseFile(qv3_), ConfigField::NovantanoveStandard, true).ok());
        // The raw column holds -1 for true.
        QCOMPARE(SqliteFile(qv3_).integer(QStringLiteral("SELECT NovantanoveStandard FROM Configurazione")).toInt(), -1);
        // The two 99-restart getters read separate fields, so setting the standard one leaves the
        // single one false.
        QVERIFY(readConfigurazione(dao::DatabaseFile(qv3_)).values.standardRestartsAfter99());
        QVERIFY(!readConfigurazione(dao::DatabaseFile(qv3_)).values.singleRestartsAfter99());
        QVERIFY(saveConfigField(dao::DatabaseFile(qv3_), ConfigField::NovantanoveStandard, false).ok());
        // False is stored as 0, not as Null.
        QCOMPARE(SqliteFile(qv3_).integer(QStringLiteral("SELECT NovantanoveStandard FROM Configurazione")).toInt(), 0);
    }

    // Several fields in one update: all or none.
    void saveSeveralFields()
    {
        // saveConfigFields takes field and value pairs and writes them in one update.
        QVERIFY(saveConfigFields(dao::DatabaseFile(qv3_), {{ConfigField::MisuraFormLeft, 100.5}, {ConfigField::MisuraFormTop, 200.25}}).ok());
        const Configurazione c = readConfigurazione(dao::DatabaseFile(qv3_)).values;
        QCOMPARE(c.misuraFormLeft, std::optional<double>(100.5));
        QCOMPARE(c.misuraFormTop, std::optional<double>(200.25));
        // The second pair puts text into the numeric tempo field, and the whole call fails with
        // TypeMismatch.
        const Outcome bad = saveConfigFields(dao::DatabaseFile(qv3_), {{ConfigField::MisuraFormLeft, 1.0}, {ConfigField::tempo, QStringLiteral("abc")}});
        QCOMPARE(bad.kind, Outcome::Kind::DatabaseError);
        QCOMPARE(bad.errorNumber, dao::Error::TypeMismatch);
        // MisuraFormLeft is still 100.5, not 1.0, so the first pair of the failed call was not
        // kept.
        QCOMPARE(readConfigurazione(dao::DatabaseFile(qv3_)).values.misuraFormLeft, std::optional<double>(100.5));
    }

    void saveWithoutRecordOrField()
    {
        // A generation-3 file has no NumerazioneSingola.
        QCOMPARE(saveConfigField(dao::DatabaseFile(qv3_), ConfigField::NumerazioneSingola, true).errorNumber, dao::Error::ItemNotFound);
        // Leaves the table in place with no record.
        SqliteFile(qv2_).run(QStringLiteral("DELETE FROM Configurazione"));
        // With no record, saving reports NoRecord.
        QCOMPARE(saveConfigField(dao::DatabaseFile(qv2_), ConfigField::avviso, true).kind, Outcome::Kind::NoRecord);
        // The count stays 0, so a save never creates the missing record.
        QCOMPARE(SqliteFile(qv2_).integer(QStringLiteral("SELECT count(*) FROM Configurazione")).toInt(), 0);
    }

    void screenSizes_data()
    {
        // An invalid code expects width and height of 0, and has_value is checked against width >
        // 0.
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Each size is 15 times the pixel count in the row name, e.g. 1024 × 15 = 15360 and 768 ×
        // 15 = 11520.
        QTest::newRow("1024x768") << 1 << 15360.0 << 11520.0;
        QTest::newRow("1366x768") << 2 << 20490.0 << 11520.0;
        QTest::newRow("1920x1080") << 3 << 28800.0 << 16200.0;
        // Codes 0 and 4 fall on either side of the valid codes 1 to 3 and give no size.
        QTest::newRow("0") << 0 << 0.0 << 0.0;
        QTest::newRow("4") << 4 << 0.0 << 0.0;
    }
    void screenSizes()
    {
        QFETCH(int, code);
        QFETCH(double, width);
        QFETCH(double, height);
        const auto s = screenSizeTwips(code);
        // width > 0 marks the rows that expect a size; only then are the values compared.
        QCOMPARE(s.has_value(), width > 0);
        if (s) {
            QCOMPARE(s->width, width);
            QCOMPARE(s->height, height);
        }
    }
};

QUEVORA_TEST(ConfigurazioneTest)

#include "ConfigurazioneTest.moc"
