/*
 * Checks the fixed facts of each generation that need no database file: the layout table names and
 * their full list, the counts that differ between generations, and how the settings files are
 * found in a folder.
 */
#include "settings_data/Generation.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class GenerationTest : public QObject {
    Q_OBJECT
private slots:
    void layoutTableNamesByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("base") << 99 << "LayoutBase";
        QTest::newRow("first") << 1 << "Layout1";
        QTest::newRow("last") << 10 << "Layout10";
        // 0, 11 and -1 name no table and give an empty string.
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("past the last") << 11 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void layoutTableNamesByNumber()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        QCOMPARE(settings::layoutTableName(number), name);
        // The upper-cased name is still recognised, so isLayoutTableName ignores case.
        if (!name.isEmpty())
            QVERIFY(settings::isLayoutTableName(name.toUpper()));
    }

    void tableListHasBaseAndTen()
    {
        const QStringList names = settings::layoutTableNames();
        // The base layout plus Layout1 to Layout10 makes 11 names, with the base first.
        QCOMPARE(names.size(), 11);
        QCOMPARE(names.first(), QStringLiteral("LayoutBase"));
        QCOMPARE(names.last(), QStringLiteral("Layout10"));
        QVERIFY(!settings::isLayoutTableName(QStringLiteral("Layout11")));
        QVERIFY(!settings::isLayoutTableName(QStringLiteral("Utenti")));
    }

    void generationsDiffer()
    {
        QCOMPARE(settings::kGeneration2.counters, 8);
        QCOMPARE(settings::kGeneration3.counters, 10);
        QCOMPARE(settings::kGeneration2.layoutRows, 50);
        QCOMPARE(settings::kGeneration3.layoutRows, 88);
        QCOMPARE(settings::kGeneration2.messageLines, 5);
        QCOMPARE(settings::kGeneration3.messageLines, 2);
    }

    void settingsFilesFoundWhateverTheirCase()
    {
        QTemporaryDir dir;
        // Creates an empty file whose extension is in upper case; only its existence matters.
        QFile(dir.filePath(QStringLiteral("qv3.MDB"))).open(QIODevice::WriteOnly);
        // The file on disk is found whatever its case, and its own name is returned.
        QCOMPARE(settings::settingsPath(dir.path(), settings::kGeneration3), dir.filePath(QStringLiteral("qv3.MDB")));
        // No QV2 file exists in the folder, yet a path with the standard name still comes back.
        QCOMPARE(QFileInfo(settings::settingsPath(dir.path(), settings::kGeneration2)).fileName(),
                 QStringLiteral("QV2.mdb"));
        QCOMPARE(QFileInfo(settings::secondSettingsPath(dir.path(), settings::kGeneration3)).fileName(),
                 QStringLiteral("QV3A.mdb"));
        // Generation 2 has no second settings file, so the path is empty.
        QVERIFY(settings::secondSettingsPath(dir.path(), settings::kGeneration2).isEmpty());
    }
};

QUEVORA_TEST(GenerationTest)

#include "GenerationTest.moc"
