// The start window and the small setting dialogs, each over its own copy of the shipped QV2.mdb.
#include "Quevset2Fixture.h"
#include "support/Files.h"
#include "support/Messages.h"
#include "support/Shots.h"
#include "support/Snapshot.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"
#include "support/WindowThreadWatchdog.h"
#include "support/Ticks.h"

#include "settings2/SettingDialogs.h"
#include "settings2/SplasModule.h"
#include "platform/ui/SingleCopy.h"
#include "settings_common/ChimeList.h"
#include "settings_common/Form1.h"
#include "settings_common/SceltaLayout.h"
#include "shared_windows/FormUscita.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace quevset2;
using testsupport::Quevset2Fixture;
using testsupport::Tick;

namespace {

const QSize kScreenSizes[3] = {QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)};

// The size of the editor that the layout library, opened from the start window, opens on Layout1.
QSize editorSizeFromTheLibrary(SplasModule& w, Quevset2Fixture& s)
{
    QSize shown;
    s.onNextWindow([&](QDialog* d) {
        auto* library = qobject_cast<settings_common::SceltaLayout*>(d);
        QVERIFY(library);
        library->RB1[1]->setChecked(true);
        s.onNextWindow([&](QDialog* e) {
            auto* editor = qobject_cast<settings_common::Form1*>(e);
            QVERIFY(editor);
            shown = editor->frameGeometry().size();
            editor->C11->trigger();
        });
        library->PB1_Click(3);
        library->reject();
    });
    w.PB1_Click(7);
    return shown;
}

// The screen size option (-1 none) and the numbering box as the start window shows them.
void verifyShown(const SplasModule& w, int option, bool single)
{
    for (int i = 0; i < 3; ++i)
        QVERIFY2(w.RB1[size_t(i)]->isChecked() == (i == option), qPrintable(QStringLiteral("RB1(%1)").arg(i)));
    QCOMPARE(w.SelectedScreenOption(), option);
    QCOMPARE(w.StoredScreenOption(), option);
    QCOMPARE(w.NumerazioneSingola->isChecked(), single);
}

// The control a row of the refused-save tables names: RB1(control), or the numbering box for -1.
QAbstractButton* controlOf(const SplasModule& w, int control)
{
    return control < 0 ? static_cast<QAbstractButton*>(w.NumerazioneSingola) : w.RB1[size_t(control)];
}

const QString kHeldLines = QStringLiteral(
    "Archivio QV2.mdb bloccato da un altro programma ! / Impostazione non salvata: riprovare più tardi. / ");
const QString kReadOnlyLines = QStringLiteral("Archivio QV2.mdb di sola lettura ! / Impostazione non salvata. / ");

}  // namespace

class StartTest : public QObject {
    Q_OBJECT
private slots:
    // ---- the start window ----

    void startReadsScreenSizeAndNumbering_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("option");
        QTest::addColumn<QVariant>("single");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("1, single") << QVariant(1) << 0 << QVariant(-1) << true;
        QTest::newRow("2, standard") << QVariant(2) << 1 << QVariant(0) << false;
        QTest::newRow("3, Null") << QVariant(3) << 2 << QVariant() << false;
        QTest::newRow("Null") << QVariant() << -1 << QVariant(0) << false;
        QTest::newRow("0") << QVariant(0) << -1 << QVariant(0) << false;
        QTest::newRow("4") << QVariant(4) << -1 << QVariant(-1) << true;
    }
    void startReadsScreenSizeAndNumbering()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, option);
        QFETCH(QVariant, single);
        QFETCH(bool, ticked);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = ?, NumerazioneSingola = ?"), {stored, single});
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        QCOMPARE(w.SelectedScreenOption(), option);
        QCOMPARE(w.NumerazioneSingola->isChecked(), ticked);
        QCOMPARE(w.windowTitle(), QStringLiteral("QV2  -  Modulo di Impostazione"));
        QVERIFY(s.messages().isEmpty());   // the load neither saves nor reports
        QCOMPARE(s.value(QStringLiteral("SELECT MisuraFormWH FROM Configurazione")), stored);
        testsupport::shot(&w, QStringLiteral("quevset2-SplasModule"), testsupport::Grab::ShownFirst);
    }

    // The start window reads the screen size and the numbering in one read: a file that cannot be
    // read, or a field the table lacks, is told in one message, after one busy wait at most. While
    // that message is shown the other program mends the file (lets go of it, or renames a whole copy
    // over it), storing size 2 and single numbering: the window shows what its one read gave (size 3
    // and standard numbering stored before, as far as the read got them), never what a second read
    // after the message would.
    void startReadsOnceAndSaysEachTroubleOnce_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<QString>("said");   // the message's first lines
        QTest::addColumn<int>("option");     // the size shown, -1 none
        QTest::addColumn<bool>("ticked");
        const QString notRead = QStringLiteral(" / Impostazioni non lette.");
        const QString damaged = QStringLiteral("Archivio QV2.mdb danneggiato o non valido !") + notRead;
        QTest::newRow("held past the busy wait")
            << "held" << "Archivio QV2.mdb bloccato da un altro programma ! / Impostazioni non lette: riprovare più tardi."
            << -1 << false;
        QTest::newRow("missing") << "missing" << QStringLiteral("Archivio QV2.mdb non trovato !") + notRead << -1 << false;
        QTest::newRow("not a database") << "text" << damaged << -1 << false;
        QTest::newRow("Configurazione's page damaged") << "damaged" << damaged << -1 << false;
        QTest::newRow("no Configurazione") << "no table"
                                           << QStringLiteral("Tabella Configurazione assente in QV2.mdb !") + notRead << -1
                                           << false;
        QTest::newRow("no record") << "no record"
                                   << QStringLiteral("Tabella Configurazione di QV2.mdb senza record !") + notRead << -1
                                   << false;
        QTest::newRow("no MisuraFormWH")
            << "no size field" << QStringLiteral("Campo MisuraFormWH assente in Configurazione di QV2.mdb !") + notRead
            << -1 << false;
        QTest::newRow("no NumerazioneSingola")
            << "no numbering field"
            << QStringLiteral("Campo NumerazioneSingola assente in Configurazione di QV2.mdb !") + notRead << 2 << false;
        QTest::newRow("neither field")
            << "no fields"
            << QStringLiteral("Campo MisuraFormWH, NumerazioneSingola assente in Configurazione di QV2.mdb !") + notRead
            << -1 << false;
    }
    void startReadsOnceAndSaysEachTroubleOnce()
    {
        QFETCH(QString, trouble);
        QFETCH(QString, said);
        QFETCH(int, option);
        QFETCH(bool, ticked);
        Quevset2Fixture s;
        const QString database = s.database();
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 3, NumerazioneSingola = 0"));
        // The whole copy the other program renames over the file while the message is shown.
        const QString mended = s.file(QStringLiteral(".QV2.mdb.nuovo"));
        QVERIFY(QFile::copy(database, mended));
        testsupport::SqliteFile(mended).run(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = -1"));

        std::unique_ptr<testsupport::HeldDatabase> held;
        if (trouble == u"held") {
            held = std::make_unique<testsupport::HeldDatabase>(database);
            held->run(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = -1"));
        } else if (trouble == u"missing") {
            QVERIFY(QFile::remove(database));
        } else if (trouble == u"text") {
            s.put(QStringLiteral("QV2.mdb"), QByteArray("Non è un database.\r\n").repeated(300));
        } else if (trouble == u"damaged") {
            const int page = testsupport::rootPage(database, QStringLiteral("Configurazione"));
            QVERIFY(page > 1);
            testsupport::overwritePages(database, page, 1);
        } else if (trouble == u"no table") {
            s.sqliteExec(QStringLiteral("DROP TABLE Configurazione"));
        } else if (trouble == u"no record") {
            s.sqliteExec(QStringLiteral("DELETE FROM Configurazione"));
        } else {
            if (trouble != u"no numbering field")
                s.sqliteExec(QStringLiteral("ALTER TABLE Configurazione DROP COLUMN MisuraFormWH"));
            if (trouble != u"no size field")
                s.sqliteExec(QStringLiteral("ALTER TABLE Configurazione DROP COLUMN NumerazioneSingola"));
        }
        bool answered = false;
        s.onNextWindow([&](QDialog* d) {
            answered = true;
            testsupport::shot(d, QStringLiteral("quevset2-start-trouble-") + QString(trouble).replace(u' ', u'-'),
                              testsupport::Grab::ShownFirst);
            if (held) {
                held->commit();
                held.reset();
            } else {
                QCOMPARE(::rename(QFile::encodeName(mended).constData(), QFile::encodeName(database).constData()), 0);
            }
        });
        SplasModule w(s.program);
        {
            // One wait of the program's own (150 ms here) at most, never the database layer's 5 s.
            const testsupport::Watchdog waited(std::string("the start-up's read of QV2.mdb"));
            QVERIFY(w.Form_Load());
        }
        QVERIFY(answered);
        QCOMPARE(s.messages().size(), 1);
        QVERIFY2(s.messages().constFirst().startsWith(said), qPrintable(s.messages().constFirst()));
        verifyShown(w, option, ticked);
        // The file is whole now and holds size 2: nothing saved it over.
        QCOMPARE(s.value(QStringLiteral("SELECT MisuraFormWH FROM Configurazione")).toInt(), 2);
    }

    void screenSizeClickSavesAndReports_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::newRow("1024") << 0 << QStringLiteral("Schermata video impostata a : Risoluzione 1024 x 768");
        QTest::newRow("1366") << 1 << QStringLiteral("Schermata video impostata a : Risoluzione 1366 x 768");
        QTest::newRow("1920") << 2 << QStringLiteral("Schermata video impostata a : Risoluzione 1920 x 1080");
    }
    void screenSizeClickSavesAndReports()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        Quevset2Fixture s;
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        // A click on the option already selected saves and reports too.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(w.RB1[size_t(option)], Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(s.value(QStringLiteral("SELECT MisuraFormWH FROM Configurazione")).toInt(), option + 1);
        QCOMPARE(s.messages(), (QStringList{text, text}));
    }

    void numberingClickSavesAndReports()
    {
        Quevset2Fixture s;
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        QTest::mouseClick(w.NumerazioneSingola, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(s.value(QStringLiteral("SELECT NumerazioneSingola FROM Configurazione")).toInt(), -1);
        QTest::mouseClick(w.NumerazioneSingola, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(s.value(QStringLiteral("SELECT NumerazioneSingola FROM Configurazione")).toInt(), 0);
        QCOMPARE(s.messages(), (QStringList{"Impostata Numerazione Singola ", "Impostata Numerazione Standard "}));
    }

    // However an option or the box is ticked (mouse, space bar, arrow keys, an accessibility
    // client's action, setChecked), it saves and reports once, as a click does. The first and last
    // size from size 2; the box from standard numbering.
    void tickedAnyWaySavesAndReportsOnce_data()
    {
        using testsupport::Tick;
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("option");   // RB1(option); -1 the box
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        for (Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code}) {
            const QByteArray name = testsupport::tickName(way).toUtf8();
            QTest::addRow("%s RB1(0)", name.constData()) << int(way) << 0 << "MisuraFormWH" << 1
                                                         << "Schermata video impostata a : Risoluzione 1024 x 768";
            QTest::addRow("%s RB1(2)", name.constData()) << int(way) << 2 << "MisuraFormWH" << 3
                                                         << "Schermata video impostata a : Risoluzione 1920 x 1080";
            if (way != Tick::ArrowKey)
                QTest::addRow("%s NumerazioneSingola", name.constData()) << int(way) << -1 << "NumerazioneSingola" << -1
                                                                        << "Impostata Numerazione Singola ";
        }
    }
    void tickedAnyWaySavesAndReportsOnce()
    {
        QFETCH(int, way);
        QFETCH(int, option);
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(QString, text);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = 0"));
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        QAbstractButton* target = option < 0 ? static_cast<QAbstractButton*>(w.NumerazioneSingola) : w.RB1[size_t(option)];
        QVERIFY(testsupport::tick(target, testsupport::Tick(way), w.RB1[1]));
        QVERIFY(target->isChecked());
        QCOMPARE(s.value(QStringLiteral("SELECT %1 FROM Configurazione").arg(field)).toInt(), stored);
        QCOMPARE(s.messages(), QStringList{text});
        // The editor is sized by the option shown, which is the one stored.
        if (option >= 0)
            QCOMPARE(w.SelectedScreenOption(), option);
    }

    // A save refused because another program holds QV2.mdb past the wait: told once, nothing
    // stored, and the window shows what is stored again (the file still held, as last known), the
    // first and the last size and the box both ways; the editor opens at the stored size.
    void refusedSaveOnAHeldFileShowsWhatIsStored_data()
    {
        QTest::addColumn<int>("control");   // RB1(control); -1 the box
        QTest::addColumn<int>("storedSize");
        QTest::addColumn<bool>("storedSingle");
        QTest::newRow("RB1(0) over 1920") << 0 << 3 << false;
        QTest::newRow("RB1(2) over 1024") << 2 << 1 << true;
        QTest::newRow("box ticked over standard") << -1 << 1 << false;
        QTest::newRow("box cleared over single") << -1 << 3 << true;
    }
    void refusedSaveOnAHeldFileShowsWhatIsStored()
    {
        QFETCH(int, control);
        QFETCH(int, storedSize);
        QFETCH(bool, storedSingle);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = ?, NumerazioneSingola = ?"),
               {storedSize, storedSingle ? -1 : 0});
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        verifyShown(w, storedSize - 1, storedSingle);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        {
            testsupport::HeldDatabase held(s.database());
            QAbstractButton* target = controlOf(w, control);
            {
                // Refused after the program's own wait (150 ms here), from the open on: never after
                // the database layer's 5 s.
                const testsupport::Watchdog waited(std::string("a click on a held QV2.mdb"));
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, 8));
            }
            verifyShown(w, storedSize - 1, storedSingle);
        }
        QCOMPARE(s.messages().size(), 1);
        QVERIFY2(s.messages().constFirst().startsWith(kHeldLines), qPrintable(s.messages().constFirst()));
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        QCOMPARE(editorSizeFromTheLibrary(w, s), kScreenSizes[storedSize - 1]);
        QCOMPARE(s.messages().size(), 1);
    }

    // The other program stores a size and a numbering of its own while it holds the file, and lets
    // go while the refusal is on the screen. The window does not read the file again after the
    // refusal (on a file still held that read would wait out a second busy timeout): it shows what
    // it last knew stored, with no second message, and the editor opens at that size; the file
    // keeps what the other program stored.
    void refusedSaveShowsWhatTheWindowKnew()
    {
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 3, NumerazioneSingola = 0"));
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        auto held = std::make_unique<testsupport::HeldDatabase>(s.database());
        held->run(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = -1"));
        s.onNextWindow([&held](QDialog*) {
            held->commit();
            held.reset();
        });
        QTest::mouseClick(w.RB1[0], Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(!held);
        verifyShown(w, 2, false);
        QCOMPARE(s.messages().size(), 1);
        QVERIFY2(s.messages().constFirst().startsWith(kHeldLines), qPrintable(s.messages().constFirst()));
        QCOMPARE(s.value(QStringLiteral("SELECT MisuraFormWH FROM Configurazione")).toInt(), 2);
        QCOMPARE(s.value(QStringLiteral("SELECT NumerazioneSingola FROM Configurazione")).toInt(), -1);
        QCOMPARE(editorSizeFromTheLibrary(w, s), kScreenSizes[2]);
        QCOMPARE(s.messages().size(), 1);
    }

    // Another program has removed Configurazione's record since the window read it: a click is
    // refused once, the window shows what it last knew stored (the first and the last size, the
    // box both ways), nothing is added to the table, and the window goes on working.
    void refusedSaveAfterTheRecordWasRemoved_data() { refusedSaveOnAHeldFileShowsWhatIsStored_data(); }
    void refusedSaveAfterTheRecordWasRemoved()
    {
        QFETCH(int, control);
        QFETCH(int, storedSize);
        QFETCH(bool, storedSingle);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = ?, NumerazioneSingola = ?"),
               {storedSize, storedSingle ? -1 : 0});
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        verifyShown(w, storedSize - 1, storedSingle);
        s.sqliteExec(QStringLiteral("DELETE FROM Configurazione"));
        QAbstractButton* target = controlOf(w, control);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, 8));
        verifyShown(w, storedSize - 1, storedSingle);
        QCOMPARE(s.messages().size(), 1);
        QVERIFY2(s.messages().constFirst().startsWith(QStringLiteral(
                     "Tabella Configurazione di QV2.mdb senza record ! / Impostazione non salvata.")),
                 qPrintable(s.messages().constFirst()));
        QCOMPARE(s.sqliteValue(QStringLiteral("SELECT count(*) FROM Configurazione")).toInt(), 0);
        // The window still answers: the next click is refused and told, once.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(8, 8));
        verifyShown(w, storedSize - 1, storedSingle);
        QCOMPARE(s.messages().size(), 2);
    }

    // A save refused because QV2.mdb was made read-only while the window was open, however the
    // control was ticked: told once, and the window shows what it last knew stored.
    void refusedSaveOnAReadOnlyFileShowsWhatIsStored_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("control");       // RB1(control); -1 the box
        QTest::addColumn<bool>("storedSingle");  // with size 2 (RB1(1)) stored
        for (Tick way : {Tick::Mouse, Tick::SpaceBar, Tick::ArrowKey, Tick::AccessibleAction, Tick::Code}) {
            const QByteArray name = testsupport::tickName(way).toUtf8();
            QTest::addRow("%s RB1(0)", name.constData()) << int(way) << 0 << false;
            QTest::addRow("%s RB1(2)", name.constData()) << int(way) << 2 << true;
            if (way == Tick::ArrowKey)
                continue;
            QTest::addRow("%s box ticked", name.constData()) << int(way) << -1 << false;
            if (way != Tick::Code)   // setChecked here only ticks
                QTest::addRow("%s box cleared", name.constData()) << int(way) << -1 << true;
        }
    }
    void refusedSaveOnAReadOnlyFileShowsWhatIsStored()
    {
        QFETCH(int, way);
        QFETCH(int, control);
        QFETCH(bool, storedSingle);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = ?"), {storedSingle ? -1 : 0});
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        verifyShown(w, 1, storedSingle);
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        {
            const testsupport::ReadOnlyFile readOnly(s.database());
            QAbstractButton* target = controlOf(w, control);
            QVERIFY(testsupport::tick(target, Tick(way), w.RB1[1]));
            verifyShown(w, 1, storedSingle);
            QCOMPARE(s.messages().size(), 1);
            QVERIFY2(s.messages().constFirst().startsWith(kReadOnlyLines), qPrintable(s.messages().constFirst()));
        }
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        QCOMPARE(editorSizeFromTheLibrary(w, s), kScreenSizes[1]);
        QCOMPARE(s.messages().size(), 1);
    }

    // QV2.mdb read-only in each way a site makes it so (the file, its folder, both, or the file
    // another user's): the window reads and shows what is stored, saying nothing; each click is
    // refused with one message, which says that the file is read-only, and the window shows what is
    // stored again; nothing changes on disk.
    void readOnlySettingsAreShownAndSavesRefused_data()
    {
        QTest::addColumn<QString>("way");
        for (const QString& way : testsupport::ReadOnlySettings::ways())
            QTest::newRow(qPrintable(way)) << way;
    }
    void readOnlySettingsAreShownAndSavesRefused()
    {
        QFETCH(QString, way);
        if (!testsupport::ReadOnlySettings::possible(way))
            QSKIP("only root can give a file to another user");
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = -1"));
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        const QStringList filesBefore = QDir(s.folder()).entryList(QDir::Files | QDir::Hidden);
        {
            const testsupport::ReadOnlySettings readOnly(way, {s.database()});
            SplasModule w(s.program);
            QVERIFY(w.Form_Load());
            w.show();
            verifyShown(w, 1, true);
            QCOMPARE(s.messages(), QStringList{});
            QTest::mouseClick(w.RB1[0], Qt::LeftButton, {}, QPoint(8, 8));
            verifyShown(w, 1, true);
            QCOMPARE(s.messages().size(), 1);
            QVERIFY2(s.messages().constLast().startsWith(kReadOnlyLines), qPrintable(s.messages().constLast()));
            QTest::mouseClick(w.NumerazioneSingola, Qt::LeftButton, {}, QPoint(8, 8));
            verifyShown(w, 1, true);
            QCOMPARE(s.messages().size(), 2);
            QVERIFY2(s.messages().constLast().startsWith(kReadOnlyLines), qPrintable(s.messages().constLast()));
            // The editor opens at the size stored.
            QCOMPARE(editorSizeFromTheLibrary(w, s), kScreenSizes[1]);
            QCOMPARE(s.messages().size(), 2);
        }
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
        QCOMPARE(QDir(s.folder()).entryList(QDir::Files | QDir::Hidden), filesBefore);   // no journal left
    }

    // QV2.mdb read-only in each way a site makes it so, holding a write another program left
    // unfinished (a writer ended in its transaction): nothing in it can be read until it can be
    // written. The start window says so once, naming the file and why, and shows nothing stored; a
    // save is refused the same way and changes nothing. Once the file can be written, the next read
    // completes the write (undone: the file holds what it held before) and the window shows it.
    void unfinishedWriteInAReadOnlyFileIsSaid_data()
    {
        QTest::addColumn<QString>("way");
        for (const QString& way : testsupport::ReadOnlySettings::ways())
            QTest::newRow(qPrintable(way)) << way;
    }
    void unfinishedWriteInAReadOnlyFileIsSaid()
    {
        QFETCH(QString, way);
        if (!testsupport::ReadOnlySettings::possible(way))
            QSKIP("only root can give a file to another user");
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET MisuraFormWH = 2, NumerazioneSingola = -1"));
        const testsupport::Snapshot before = testsupport::snapshot(s.database());
        testsupport::leaveUnfinishedWrite(s.database());
        const QString first = QStringLiteral("Archivio QV2.mdb di sola lettura con una scrittura non terminata !");
        const QString why = testsupport::unfinishedWriteReason(
            QStringLiteral("QV2.mdb"), way == u"read-only folder" ? testsupport::Unwritable::Folder
                                                                  : testsupport::Unwritable::File);
        auto verifySaid = [&](int count, const QString& consequence) {
            const QList<QStringList> said = testsupport::messageLines(s.dialogs);
            QCOMPARE(said.size(), count);
            const QStringList& lines = said.last();
            QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'|')));
            QCOMPARE(lines[0], first);
            QCOMPARE(lines[1], consequence);
            QCOMPARE(lines.mid(2).join(u' '), why);
        };
        {
            const testsupport::ReadOnlySettings readOnly(way, {s.database()});
            SplasModule w(s.program);
            QVERIFY(w.Form_Load());
            w.show();
            verifySaid(1, QStringLiteral("Impostazioni non lette."));
            verifyShown(w, -1, false);
            QTest::mouseClick(w.RB1[0], Qt::LeftButton, {}, QPoint(8, 8));
            verifySaid(2, QStringLiteral("Impostazione non salvata."));
            verifyShown(w, -1, false);
            QVERIFY(QFile::exists(testsupport::journalOf(s.database())));
        }
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        QCOMPARE(s.messages().size(), 2);
        verifyShown(w, 1, true);
        QVERIFY(!QFile::exists(testsupport::journalOf(s.database())));
        QCOMPARE(testsupport::changes(before, testsupport::snapshot(s.database())), (QMap<QString, QString>{}));
    }

    void closingAsksThroughTheExitWindow()
    {
        Quevset2Fixture s;
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        s.onNextWindow([](QDialog* d) { static_cast<FormUscita*>(d)->CBT_Click(1); });
        QTest::mouseClick(w.PB1[0], Qt::LeftButton);
        QVERIFY(w.isVisible());
        s.onNextWindow([](QDialog* d) { static_cast<FormUscita*>(d)->CBT_Click(0); });
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(s.modalCount(QStringLiteral("FormUscita")), 2);
    }

    void secondCopyIsRefused()
    {
        Quevset2Fixture s;
        ui::SingleCopy first(QStringLiteral("Quevset2"), s.folder());
        QVERIFY(first.acquire());
        ui::SingleCopy second(QStringLiteral("Quevset2"), s.folder());
        SplasModule w(s.program, &second);
        QVERIFY(!w.Form_Load());
        QCOMPARE(s.dialogs.lastMessage(), QStringLiteral("QV2-Modulo Impostazione risulta già in esecuzione sulla macchina !"));
    }

    void buttonsOpenTheirWindows()
    {
        Quevset2Fixture s;
        SplasModule w(s.program);
        QVERIFY(w.Form_Load());
        w.show();
        const QList<QPair<QPushButton*, QString>> buttons = {
            {w.Avviso, "MostroAvviso"}, {w.Command0, "Form4"}, {w.Command1, "Form3"}, {w.PushButton1, "DinDon"},
            {w.tempoc, "TempoChiamata"}, {w.PB1[2], "GestioneUtenti"}, {w.PB1[3], "ImpostaVideo"},
            {w.PB1[4], "ImpostaFoto"}, {w.PB1[5], "MP3"}, {w.PB1[6], "GestioneRadio"}, {w.PB1[7], "SceltaLayout"},
        };
        for (const auto& [button, name] : buttons) {
            QString shown;
            // The list and editor tests keep the pictures of these windows under their plain names,
            // after their changes; here they are as the start window opens them.
            static const QStringList pictured = {QStringLiteral("GestioneUtenti"), QStringLiteral("GestioneRadio"),
                                                 QStringLiteral("ImpostaFoto"), QStringLiteral("SceltaLayout")};
            const QString picture =
                QStringLiteral("quevset2-") + name + (pictured.contains(name) ? QStringLiteral("-opened") : QString());
            s.onNextWindow([&shown, name, picture](QDialog* d) {
                shown = d->objectName();
                testsupport::shot(d, picture, testsupport::Grab::ShownFirst);
                d->reject();
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(shown, name);
        }
    }

    // ---- call time ----

    void callTimeShowsStoredSeconds_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10000") << QVariant(10000) << QStringLiteral("10");
        QTest::newRow("1500") << QVariant(1500) << QStringLiteral("1");
        QTest::newRow("Null") << QVariant() << QStringLiteral("0");
    }
    void callTimeShowsStoredSeconds()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET tempochiamata = ?"), {stored});
        TempoChiamata d(s.program);
        QCOMPARE(d.T1->text(), shown);
    }

    void callTimeSavesOneToSixty_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("1") << QStringLiteral("1") << QVariant(1000);
        QTest::newRow("60") << QStringLiteral("60") << QVariant(60000);
        QTest::newRow("0") << QStringLiteral("0") << QVariant(5000);
        QTest::newRow("61") << QStringLiteral("61") << QVariant(5000);
        QTest::newRow("empty") << QString() << QVariant(5000);
    }
    void callTimeSavesOneToSixty()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        Quevset2Fixture s;
        TempoChiamata d(s.program);
        d.T1->setText(typed);
        d.PB1_Click(1);
        QCOMPARE(s.value(QStringLiteral("SELECT tempochiamata FROM Configurazione")).toInt(), stored.toInt());
        const bool refused = stored.toInt() == 5000;
        QCOMPARE(s.messages(), refused ? QStringList{"Impostare valore compreso fra 1 e 60"} : QStringList{});
        QCOMPARE(d.result(), refused ? 0 : int(QDialog::Accepted));
    }

    void callTimeTakesDigitsOnly()
    {
        Quevset2Fixture s;
        TempoChiamata d(s.program);
        d.show();
        d.T1->clear();
        QTest::keyClicks(d.T1, QStringLiteral("4a-5.x"));
        QCOMPARE(d.T1->text(), QStringLiteral("45"));
        QVERIFY(!TempoChiamata::T1_KeyPress(QLatin1Char('-')));
        QVERIFY(TempoChiamata::T1_KeyPress(QChar(8)));
    }

    // ---- call pop-up ----

    void callPopup_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("written");
        QTest::newRow("Null, SI") << QVariant() << 0 << 0 << -1;
        QTest::newRow("True, NO") << QVariant(-1) << 0 << 1 << 0;
        QTest::newRow("False, SI") << QVariant(0) << 1 << 0 << -1;
    }
    void callPopup()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        QFETCH(int, chosen);
        QFETCH(int, written);
        Quevset2Fixture s;
        s.exec(QStringLiteral("UPDATE Configurazione SET avviso = ?"), {stored});
        MostroAvviso d(s.program);
        QVERIFY(d.RB1[size_t(shown)]->isChecked());
        d.RB1[size_t(chosen)]->setChecked(true);
        d.PB1_Click(1);
        QCOMPARE(s.value(QStringLiteral("SELECT avviso FROM Configurazione")).toInt(), written);
        QVERIFY(s.messages().isEmpty());
    }

    // ---- scrolling text ----

    void scrollingTextPreviewAndSave()
    {
        Quevset2Fixture s;
        Form4 d(s.program);
        QVERIFY(d.testo->text().startsWith(QStringLiteral("Benvenuti!")));
        QVERIFY(d.Timer1->isActive());
        QCOMPARE(d.Timer1->interval(), 150);
        d.testo->setText(QStringLiteral("abc"));
        d.PushButton1_Click();
        d.Timer1_Timer();
        QCOMPARE(d.Text1->text(), QString(29, QLatin1Char(' ')) + QStringLiteral("abc "));
        for (int i = 0; i < 30; ++i)
            d.Timer1_Timer();
        QCOMPARE(d.Text1->text(), QStringLiteral("bc") + QString(30, QLatin1Char(' ')) + QStringLiteral("a"));
        d.testo->setText(QStringLiteral("Sportello 3 chiuso per pausa"));
        d.PB1_Click(1);
        QCOMPARE(s.value(QStringLiteral("SELECT StringaScorrevole FROM Configurazione")).toString(),
                 QStringLiteral("Sportello 3 chiuso per pausa"));
        QCOMPARE(s.messages(), QStringList{"Memorizzazione effettuata !"});
    }

    // ---- chime list ----

    void chimeListAddDefaultDelete()
    {
        Quevset2Fixture s;
        s.put(QStringLiteral("suoni/gong.wav"), "RIFF");
        DinDon d(s.program);
        QCOMPARE(d.Data1->rowCount(), 1);
        s.dialogs.fileAnswers.push_back(s.file(QStringLiteral("suoni/gong.wav")));
        d.ctButton2_Click(3);
        QCOMPARE(d.Data1->rowCount(), 2);
        d.Data1->selectRow(1);
        d.ctButton2_Click(1);
        QCOMPARE(s.value(QStringLiteral("SELECT dindon FROM Configurazione")).toString(), s.file(QStringLiteral("suoni/gong.wav")));
        d.ctButton2_Click(4);
        QCOMPARE(s.sound.played, QStringList{s.file(QStringLiteral("suoni/gong.wav"))});
        // "C&hiudi" to the question keeps the row; "&Conferma" deletes it, the default stays.
        d.ctButton2_Click(2);
        QCOMPARE(d.Data1->rowCount(), 2);
        s.confirmNextMessage();
        d.ctButton2_Click(2);
        QCOMPARE(d.Data1->rowCount(), 1);
        QCOMPARE(s.value(QStringLiteral("SELECT dindon FROM Configurazione")).toString(), s.file(QStringLiteral("suoni/gong.wav")));
        QCOMPARE(s.messages(), (QStringList{"DinDon predefinito impostato !", "Cancello voce selezionata ?",
                                            "Cancello voce selezionata ?", "Voce cancellata !"}));
    }

    // ---- MP3 folder ----

    void musicFolder()
    {
        Quevset2Fixture s;
        MP3 d(s.program);
        QCOMPARE(d.FE1->text(), QString());
        d.CBT_Click(1);   // empty: nothing
        QVERIFY(s.messages().isEmpty());
        d.FE1->setText(QStringLiteral("/srv/musica"));
        s.dialogs.folderAnswers.push_back(std::nullopt);
        d.CBT_Click(2);   // cancelled: the text stays
        QCOMPARE(d.FE1->text(), QStringLiteral("/srv/musica"));
        s.dialogs.folderAnswers.push_back(s.folder());
        d.CBT_Click(2);
        QCOMPARE(d.FE1->text(), s.folder());
        d.CBT_Click(1);
        QCOMPARE(s.value(QStringLiteral("SELECT cartellamp3 FROM Configurazione")).toString(), s.folder());
        QCOMPARE(s.messages(), QStringList{"Cartella MP3 impostata come predefinita !"});
    }

    // A database held by another program: the dialog says so and the record keeps its value.
    void heldDatabaseIsReported()
    {
        Quevset2Fixture s;
        TempoChiamata d(s.program);
        d.T1->setText(QStringLiteral("30"));
        {
            testsupport::HeldDatabase held(s.database());
            d.PB1_Click(1);
        }
        QCOMPARE(s.value(QStringLiteral("SELECT tempochiamata FROM Configurazione")).toInt(), 5000);
        QCOMPARE(s.messages().size(), 1);
        QVERIFY(d.result() != QDialog::Accepted);
    }
};

QUEVORA_TEST(StartTest)

#include "StartTest.moc"
