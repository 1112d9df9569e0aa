// What the playlist windows of both generations keep in Configurazione, without a window: the time
// per picture read, the default playlists read and stored (photos with their time, videos alone),
// and a record or field that is not there.
#include "settings_data/PlaylistDefaults.h"
#include "support/ProgramFolder.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"

#include <QTest>

using namespace settings;
using testsupport::From;
using testsupport::ProgramFolder;

namespace {

// Maps 2 to kGeneration2 and any other number to kGeneration3, so only the two generation rows
// below are meant to reach it.
const Generation& generationOf(int n) { return n == 2 ? kGeneration2 : kGeneration3; }

// Adds a single int column "generation" with one row per generation, so each test whose data
// function calls it runs once for generation 2 and once for generation 3.
void addGenerations()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("QV2") << 2;
    QTest::newRow("QV3") << 3;
}

}  // namespace

class PlaylistDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row stores a tempo and expects it back unchanged; a Null tempo must read as nullopt,
    // which the "read" column encodes as an invalid QVariant. The "QV2 "/"QV3 " tag prefix keeps
    // the row names unique across both generations.
    void photoInterval_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("read");   // invalid: nullopt
        for (int g : {2, 3}) {
            const QByteArray tag = "QV" + QByteArray::number(g) + ' ';
            QTest::newRow(tag + "5000") << g << QVariant(5000.0) << QVariant(5000.0);
            QTest::newRow(tag + "1000") << g << QVariant(1000.0) << QVariant(1000.0);
            QTest::newRow(tag + "60000") << g << QVariant(60000.0) << QVariant(60000.0);
            QTest::newRow(tag + "Null") << g << QVariant() << QVariant();
        }
    }
    void photoInterval()
    {
        QFETCH(int, generation);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, read);
        // Each data row gets its own folder built from SQL, so the tempo written for one row never
        // reaches another.
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // The UPDATE has no WHERE, so it sets tempo on every Configurazione record.
        folder.exec(QStringLiteral("UPDATE Configurazione SET tempo = ?"), {stored});
        const std::optional<double> got = readPhotoInterval(dao::DatabaseFile(folder.database()));
        // Presence is compared first and the value only when present, because dereferencing a
        // nullopt would be undefined.
        QCOMPARE(got.has_value(), read.isValid());
        if (got)
            QCOMPARE(*got, read.toDouble());
    }

    // Photos store the playlist and the time together; videos the playlist alone.
    void storesTheDefault_data() { addGenerations(); }
    // The steps build on one another: each store is followed by reads of both playlists and of
    // tempo, to show what that store wrote and what it left alone.
    void storesTheDefault()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // Tempo starts at 7000, so reading 60000 later proves the photo store wrote the time too.
        folder.exec(QStringLiteral("UPDATE Configurazione SET tempo = 7000, playlistFoto = NULL, playlistVideo = NULL"));
        // The name holds an apostrophe, a space and a percent sign, so the round trip covers quote
        // and wildcard characters.
        const QString photos = folder.path(QStringLiteral("l'estate 100%.qvi"));
        const QString videos = folder.path(QStringLiteral("Film.QVV"));
        // A Null playlistFoto reads as an empty QString, not as an error.
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Photo), QString());

        QVERIFY(storeDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Photo, photos, 60000).ok());
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Photo), photos);
        QCOMPARE(*readPhotoInterval(dao::DatabaseFile(folder.database())), 60000.0);
        // Storing the photo playlist must not touch playlistVideo.
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video), QString());

        // No time is given with the video playlist.
        QVERIFY(storeDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video, videos).ok());
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video), videos);
        // The video store leaves both the photo playlist and tempo as they were.
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Photo), photos);
        QCOMPARE(*readPhotoInterval(dao::DatabaseFile(folder.database())), 60000.0);
        // A time handed with a video playlist is not a video's: tempo stays.
        QVERIFY(storeDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video, videos, 1000).ok());
        QCOMPARE(*readPhotoInterval(dao::DatabaseFile(folder.database())), 60000.0);
        // playlistDefaultField maps each PlaylistDefault kind to its Configurazione field.
        QCOMPARE(playlistDefaultField(PlaylistDefault::Photo), ConfigField::playlistFoto);
        QCOMPARE(playlistDefaultField(PlaylistDefault::Video), ConfigField::playlistVideo);
    }

    // No record: nothing read, the store told NoRecord and nothing added. A missing field is
    // raised on reading and told on storing, the other field left as it was.
    void recordOrFieldMissing_data() { addGenerations(); }
    // The field case runs first, while the record still exists; the record is then deleted for the
    // no-record case.
    void recordOrFieldMissing()
    {
        QFETCH(int, generation);
        const ProgramFolder folder(generationOf(generation), From::Sql);
        // playlistVideo is seeded so it can be seen surviving the failed photo store.
        folder.exec(QStringLiteral("UPDATE Configurazione SET playlistVideo = 'prima.qvv'"));
        folder.exec(QStringLiteral("ALTER TABLE Configurazione DROP COLUMN tempo"));
        // Reading raises dao::Error, while the store below reports the same lack as an Outcome
        // instead of throwing.
        QVERIFY_THROWS_EXCEPTION(dao::Error, readPhotoInterval(dao::DatabaseFile(folder.database())));
        const Outcome failed = storeDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Photo, QStringLiteral("x.qvi"), 5000);
        QCOMPARE(failed.kind, Outcome::Kind::DatabaseError);
        QCOMPARE(failed.errorNumber, dao::Error::ItemNotFound);
        // The failed store wrote neither field: playlistFoto is still Null.
        QVERIFY(folder.value(QStringLiteral("SELECT playlistFoto FROM Configurazione")).isNull());
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video), QStringLiteral("prima.qvv"));

        folder.exec(QStringLiteral("DELETE FROM Configurazione"));
        // With no record, the read gives an empty string rather than raising.
        QCOMPARE(readDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video), QString());
        QCOMPARE(storeDefaultPlaylist(dao::DatabaseFile(folder.database()), PlaylistDefault::Video, QStringLiteral("x.qvv")).kind,
                 Outcome::Kind::NoRecord);
        // A count of 0 shows the store did not insert a record to write into.
        QCOMPARE(folder.value(QStringLiteral("SELECT count(*) FROM Configurazione")).toInt(), 0);
    }
};

QUEVORA_TEST(PlaylistDefaultsTest)

#include "PlaylistDefaultsTest.moc"
