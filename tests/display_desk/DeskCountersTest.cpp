// The reception desk's model of its eight counters driven without a window: what the activation's
// read, the call controls and the display's poll leave in it, and in the call files.
#include "display_server/DeskCounters.h"
#include "display_server/ShowProgram.h"
#include "records/CallFiles.h"
#include "support/ProgramFolder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

using quevshow::DeskCounter;
using quevshow::DeskCounters;
using quevshow::DeskPress;
using quevshow::ShowProgram;
using testsupport::ProgramFolder;

namespace {

// Drives DeskCounters, the eight-counter model, against a temporary folder that serves as both
// program folder and working directory, then checks the number text, lamp colour and operator seat
// of each counter along with the bytes left in the per-counter call files and in the shared
// Nr4All.txt. Desk builds the starting state, with every counter marked 100 + k on a blue lamp, so
// a counter the code did not touch can be told apart afterwards. The slots prepare the files, call
// RefreshNumbers, a press, ResetAllCounters or TakeOperators, then compare all eight counters, so
// a change that leaks to a neighbour fails.
constexpr uint32_t kRed = records::kLampRed;
constexpr uint32_t kYellow = records::kLampYellow;
constexpr uint32_t kGreen = records::kLampGreen;
constexpr uint32_t kBlue = 0x00FF0000;   // no painter of the desk uses it: "unchanged"
// Marker for "no such file": put() deletes the file instead of writing it, and file() returns it
// when the file is absent, so a QByteArray table column can require that a file does not exist.
const QByteArray kMissing = "<missing>";

settings::SeatOperator staffed(const QString& name)
{
    // Builds a staffed seat whose photo path follows from the name, for example "Rossi" gives
    // "/foto/Rossi.jpg", which operators() checks after SetOperator.
    return settings::SeatOperator{1, true, name, QStringLiteral("/foto/%1.jpg").arg(name)};
}

// Turns a press result into text so the tables can give the expected outcome as a string; the two
// outcomes that carry p.text append it, for example "out of range: 2147483648" for the number that
// was rejected.
QString outcomeName(const DeskPress& p)
{
    switch (p.outcome) {
    case DeskPress::Outcome::Written: return QStringLiteral("written");
    case DeskPress::Outcome::NothingToDo: return QStringLiteral("nothing");
    case DeskPress::Outcome::NumberOutOfRange: return QStringLiteral("out of range: ") + p.text;
    case DeskPress::Outcome::CounterFileNotWritten: return QStringLiteral("not written: ") + p.text;
    case DeskPress::Outcome::SharedFileNotWritten: return QStringLiteral("shared not written");
    }
    // Reached only for an outcome value outside the listed ones; the empty string then fails every
    // row's comparison.
    return {};
}

// One folder as program folder and working directory; the model with counters 1 and 8 staffed and
// every counter showing 100 + k on a blue lamp.
struct Desk {
    // single sets SingleNumbering, which decides whether the model reads the per-counter files or
    // the shared Nr4All.txt. Both folders point to the same place so every file the model reads or
    // writes lands in the one temporary folder.
    explicit Desk(bool single)
    {
        program.ProgramFolder = folder.path();
        program.WorkingDirectory = folder.path();
        program.SingleNumbering = single;
        for (int k = 1; k <= 8; ++k) {
            // Counter k starts at "100 + k", for example counter 3 shows "103", a value that none
            // of the tables produces, so an unchanged counter is distinguishable from one the code
            // reset to "0" or read from a file.
            model.SetNumberText(k, QString::number(100 + k));
            model.SetLamp(k, kBlue);
        }
        // Only counters 1 and 8 get an operator; counters 2 to 7 stay unstaffed, which the rows
        // "without operator" rely on.
        model.SetOperator(1, staffed(QStringLiteral("Rossi")));
        model.SetOperator(8, staffed(QStringLiteral("Verdi")));
    }
    // Returns kMissing when the file is absent so it compares directly with table rows that expect
    // no file.
    QByteArray file(const QString& name) const { return folder.exists(name) ? folder.bytes(name) : kMissing; }
    void put(const QString& name, const QByteArray& bytes) const
    {
        // A row that expects no file before the call gets any leftover file removed instead of a
        // file containing the marker text.
        if (bytes == kMissing)
            folder.remove(name);
        else
            folder.put(name, bytes);
    }

    // Declared first so it exists before the constructor body reads folder.path() into program.
    ProgramFolder folder;
    ShowProgram program;
    DeskCounters model;
};

} // namespace

class DeskCountersTest : public QObject {
    Q_OBJECT

private slots:
    // A freshly constructed model: each of the eight counters shows "0" on a red lamp with the
    // not-assigned seat and no operator.
    void designValues()
    {
        const DeskCounters model;
        for (int k = 1; k <= 8; ++k) {
            QCOMPARE(model.counter(k).number.text(), QStringLiteral("0"));
            QCOMPARE(model.counter(k).lamp, kRed);
            QCOMPARE(model.counter(k).seat.name, settings::kNotAssigned);
            QVERIFY(!model.counter(k).hasOperator());
        }
    }

    // The activation's read in standard numbering: a readable file gives its number text as read
    // and the desk's colour of its state; a file that cannot be read now keeps what the model holds.
    void refreshStandard_data()
    {
        // Counter whose file is written; number and lamp are what that counter must show after the
        // read.
        QTest::addColumn<int>("counter");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("number");
        QTest::addColumn<uint>("lamp");
        // Rows are repeated for the first and the last counter so a wrong file name or index at
        // either end fails.
        for (int k : {1, 8}) {
            const QString kept = QString::number(100 + k);
            // "5,2" reads as number "5" and state 2, shown yellow; state 1 gives red and state 3
            // green, as in the next two rows.
            QTest::addRow("%d waiting", k) << k << QByteArray("5,2\r\n") << "5" << uint(kYellow);
            QTest::addRow("%d absent at 0", k) << k << QByteArray("0,1\r\n") << "0" << uint(kRed);
            QTest::addRow("%d serving at the largest", k) << k << QByteArray("2147483647,3\r\n") << "2147483647" << uint(kGreen);
            // The number text is kept exactly as read, "007" stays "007", whereas a next press
            // parses it and writes 8.
            QTest::addRow("%d text as read", k) << k << QByteArray("007,3\r\n") << "007" << uint(kGreen);
            // State 0 changes the number but leaves the lamp as it was, so the blue lamp survives.
            QTest::addRow("%d no state keeps the lamp", k) << k << QByteArray("7,0\r\n") << "7" << uint(kBlue);
            QTest::addRow("%d missing keeps", k) << k << kMissing << kept << uint(kBlue);
            QTest::addRow("%d empty keeps", k) << k << QByteArray("") << kept << uint(kBlue);
            // A line with only the number field is treated like an unreadable file: number and
            // lamp both stay at 100 + k and blue.
            QTest::addRow("%d one field keeps", k) << k << QByteArray("77\r\n") << kept << uint(kBlue);
        }
    }
    void refreshStandard()
    {
        QFETCH(int, counter);
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(uint, lamp);
        Desk d(false);
        // Every counter file is removed first so only the row's counter has something to read and
        // the others must keep their starting values.
        for (int k = 1; k <= 8; ++k)
            d.put(records::CounterCallFile::fileName(k), kMissing);
        d.put(records::CounterCallFile::fileName(counter), file);
        d.put(QStringLiteral("Nr4All.txt"), "9,3,4\r\n");   // standard numbering never reads it
        // One read covers all eight counters; the loop below checks that unread counters were left
        // alone.
        d.model.RefreshNumbers(d.program);
        for (int k = 1; k <= 8; ++k) {
            QCOMPARE(d.model.counter(k).number.text(), k == counter ? number : QString::number(100 + k));
            QCOMPARE(d.model.counter(k).lamp, k == counter ? lamp : kBlue);
        }
        // Operators come from the settings, not from call files, so the read must not clear them.
        QCOMPARE(d.model.counter(1).seat.name, QStringLiteral("Rossi"));   // the read leaves the operators
    }

    // A folder in place of a counter's file cannot be read either.
    void refreshSkipsAFolder()
    {
        Desk d(false);
        // A directory with counter 8's file name makes that file unreadable while counter 1's real
        // file beside it must still be read.
        QDir(d.folder.path()).mkdir(QStringLiteral("NrTTx8.txt"));
        d.put(QStringLiteral("NrTTx1.txt"), "3,3\r\n");
        d.model.RefreshNumbers(d.program);
        QCOMPARE(d.model.counter(1).number.text(), QStringLiteral("3"));
        // Counter 8 keeps both its number and its lamp, so a failed read on one counter stops
        // neither the others nor leaves partial changes.
        QCOMPARE(d.model.counter(8).number.text(), QStringLiteral("108"));
        QCOMPARE(d.model.counter(8).lamp, kBlue);
    }

    // The activation's read in single numbering: "0" and green everywhere, the number on the counter
    // the file names; a file naming no counter, or unreadable, changes nothing.
    void refreshSingle_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The third field of the shared line names the counter that shows the number; values
        // outside 1 to 8 change nothing.
        QTest::addColumn<int>("named");   // 0: nothing changes
        QTest::addColumn<QString>("number");
        QTest::newRow("counter 1") << QByteArray("42,3,1\r\n") << 1 << "42";
        // The state field plays no part in single numbering: state 2 here still gives every
        // counter a green lamp.
        QTest::newRow("counter 8") << QByteArray("42,2,8\r\n") << 8 << "42";
        // The number 0 is shown as "0" on the named counter, while all other counters are set to
        // "0" as well.
        QTest::newRow("0 on counter 8") << QByteArray("0,1,8\r\n") << 8 << "0";
        QTest::newRow("largest on counter 1") << QByteArray("2147483647,3,1\r\n") << 1 << "2147483647";
        QTest::newRow("counter 0") << QByteArray("42,3,0\r\n") << 0 << "";
        QTest::newRow("counter 9") << QByteArray("42,3,9\r\n") << 0 << "";
        // Only two fields, as in a per-counter file, is not enough for the shared line and changes
        // nothing.
        QTest::newRow("two fields") << QByteArray("42,3\r\n") << 0 << "";
        QTest::newRow("empty") << QByteArray("") << 0 << "";
        QTest::newRow("missing") << kMissing << 0 << "";
    }
    void refreshSingle()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, named);
        QFETCH(QString, number);
        Desk d(true);
        d.put(QStringLiteral("NrTTx1.txt"), "55,2\r\n");   // single numbering never reads it
        d.put(QStringLiteral("Nr4All.txt"), file);
        d.model.RefreshNumbers(d.program);
        for (int k = 1; k <= 8; ++k) {
            // A row with no named counter requires the whole model, numbers and lamps, to stay as
            // Desk set it.
            if (named == 0) {
                QCOMPARE(d.model.counter(k).number.text(), QString::number(100 + k));
                QCOMPARE(d.model.counter(k).lamp, kBlue);
            } else {
                // Counters not named by the line are set to "0", and all eight turn green.
                QCOMPARE(d.model.counter(k).number.text(), k == named ? number : QStringLiteral("0"));
                QCOMPARE(d.model.counter(k).lamp, kGreen);
            }
        }
    }

    // Every press in standard numbering, at both ends of the counters and of the numbers: the file
    // it leaves, what the model shows afterwards and what the window is to say.
    void pressesStandard_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("counter");
        // The number text the model shows before the press; next and previous count from this
        // text, not from the file, which holds "12,3" for every counter.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("input");      // FE's text, or CB1's
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QByteArray>("file");    // the counter's file afterwards ("12,3" before)
        QTest::addColumn<QString>("number");     // the model's number afterwards
        QTest::addColumn<uint>("lamp");
        const QByteArray before = "12,3\r\n";
        for (int k : {1, 8}) {
            // From a shown "0" next writes 1 although the file held 12, and the lamp stays blue
            // because next and previous do not recolour the counter.
            QTest::addRow("%d next from 0", k) << "next" << k << "0" << "" << "written" << QByteArray("1,3\r\n") << "1" << uint(kBlue);
            QTest::addRow("%d next to the largest", k) << "next" << k << "2147483646" << "" << "written"
                                                      << QByteArray("2147483647,3\r\n") << "2147483647" << uint(kBlue);
            // The upper bound is 2147483647; next from it is rejected and the outcome text carries
            // the current number, not the number that would follow.
            QTest::addRow("%d next at the largest", k) << "next" << k << "2147483647" << "" << "out of range: 2147483647"
                                                      << before << "2147483647" << uint(kBlue);
            // A shown number already past the bound is rejected as it stands; the file stays
            // "12,3" and the model keeps showing it.
            QTest::addRow("%d next past a Long", k) << "next" << k << "2147483648" << "" << "out of range: 2147483648"
                                                   << before << "2147483648" << uint(kBlue);
            QTest::addRow("%d next from text", k) << "next" << k << "007" << "" << "written" << QByteArray("8,3\r\n") << "8" << uint(kBlue);
            QTest::addRow("%d previous at 0", k) << "previous" << k << "0" << "" << "nothing" << before << "0" << uint(kBlue);
            // Previous never goes below 1: from 1 and from 0 it does nothing and writes no file.
            QTest::addRow("%d previous at 1", k) << "previous" << k << "1" << "" << "nothing" << before << "1" << uint(kBlue);
            QTest::addRow("%d previous from 2", k) << "previous" << k << "2" << "" << "written" << QByteArray("1,3\r\n") << "1" << uint(kBlue);
            QTest::addRow("%d previous from the largest", k) << "previous" << k << "2147483647" << "" << "written"
                                                            << QByteArray("2147483646,3\r\n") << "2147483646" << uint(kBlue);
            // Set writes the typed number with state 1 and the counter turns red, the colour of
            // state 1.
            QTest::addRow("%d set 0", k) << "set" << k << "5" << "0" << "written" << QByteArray("0,1\r\n") << "0" << uint(kRed);
            QTest::addRow("%d set the largest", k) << "set" << k << "5" << "2147483647" << "written"
                                                  << QByteArray("2147483647,1\r\n") << "2147483647" << uint(kRed);
            // A typed number past the bound is rejected before anything is written, so the model
            // keeps its shown "5" and blue lamp.
            QTest::addRow("%d set past a Long", k) << "set" << k << "5" << "2147483648" << "out of range: 2147483648"
                                                  << before << "5" << uint(kBlue);
            // Leading zeros are dropped when set parses the text: "0025" is written and shown as
            // 25.
            QTest::addRow("%d set leading zeros", k) << "set" << k << "5" << "0025" << "written" << QByteArray("25,1\r\n") << "25" << uint(kRed);
            QTest::addRow("%d set empty", k) << "set" << k << "5" << "" << "nothing" << before << "5" << uint(kBlue);
            // State keeps the shown number and writes the state named by the text: "Attendere..."
            // gives 2 and yellow, "In corso..." 3 and green, "Assente..." 1 and red.
            QTest::addRow("%d state waiting", k) << "state" << k << "7" << "Attendere..." << "written" << QByteArray("7,2\r\n") << "7" << uint(kYellow);
            QTest::addRow("%d state serving at 0", k) << "state" << k << "0" << "In corso..." << "written" << QByteArray("0,3\r\n") << "0" << uint(kGreen);
            // The texts are matched exactly, so lower-case "in corso..." names no known state,
            // writes 0 and leaves the lamp blue.
            QTest::addRow("%d state other text", k) << "state" << k << "7" << "in corso..." << "written" << QByteArray("7,0\r\n") << "7" << uint(kBlue);
            QTest::addRow("%d state at the largest", k) << "state" << k << "2147483647" << "Assente..." << "written"
                                                       << QByteArray("2147483647,1\r\n") << "2147483647" << uint(kRed);
            QTest::addRow("%d state past a Long", k) << "state" << k << "2147483648" << "Assente..." << "out of range: 2147483648"
                                                    << before << "2147483648" << uint(kBlue);
            // An empty state text writes nothing, like an empty set.
            QTest::addRow("%d state empty", k) << "state" << k << "7" << "" << "nothing" << before << "7" << uint(kBlue);
        }
        // Counters 2..7 have no operator: next and previous leave them alone; set and state do not ask.
        for (int k : {2, 7}) {
            QTest::addRow("%d next without operator", k) << "next" << k << "12" << "" << "nothing" << before << "12" << uint(kBlue);
            QTest::addRow("%d previous without operator", k) << "previous" << k << "12" << "" << "nothing" << before << "12" << uint(kBlue);
            // Set and state work on an unstaffed counter: set writes 3 with state 1, and state
            // writes the shown 12 with state 2.
            QTest::addRow("%d set without operator", k) << "set" << k << "12" << "3" << "written" << QByteArray("3,1\r\n") << "3" << uint(kRed);
            QTest::addRow("%d state without operator", k) << "state" << k << "12" << "Attendere..." << "written" << QByteArray("12,2\r\n") << "12" << uint(kYellow);
        }
    }
    void pressesStandard()
    {
        QFETCH(QString, press);
        QFETCH(int, counter);
        QFETCH(QString, shown);
        QFETCH(QString, input);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(uint, lamp);
        Desk d(false);
        for (int k = 1; k <= 8; ++k)
            d.put(records::CounterCallFile::fileName(k), "12,3\r\n");
        // The row's shown text replaces 100 + k on the selected counter only, since presses read
        // the model's text, not the file.
        d.model.SetNumberText(counter, shown);

        DeskPress p;
        if (press == QLatin1String("next"))
            p = d.model.DeskNextCounterNumber(d.program, counter);
        else if (press == QLatin1String("previous"))
            p = d.model.DeskPreviousCounterNumber(d.program, counter);
        else if (press == QLatin1String("set"))
            p = d.model.DeskSetCounterNumber(d.program, counter, input);
        else
            p = d.model.SetCounterState(d.program, counter, input);

        QCOMPARE(outcomeName(p), outcome);
        // Compares the raw bytes, so the CRLF line ending and the field order are part of the
        // expectation.
        QCOMPARE(d.file(records::CounterCallFile::fileName(counter)), file);
        QCOMPARE(d.model.counter(counter).number.text(), number);
        QCOMPARE(d.model.counter(counter).lamp, lamp);
        for (int k = 1; k <= 8; ++k) {
            if (k == counter)
                continue;
            QCOMPARE(d.file(records::CounterCallFile::fileName(k)), QByteArray("12,3\r\n"));
            QCOMPARE(d.model.counter(k).number.text(), QString::number(100 + k));
            QCOMPARE(d.model.counter(k).lamp, kBlue);
        }
        // Standard numbering presses never create the shared file.
        QCOMPARE(d.file(QStringLiteral("Nr4All.txt")), kMissing);
        // A press never touches an operator.
        QCOMPARE(d.model.counter(1).seat.name, QStringLiteral("Rossi"));
        QCOMPARE(d.model.counter(8).seat.name, QStringLiteral("Verdi"));
    }

    // The presses in single numbering: the shared number is the base, the selected counter is
    // written into the file and shows the new number; the others keep what they show.
    void pressesSingle_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sharedText");   // the number field the press read under the lock
        // Rows at counters 1 and 8 check that the counter number written into the third field
        // matches the selected counter.
        for (int k : {1, 8}) {
            const QString kept = QString::number(100 + k);
            const QByteArray c = QByteArray::number(k);
            // The base is the shared number 40, not anything the model shows; the new line carries
            // 41, state 3 and the selected counter, replacing the previous counter 5.
            QTest::addRow("%d next", k) << "next" << k << "" << QByteArray("40,3,5\r\n") << "written"
                                        << QByteArray("41,3," + c + "\r\n") << "41" << "40";
            // The previous state is dropped: "0,1,5" becomes "1,3,k", since the written state is
            // always 3 in these rows.
            QTest::addRow("%d next from 0", k) << "next" << k << "" << QByteArray("0,1,5\r\n") << "written"
                                               << QByteArray("1,3," + c + "\r\n") << "1" << "0";
            // At the bound the press is rejected, the file keeps its old line and the selected
            // counter keeps 100 + k, yet the shared text still records the 2147483647 that was
            // read.
            QTest::addRow("%d next at the largest", k) << "next" << k << "" << QByteArray("2147483647,3,5\r\n")
                                                      << "out of range: 2147483647" << QByteArray("2147483647,3,5\r\n")
                                                      << kept << "2147483647";
            QTest::addRow("%d previous", k) << "previous" << k << "" << QByteArray("40,3,5\r\n") << "written"
                                            << QByteArray("39,3," + c + "\r\n") << "39" << "40";
            // Previous at 1 does nothing, as in standard numbering, and the shared line is left as
            // it was.
            QTest::addRow("%d previous at 1", k) << "previous" << k << "" << QByteArray("1,2,5\r\n") << "nothing"
                                                 << QByteArray("1,2,5\r\n") << kept << "1";
            QTest::addRow("%d previous from the largest", k) << "previous" << k << "" << QByteArray("2147483647,3,5\r\n")
                                                            << "written" << QByteArray("2147483646,3," + c + "\r\n")
                                                            << "2147483646" << "2147483647";
            // An unreadable or absent shared file gives "shared not written", leaves the file as
            // it was and records no shared number.
            QTest::addRow("%d next, unreadable line", k) << "next" << k << "" << QByteArray("garbage") << "shared not written"
                                                        << QByteArray("garbage") << kept << "";
            QTest::addRow("%d next, file missing", k) << "next" << k << "" << kMissing << "shared not written"
                                                     << kMissing << kept << "";
        }
        // Without an operator the press ends before the shared file is read, which is why the
        // shared text stays empty.
        QTest::newRow("next without operator") << "next" << 4 << "" << QByteArray("40,3,5\r\n") << "nothing"
                                               << QByteArray("40,3,5\r\n") << "104" << "";
        QTest::newRow("previous without operator") << "previous" << 5 << "" << QByteArray("40,3,5\r\n") << "nothing"
                                                   << QByteArray("40,3,5\r\n") << "105" << "";
    }
    void pressesSingle()
    {
        QFETCH(QString, press);
        QFETCH(int, counter);
        QFETCH(QString, input);
        QFETCH(QByteArray, before);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, after);
        QFETCH(QString, number);
        QFETCH(QString, sharedText);
        Desk d(true);
        d.put(QStringLiteral("Nr4All.txt"), before);
        // Only next and previous exist as shared presses here; a press text other than "next" runs
        // previous.
        const DeskPress p = press == QLatin1String("next") ? d.model.DeskNextSharedNumber(d.program, counter)
                                                           : d.model.DeskPreviousSharedNumber(d.program, counter);
        QCOMPARE(outcomeName(p), outcome);
        QCOMPARE(d.file(QStringLiteral("Nr4All.txt")), after);
        // SharedNumberText holds the number field read from the shared line during the press, or
        // nothing when the press stopped before reading it.
        QCOMPARE(d.model.SharedNumberText(), sharedText);
        for (int k = 1; k <= 8; ++k) {
            QCOMPARE(d.model.counter(k).number.text(), k == counter ? number : QString::number(100 + k));
            QCOMPARE(d.model.counter(k).lamp, kBlue);
            // Shared presses never recolour a counter and never create per-counter files.
            QCOMPARE(d.file(records::CounterCallFile::fileName(k)), kMissing);
        }
    }

    // A number set by hand in single numbering replaces the line, then the desk reads the file back:
    // every counter "0" and green, the number on the selected counter.
    void setSharedNumber_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QByteArray>("after");
        for (int k : {1, 8}) {
            const QByteArray c = QByteArray::number(k);
            // Set writes the typed number with state 1 and the selected counter, replacing
            // "40,3,5" as a whole.
            QTest::addRow("%d 25", k) << k << "25" << QByteArray("40,3,5\r\n") << "written" << QByteArray("25,1," + c + "\r\n");
            QTest::addRow("%d 0", k) << k << "0" << QByteArray("40,3,5\r\n") << "written" << QByteArray("0,1," + c + "\r\n");
            QTest::addRow("%d the largest", k) << k << "2147483647" << QByteArray("40,3,5\r\n") << "written"
                                               << QByteArray("2147483647,1," + c + "\r\n");
            // The old line is not needed: set replaces even an unreadable line.
            QTest::addRow("%d over a bad line", k) << k << "25" << QByteArray("garbage") << "written" << QByteArray("25,1," + c + "\r\n");
            QTest::addRow("%d past a Long", k) << k << "2147483648" << QByteArray("40,3,5\r\n") << "out of range: 2147483648"
                                               << QByteArray("40,3,5\r\n");
            QTest::addRow("%d empty", k) << k << "" << QByteArray("40,3,5\r\n") << "nothing" << QByteArray("40,3,5\r\n");
            // An absent shared file is not created; the press reports it as not written.
            QTest::addRow("%d file missing", k) << k << "25" << kMissing << "shared not written" << kMissing;
        }
    }
    void setSharedNumber()
    {
        QFETCH(int, counter);
        QFETCH(QString, typed);
        QFETCH(QByteArray, before);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, after);
        Desk d(true);
        d.put(QStringLiteral("Nr4All.txt"), before);
        const DeskPress p = d.model.DeskSetSharedNumber(d.program, counter, typed);
        QCOMPARE(outcomeName(p), outcome);
        QCOMPARE(d.file(QStringLiteral("Nr4All.txt")), after);
        // Only a written press reads the file back into the model; any other outcome leaves all
        // counters as Desk set them.
        const bool written = p.outcome == DeskPress::Outcome::Written;
        for (int k = 1; k <= 8; ++k) {
            // After a write, the selected counter shows the typed text converted through
            // toLongLong, for example "25" shows "25", and every other counter shows "0".
            const QString number = !written ? QString::number(100 + k) : k == counter ? QString::number(typed.toLongLong())
                                                                                      : QStringLiteral("0");
            QCOMPARE(d.model.counter(k).number.text(), number);
            // Reading the shared file back turns all eight lamps green whatever state the written
            // line carries.
            QCOMPARE(d.model.counter(k).lamp, written ? kGreen : kBlue);
        }
    }

    // The reset writes 0, 1 into every file; a counter whose file cannot be written keeps what it
    // shows and is named; the operators stay.
    void resetAllCounters_data()
    {
        // A directory with the counter's file name makes that one file unwritable.
        QTest::addColumn<int>("blocked");   // a folder in place of this counter's file; 0: none
        QTest::newRow("all written") << 0;
        QTest::newRow("counter 1 blocked") << 1;
        QTest::newRow("counter 8 blocked") << 8;
    }
    void resetAllCounters()
    {
        QFETCH(int, blocked);
        Desk d(false);
        for (int k = 1; k <= 8; ++k)
            d.put(records::CounterCallFile::fileName(k), "12,3\r\n");
        if (blocked) {
            // The existing file is removed before the directory can be created under the same
            // name.
            d.folder.remove(records::CounterCallFile::fileName(blocked));
            QVERIFY(QDir(d.folder.path()).mkdir(records::CounterCallFile::fileName(blocked)));
        }
        // ResetAllCounters returns the names of the files it could not write; it carries on past a
        // blocked counter rather than stopping.
        const QStringList failed = d.model.ResetAllCounters(d.program);
        // The list holds exactly the blocked file name, or is empty when every file was written.
        QCOMPARE(failed, blocked ? QStringList{records::CounterCallFile::fileName(blocked)} : QStringList{});
        for (int k = 1; k <= 8; ++k) {
            if (k == blocked) {
                QCOMPARE(d.model.counter(k).number.text(), QString::number(100 + k));
                QCOMPARE(d.model.counter(k).lamp, kBlue);
                continue;
            }
            // Each written file holds "0,1", and its counter shows "0" on red, the colour of state
            // 1.
            QCOMPARE(d.file(records::CounterCallFile::fileName(k)), QByteArray("0,1\r\n"));
            QCOMPARE(d.model.counter(k).number.text(), QStringLiteral("0"));
            QCOMPARE(d.model.counter(k).lamp, kRed);
        }
        // The reset leaves the operators, so next and previous below still find a staffed counter.
        QVERIFY(d.model.counter(1).hasOperator());
        QVERIFY(d.model.counter(8).hasOperator());
        QVERIFY(!d.model.counter(2).hasOperator());
        // After the reset next counts on from 0, previous has nothing to do.
        QCOMPARE(outcomeName(d.model.DeskPreviousCounterNumber(d.program, blocked == 8 ? 1 : 8)), QStringLiteral("nothing"));
        QCOMPARE(outcomeName(d.model.DeskNextCounterNumber(d.program, blocked == 1 ? 8 : 1)), QStringLiteral("written"));
        QCOMPARE(d.model.counter(blocked == 1 ? 8 : 1).number.text(), QStringLiteral("1"));
    }

    // The operators: taken whole when the settings are read (a table without its record names no
    // operator), kept when they cannot be read; one counter changed by the operator dialog.
    void operators()
    {
        // Default model, so every counter starts with the not-assigned seat.
        DeskCounters model;
        settings::OperatorAssignmentRead read;
        // Seat index i belongs to counter i + 1: seats[0] is counter 1, seats[3] counter 4,
        // seats[7] counter 8.
        read.seats.resize(8);
        read.seats[0] = staffed(QStringLiteral("Rossi"));
        read.seats[7] = staffed(QStringLiteral("Verdi"));
        read.seats[3] = settings::SeatOperator{14, true, QString(), QString()};   // an operator without a name
        QVERIFY(model.TakeOperators(read));
        QCOMPARE(model.counter(1).seat.name, QStringLiteral("Rossi"));
        QCOMPARE(model.counter(1).seat.photoPath, QStringLiteral("/foto/Rossi.jpg"));
        QCOMPARE(model.counter(8).seat.name, QStringLiteral("Verdi"));
        QVERIFY(model.counter(1).hasOperator());
        QVERIFY(model.counter(8).hasOperator());
        // A seat without a name still counts as an operator, so hasOperator is not decided by the
        // name.
        QVERIFY(model.counter(4).hasOperator());
        QVERIFY(!model.counter(2).hasOperator());

        settings::OperatorAssignmentRead unreadable;
        // A database error makes TakeOperators return false and leaves every seat as it was.
        unreadable.outcome = settings::Outcome::failure(settings::Outcome::Kind::DatabaseError, QStringLiteral("x"));
        QVERIFY(!model.TakeOperators(unreadable));
        QCOMPARE(model.counter(8).seat.name, QStringLiteral("Verdi"));
        // A missing table is treated the same way: false, operators kept.
        unreadable.outcome.kind = settings::Outcome::Kind::TableMissing;
        QVERIFY(!model.TakeOperators(unreadable));
        QCOMPARE(model.counter(1).seat.name, QStringLiteral("Rossi"));

        // SetOperator replaces one counter's seat, name and photo path together.
        model.SetOperator(8, staffed(QStringLiteral("Bruni")));
        QCOMPARE(model.counter(8).seat.name, QStringLiteral("Bruni"));
        QCOMPARE(model.counter(8).seat.photoPath, QStringLiteral("/foto/Bruni.jpg"));
        // Counters 0 and 9 are outside 1 to 8; SetOperator ignores them and no counter takes the
        // seat.
        model.SetOperator(0, staffed(QStringLiteral("Nessuno")));
        model.SetOperator(9, staffed(QStringLiteral("Nessuno")));
        for (int k = 1; k <= 8; ++k)
            QVERIFY(model.counter(k).seat.name != QStringLiteral("Nessuno"));

        settings::OperatorAssignmentRead noRecord;
        // A missing record is a successful read naming no operator: TakeOperators returns true and
        // every seat goes back to not assigned with an empty photo path.
        noRecord.outcome = settings::Outcome::failure(settings::Outcome::Kind::NoRecord, QStringLiteral("x"));
        QVERIFY(model.TakeOperators(noRecord));
        for (int k = 1; k <= 8; ++k) {
            QCOMPARE(model.counter(k).seat.name, settings::kNotAssigned);
            QCOMPARE(model.counter(k).seat.photoPath, QString());
        }
    }

    // What the display's poll writes: counters 1..8 only.
    void displayPoll()
    {
        DeskCounters model;
        // SetNumberText and SetLamp return true when they change a counter in 1 to 8.
        QVERIFY(model.SetNumberText(1, QStringLiteral("17")));
        QVERIFY(model.SetLamp(1, kGreen));
        QVERIFY(model.SetNumberText(8, QStringLiteral("2147483647")));
        QVERIFY(model.SetLamp(8, kYellow));
        // For counters 0 and 9 they return false and change nothing, which the loop below confirms
        // for counters 2 to 7.
        QVERIFY(!model.SetNumberText(0, QStringLiteral("bad")));
        QVERIFY(!model.SetNumberText(9, QStringLiteral("bad")));
        QVERIFY(!model.SetLamp(0, kBlue));
        QVERIFY(!model.SetLamp(9, kBlue));
        QCOMPARE(model.counter(1).number.text(), QStringLiteral("17"));
        QCOMPARE(model.counter(1).lamp, kGreen);
        QCOMPARE(model.counter(8).number.text(), QStringLiteral("2147483647"));
        QCOMPARE(model.counter(8).lamp, kYellow);
        for (int k = 2; k <= 7; ++k) {
            // Counters the poll did not write keep the default "0" and red.
            QCOMPARE(model.counter(k).number.text(), QStringLiteral("0"));
            QCOMPARE(model.counter(k).lamp, kRed);
        }
    }
};

QUEVORA_TEST(DeskCountersTest)
#include "DeskCountersTest.moc"
