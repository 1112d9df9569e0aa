// The console's model of its counter driven without a window: what the start-up's read and every
// press leave in it, and in the call files, in both numbering modes.
#include "operator_console/ConsoleCounter.h"
#include "operator_console/DeskProgram.h"
#include "records/CallFiles.h"
#include "support/ProgramFolder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

using quevdesk::ConsoleCounter;
using quevdesk::ConsolePress;
using quevdesk::DeskProgram;
using testsupport::ProgramFolder;

namespace {

// Stands for an absent file in the data rows: put() deletes the file for it, and file() returns it
// when the file doesn't exist, so "no file" and "empty file" compare as different values.
const QByteArray kMissing = "<missing>";

// Turns a press result into the short text the data rows expect. SharedNotWritten is split further
// by the lock status. Any path the switches don't return from gives an empty string, which matches
// no expected row.
QString outcomeName(const ConsolePress& p)
{
    switch (p.outcome) {
    case ConsolePress::Outcome::Written: return QStringLiteral("written");
    case ConsolePress::Outcome::NothingToDo: return QStringLiteral("nothing");
    case ConsolePress::Outcome::NoCounter: return QStringLiteral("no counter");
    case ConsolePress::Outcome::NumberOutOfRange: return QStringLiteral("out of range");
    case ConsolePress::Outcome::AtLargest: return QStringLiteral("at the largest");
    case ConsolePress::Outcome::NotWritten: return QStringLiteral("not written");
    case ConsolePress::Outcome::SharedNotWritten:
        switch (p.status) {
        case files::LockStatus::Missing: return QStringLiteral("shared missing");
        case files::LockStatus::Busy: return QStringLiteral("shared busy");
        case files::LockStatus::Failed: return QStringLiteral("shared failed");
        case files::LockStatus::Ok:
            // With the lock taken, an OutOfRange step becomes "shared at the largest". Any other
            // step result counts as unreadable, as for the empty Nr4All.txt row.
            return p.step == records::StepOutcome::OutOfRange ? QStringLiteral("shared at the largest")
                                                               : QStringLiteral("shared unreadable");
        }
    }
    return {};
}

// A shared folder and the console of one counter on it, started on the counter's file.
struct Console {
    // The counter's file has to be in place before StartUpRead, because the model reads it only
    // here. Passing kMissing leaves no file, so the start-up read finds nothing.
    Console(int counter, bool single, const QByteArray& ownFile)
    {
        program.SharedFolder = folder.path();
        program.ConsoleCounter = counter;
        program.SingleNumbering = single;
        program.SharedFileWait = files::LockWait{200};
        put(records::CounterCallFile::fileName(counter), ownFile);
        model.StartUpRead(program);
    }
    // Taken from program.ConsoleCounter on each call, so it always names the file the model was
    // started on.
    QString ownName() const { return records::CounterCallFile::fileName(program.ConsoleCounter); }
    // An existing empty file returns empty bytes, not kMissing, so the "empty" and "missing" rows
    // stay apart.
    QByteArray file(const QString& name) const { return folder.exists(name) ? folder.bytes(name) : kMissing; }
    // Writes or deletes one file. kMissing means delete.
    void put(const QString& name, const QByteArray& bytes) const
    {
        // An empty name is skipped, so nothing is put or removed for it.
        if (name.isEmpty())
            return;
        if (bytes == kMissing)
            folder.remove(name);
        else
            folder.put(name, bytes);
    }
    // Maps a row's press name to a model call. next, pause and previous go to their shared
    // variants when SingleNumbering is set. reset and entry use the same call in both modes, and
    // only entry uses the typed text.
    ConsolePress press(const QString& what, const QString& typed = {})
    {
        const bool single = program.SingleNumbering;
        if (what == QLatin1String("next"))
            return single ? model.NextSharedNumber(program) : model.NextCounterNumber(program);
        if (what == QLatin1String("pause"))
            return single ? model.PauseSharedNumber(program) : model.PauseCounter(program);
        if (what == QLatin1String("previous"))
            return single ? model.PreviousSharedNumber(program) : model.PreviousNumber(program);
        if (what == QLatin1String("reset"))
            return model.ResetNumber(program);
        if (what == QLatin1String("entry"))
            return model.SetTypedNumber(program, typed);
        // A misspelt press name in a data row aborts the run instead of passing unnoticed.
        qFatal("unknown press");
    }

    // Members are built in this order before the constructor body uses them. The folder is
    // destroyed last, after the model.
    ProgramFolder folder;
    DeskProgram program;
    ConsoleCounter model;
};

} // namespace

// QtTest runs each private slot; a slot ending in _data supplies the rows for the slot of the same
// name.
class ConsoleCounterTest : public QObject {
    Q_OBJECT

private slots:
    // Counters 1 to 7 get "Postazione n". Counter 8 keeps its different capitalisation. 0 and 9
    // fall outside the range and get the design text "Label1".
    void captions_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("caption");
        QTest::newRow("1") << 1 << "Postazione 1";
        QTest::newRow("7") << 7 << "Postazione 7";
        QTest::newRow("8, as it has always been written") << 8 << "POstazione 8";
        QTest::newRow("0: none") << 0 << "Label1";
        QTest::newRow("9: none") << 9 << "Label1";
    }
    void captions()
    {
        QFETCH(int, counter);
        QFETCH(QString, caption);
        QCOMPARE(ConsoleCounter::counterCaption(counter), caption);
    }

    // A model that has not read any file yet shows the design texts, has no state and holds number
    // 0.
    void designValues()
    {
        const ConsoleCounter model;
        QCOMPARE(model.numberText(), QStringLiteral("Label1"));
        QCOMPARE(model.stateText(), QStringLiteral("Label1"));
        QCOMPARE(model.state(), std::nullopt);
        QCOMPARE(model.number().value(), std::optional<int32_t>(0));
    }

    // The start-up's one read of the counter's own file.
    void startUpRead_data()
    {
        // Rows for counters 1 and 8, the two ends of the range. The file is "number,state": state
        // 1 shows absent, 2 waiting and 3 serving, while 0 and 4 leave the design text. The number
        // is shown exactly as read, so "007" stays "007". A missing, empty or one-field file shows
        // 0.
        QTest::addColumn<int>("counter");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("state");
        for (int k : {1, 8}) {
            QTest::addRow("%d absent at 0", k) << k << QByteArray("0,1\r\n") << "0" << "Assente...";
            QTest::addRow("%d waiting", k) << k << QByteArray("12,2\r\n") << "12" << "Attendere...";
            QTest::addRow("%d serving at the largest", k) << k << QByteArray("2147483647,3\r\n") << "2147483647" << "In corso...";
            QTest::addRow("%d text as read", k) << k << QByteArray("007,3\r\n") << "007" << "In corso...";
            QTest::addRow("%d no state keeps the design text", k) << k << QByteArray("12,0\r\n") << "12" << "Label1";
            QTest::addRow("%d state 4 keeps the design text", k) << k << QByteArray("12,4\r\n") << "12" << "Label1";
            QTest::addRow("%d missing shows 0", k) << k << kMissing << "0" << "Label1";
            QTest::addRow("%d one field shows 0", k) << k << QByteArray("12\r\n") << "0" << "Label1";
            QTest::addRow("%d empty shows 0", k) << k << QByteArray("") << "0" << "Label1";
        }
    }
    // Standard numbering only; the start-up read is the same in both modes.
    void startUpRead()
    {
        QFETCH(int, counter);
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(QString, state);
        Console c(counter, false, file);
        QCOMPARE(c.model.numberText(), number);
        QCOMPARE(c.model.stateText(), state);
    }

    // Every press in standard numbering, at both ends of the counters and of the numbers.
    void pressesStandard_data()
    {
        // Each row gives the own file before the press, the press and typed text, the expected
        // outcome, the file after it, and the texts shown.
        QTest::addColumn<int>("counter");
        QTest::addColumn<QByteArray>("before");   // the counter's file, read at start-up
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("state");
        for (int k : {1, 8}) {
            // next writes the shown number plus one with state 3, e.g. 0 becomes "1,3". With no
            // file the model starts from 0, so the result is the same.
            QTest::addRow("%d next from 0", k) << k << QByteArray("0,1\r\n") << "next" << "" << "written"
                                               << QByteArray("1,3\r\n") << "1" << "In corso...";
            QTest::addRow("%d next without a file", k) << k << kMissing << "next" << "" << "written"
                                                       << QByteArray("1,3\r\n") << "1" << "In corso...";
            QTest::addRow("%d next to the largest", k) << k << QByteArray("2147483646,2\r\n") << "next" << "" << "written"
                                                       << QByteArray("2147483647,3\r\n") << "2147483647" << "In corso...";
            // 2147483647 is the largest int32, so next writes nothing and the waiting state stays.
            // 99999999999 does not fit at all, giving "out of range".
            QTest::addRow("%d next at the largest", k) << k << QByteArray("2147483647,2\r\n") << "next" << "" << "at the largest"
                                                       << QByteArray("2147483647,2\r\n") << "2147483647" << "Attendere...";
            QTest::addRow("%d next past a Long", k) << k << QByteArray("99999999999,2\r\n") << "next" << "" << "out of range"
                                                    << QByteArray("99999999999,2\r\n") << "99999999999" << "Attendere...";
            // pause writes the parsed value, 7 for "007", with state 2 but keeps the text shown.
            QTest::addRow("%d pause keeps the text", k) << k << QByteArray("007,3\r\n") << "pause" << "" << "written"
                                                        << QByteArray("7,2\r\n") << "007" << "Attendere...";
            QTest::addRow("%d pause at 0", k) << k << QByteArray("0,1\r\n") << "pause" << "" << "written"
                                              << QByteArray("0,2\r\n") << "0" << "Attendere...";
            QTest::addRow("%d pause at the largest", k) << k << QByteArray("2147483647,3\r\n") << "pause" << "" << "written"
                                                        << QByteArray("2147483647,2\r\n") << "2147483647" << "Attendere...";
            // previous does nothing at 1 or 0; from 2147483647 it writes 2147483646 with state 3.
            QTest::addRow("%d previous at 1", k) << k << QByteArray("1,2\r\n") << "previous" << "" << "nothing"
                                                 << QByteArray("1,2\r\n") << "1" << "Attendere...";
            QTest::addRow("%d previous at 0", k) << k << QByteArray("0,1\r\n") << "previous" << "" << "nothing"
                                                 << QByteArray("0,1\r\n") << "0" << "Assente...";
            QTest::addRow("%d previous from the largest", k) << k << QByteArray("2147483647,2\r\n") << "previous" << ""
                                                             << "written" << QByteArray("2147483646,3\r\n") << "2147483646"
                                                             << "In corso...";
            QTest::addRow("%d reset", k) << k << QByteArray("5,3\r\n") << "reset" << "" << "written"
                                         << QByteArray("0,1\r\n") << "0" << "Assente...";
            // reset writes "0,1" even when the shown number does not fit in an int32.
            QTest::addRow("%d reset past a Long", k) << k << QByteArray("99999999999,3\r\n") << "reset" << "" << "written"
                                                     << QByteArray("0,1\r\n") << "0" << "Assente...";
            // entry writes the typed value with state 0 and shows the text as typed, with the
            // absent caption. 2147483648 is one past the largest and is refused. "000" and empty
            // are "nothing", and the model keeps 5, serving.
            QTest::addRow("%d entry 007", k) << k << QByteArray("5,3\r\n") << "entry" << "007" << "written"
                                             << QByteArray("7,0\r\n") << "007" << "Assente...";
            QTest::addRow("%d entry the largest", k) << k << QByteArray("5,3\r\n") << "entry" << "2147483647" << "written"
                                                     << QByteArray("2147483647,0\r\n") << "2147483647" << "Assente...";
            QTest::addRow("%d entry past a Long", k) << k << QByteArray("5,3\r\n") << "entry" << "2147483648" << "out of range"
                                                     << QByteArray("5,3\r\n") << "5" << "In corso...";
            QTest::addRow("%d entry 0", k) << k << QByteArray("5,3\r\n") << "entry" << "000" << "nothing"
                                           << QByteArray("5,3\r\n") << "5" << "In corso...";
            QTest::addRow("%d entry empty", k) << k << QByteArray("5,3\r\n") << "entry" << "" << "nothing"
                                               << QByteArray("5,3\r\n") << "5" << "In corso...";
        }
    }
    void pressesStandard()
    {
        QFETCH(int, counter);
        QFETCH(QByteArray, before);
        QFETCH(QString, press);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, after);
        QFETCH(QString, number);
        QFETCH(QString, state);
        Console c(counter, false, before);
        // Placed after the start-up so the check below shows that standard presses leave
        // Nr4All.txt alone.
        c.put(QStringLiteral("Nr4All.txt"), "41,1,6\r\n");
        QCOMPARE(outcomeName(c.press(press, typed)), outcome);
        QCOMPARE(c.file(c.ownName()), after);
        QCOMPARE(c.model.numberText(), number);
        QCOMPARE(c.model.stateText(), state);
        QCOMPARE(c.file(QStringLiteral("Nr4All.txt")), QByteArray("41,1,6\r\n"));
        // No other counter's file may appear, for any of counters 1 to 8.
        for (int k = 1; k <= 8; ++k)
            if (k != counter)
                QCOMPARE(c.file(records::CounterCallFile::fileName(k)), kMissing);
    }

    // The presses in single numbering: one locked step of "Nr4All.txt", whose number is the base;
    // the counter's own file is never touched. A step that writes nothing leaves the model as it was.
    void pressesSingle_data()
    {
        // Nr4All.txt holds "number,state,counter". The expected "after" files show next and
        // previous writing the counter field as the pressing counter, while pause changes only the
        // state. Rows that write nothing keep the model at 5, waiting.
        QTest::addColumn<int>("counter");
        QTest::addColumn<QByteArray>("before");   // Nr4All.txt; the console shows 5, waiting
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("state");
        for (int k : {1, 8}) {
            // The pressing counter as text, to build the expected third field.
            const QByteArray c = QByteArray::number(k);
            // next from 41 writes 42 with state 3 and this counter; the model then shows 42,
            // serving.
            QTest::addRow("%d next", k) << k << QByteArray("41,1,6\r\n") << "next" << "written"
                                        << QByteArray("42,3," + c + "\r\n") << "42" << "In corso...";
            QTest::addRow("%d next from 0", k) << k << QByteArray("0,1,6\r\n") << "next" << "written"
                                               << QByteArray("1,3," + c + "\r\n") << "1" << "In corso...";
            QTest::addRow("%d next at the largest", k) << k << QByteArray("2147483647,3,6\r\n") << "next"
                                                       << "shared at the largest" << QByteArray("2147483647,3,6\r\n")
                                                       << "5" << "Attendere...";
            QTest::addRow("%d next, unreadable", k) << k << QByteArray("") << "next" << "shared unreadable"
                                                    << QByteArray("") << "5" << "Attendere...";
            QTest::addRow("%d next, missing", k) << k << kMissing << "next" << "shared missing" << kMissing << "5"
                                                 << "Attendere...";
            // pause writes state 2, keeps the number and counter 6, and leaves the model's number
            // at 5.
            QTest::addRow("%d pause", k) << k << QByteArray("41,3,6\r\n") << "pause" << "written"
                                         << QByteArray("41,2,6\r\n") << "5" << "Attendere...";
            QTest::addRow("%d pause at the largest", k) << k << QByteArray("2147483647,3,6\r\n") << "pause" << "written"
                                                        << QByteArray("2147483647,2,6\r\n") << "5" << "Attendere...";
            // previous from 41 writes 40 with state 3 and this counter, and the model shows 40.
            QTest::addRow("%d previous", k) << k << QByteArray("41,1,6\r\n") << "previous" << "written"
                                            << QByteArray("40,3," + c + "\r\n") << "40" << "In corso...";
            QTest::addRow("%d previous at 1", k) << k << QByteArray("1,2,6\r\n") << "previous" << "nothing"
                                                 << QByteArray("1,2,6\r\n") << "5" << "Attendere...";
            QTest::addRow("%d previous at 0", k) << k << QByteArray("0,1,6\r\n") << "previous" << "nothing"
                                                 << QByteArray("0,1,6\r\n") << "5" << "Attendere...";
        }
    }
    void pressesSingle()
    {
        QFETCH(int, counter);
        QFETCH(QByteArray, before);
        QFETCH(QString, press);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, after);
        QFETCH(QString, number);
        QFETCH(QString, state);
        // The start-up reads "5,2", which is why failing steps expect "5" and "Attendere...". The
        // last check shows this file is left unchanged.
        Console c(counter, true, "5,2\r\n");
        c.put(QStringLiteral("Nr4All.txt"), before);
        QCOMPARE(outcomeName(c.press(press)), outcome);
        QCOMPARE(c.file(QStringLiteral("Nr4All.txt")), after);
        QCOMPARE(c.model.numberText(), number);
        QCOMPARE(c.model.stateText(), state);
        QCOMPARE(c.file(c.ownName()), QByteArray("5,2\r\n"));
    }

    // No counter set: nothing is written anywhere, and the model keeps what it shows.
    void noCounter_data()
    {
        // Every press in both numbering modes, ten rows in all.
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("press");
        for (bool single : {false, true})
            for (const char* press : {"next", "pause", "previous", "reset", "entry"})
                QTest::addRow("%s %s", single ? "single" : "standard", press) << single << QString::fromLatin1(press);
    }
    void noCounter()
    {
        QFETCH(bool, single);
        QFETCH(QString, press);
        // Counter 0 with no own file, so the model shows "0" and the design state text.
        Console c(0, single, kMissing);
        c.put(QStringLiteral("Nr4All.txt"), "41,1,6\r\n");
        // "12" is passed to every press, but only entry uses it.
        QCOMPARE(outcomeName(c.press(press, QStringLiteral("12"))), QStringLiteral("no counter"));
        QCOMPARE(c.model.numberText(), QStringLiteral("0"));
        QCOMPARE(c.model.stateText(), QStringLiteral("Label1"));
        QCOMPARE(c.file(QStringLiteral("Nr4All.txt")), QByteArray("41,1,6\r\n"));
        // Hidden files are listed too, so no file of any kind may have been left besides
        // Nr4All.txt.
        QCOMPARE(QDir(c.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Nr4All.txt"});
    }

    // A counter's file that cannot be written: the press names it, the model keeps what it shows.
    void fileNotWritable()
    {
        // A directory put under the counter file's name makes every write to it fail.
        for (int k : {1, 8}) {
            Console c(k, false, "5,3\r\n");
            c.folder.remove(c.ownName());
            QVERIFY(QDir(c.folder.path()).mkdir(c.ownName()));
            // All five presses run one after another on the same console. Since a failed press
            // leaves the model as it was, each one starts from 5, serving, and must report the
            // path it could not write.
            for (const char* press : {"next", "pause", "previous", "reset", "entry"}) {
                const ConsolePress p = c.press(QString::fromLatin1(press), QStringLiteral("12"));
                QCOMPARE(outcomeName(p), QStringLiteral("not written"));
                QCOMPARE(p.path, c.folder.path(c.ownName()));
                QCOMPARE(c.model.numberText(), QStringLiteral("5"));
                QCOMPARE(c.model.stateText(), QStringLiteral("In corso..."));
            }
        }
    }

    // The console counts on from what it shows, never from the file, which the desk may have
    // rewritten since the start-up.
    void countsOnFromWhatItShows()
    {
        // The model shows 5 after the start-up; the file is then changed to 90 behind its back.
        Console c(8, false, "5,3\r\n");
        c.put(c.ownName(), "90,1\r\n");
        // next writes 6 rather than 91, counting on from what is shown. The two presses of
        // previous then give 5 and 4.
        QCOMPARE(outcomeName(c.press(QStringLiteral("next"))), QStringLiteral("written"));
        QCOMPARE(c.file(c.ownName()), QByteArray("6,3\r\n"));
        QCOMPARE(outcomeName(c.press(QStringLiteral("previous"))), QStringLiteral("written"));
        QCOMPARE(outcomeName(c.press(QStringLiteral("previous"))), QStringLiteral("written"));
        QCOMPARE(c.file(c.ownName()), QByteArray("4,3\r\n"));
        QCOMPARE(c.model.numberText(), QStringLiteral("4"));
    }
};

// The class is declared with Q_OBJECT in this .cpp, so this file's moc output is included below.
QUEVORA_TEST(ConsoleCounterTest)
#include "ConsoleCounterTest.moc"
