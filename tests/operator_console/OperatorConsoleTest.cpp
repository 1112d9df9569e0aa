// The operator console driven as an operator drives it: the real windows, headless, over a
// temporary shared folder with a small settings database and the call files; every action is
// checked by the bytes it leaves in the call files.
#include "operator_console/DeskProgram.h"
#include "operator_console/Form1.h"
#include "operator_console/ImpoRete.h"
#include "operator_console/boxinputta.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "records/CallFiles.h"
#include "support/Files.h"
#include "support/Messages.h"
#include "support/ProgramFolder.h"
#include "support/ScriptedDialogs.h"
#include "support/ShippedDatabase.h"
#include "support/Shots.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <memory>

using quevdesk::DeskProgram;
using quevdesk::Form1;
using quevdesk::ImpoRete;
using quevdesk::boxinputta;

namespace {

// Sentinel for "no such file": putAt deletes the file when handed it and bytesAt returns it when a
// file cannot be opened, so a data row can say a file is missing before and after an action. A
// file whose real bytes were exactly "<absent>" would read the same as a missing one.
const QByteArray kAbsent = "<absent>";

} // namespace

namespace testsupport {

// A shared folder ("Quevora") with QV2.mdb and call files, and one working directory per console.
class ConsoleSite {
public:
    // The temporary program folder every path of the site lies under; it must stay declared before
    // shared, because members are initialised in declaration order and shared is made from it.
    ProgramFolder root;
    const QString shared = root.subfolder(QStringLiteral("Quevora"));

    // Gives the settings database one row: NumerazioneSingola takes the flag, which decides
    // between standard numbering (each counter's NrTTxN.txt) and single numbering (the one
    // Nr4All.txt). Startup tests call it again later to make a missing database appear.
    void makeDatabase(bool singleNumbering) const
    {
        // The shipped tables without their rows, and the one settings row of the test.
        const QString path = buildShippedDatabaseIn(shared, Shipped::QV2, Rows::None);
        // The flag is bound as the statement's one parameter; MisuraFormWH is always 1 in these
        // tests.
        root.exec(QStringLiteral("INSERT INTO Configurazione (MisuraFormWH, NumerazioneSingola) VALUES (1, ?)"), {singleNumbering}, path);
    }

    // Reads and writes of one call file by name in the shared folder; kAbsent works as in putAt
    // and bytesAt.
    void put(const QString& name, const QByteArray& bytes) const { putAt(shared + QLatin1Char('/') + name, bytes); }
    QByteArray bytes(const QString& name) const { return bytesAt(shared + QLatin1Char('/') + name); }

    // A console's working directory holding its "percorsi.txt".
    QString console(const QString& name, const QByteArray& pathRecord) const
    {
        const QString dir = root.subfolder(name);
        if (!pathRecord.isNull())
            putAt(dir + QStringLiteral("/percorsi.txt"), pathRecord);
        return dir;
    }
    // The record a console keeps in percorsi.txt: the quoted shared folder, a comma, the counter
    // and CRLF. For counter 4 it is "\"<shared>\",4\r\n"; tests compare a saved record against it.
    QByteArray pathRecord(int counter) const
    {
        return "\"" + QFile::encodeName(shared) + "\"," + QByteArray::number(counter) + "\r\n";
    }

    // Writing kAbsent deletes instead of writing, so one data column can say both "these bytes"
    // and "no file". QVERIFY in a void function returns at once and fails the running test.
    static void putAt(const QString& path, const QByteArray& bytes)
    {
        if (bytes == kAbsent) {
            QFile::remove(path);
            return;
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Any file that cannot be opened for reading, missing or otherwise, reads as kAbsent.
    static QByteArray bytesAt(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : kAbsent;
    }
};

} // namespace testsupport

namespace {

using testsupport::ConsoleSite;

// One console: its program values, its scripted dialogs and its window.
struct Console {
    // The program values are all set before Form1 is made from them. dialogs is a member, so the
    // pointer stays valid as long as the Console; members are destroyed in reverse order, so form
    // goes before the program and dialogs it uses.
    Console(const QString& workingDirectory, const QString& lockFolder)
    {
        program.WorkingDirectory = workingDirectory;
        program.SingleCopyFolder = lockFolder;
        // Three seconds of waiting for a locked shared file; sharedFileBusy shortens it so a held
        // lock runs out quickly.
        program.SharedFileWait = files::LockWait{3000};
        program.dialogs = &dialogs;
        form = std::make_unique<Form1>(program);
    }
    DeskProgram program;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<Form1> form;

    // Finds a control by object name, e.g. "Label1(0)" or "Command1(1)"; null when no child of
    // that name and type exists.
    template <class T = QWidget> T* child(const QString& name) const { return form->findChild<T*>(name); }
    // Label1[1] holds the called number and Label1[2] the call's state text, as the window rows
    // check.
    QString number() const { return form->Label1[1]->text(); }
    QString state() const { return form->Label1[2]->text(); }

    void click(const QString& button) const
    {
        // QVERIFY2 names the missing button and leaves the function, so no click is made on a null
        // pointer.
        auto* b = child<QPushButton>(button);
        QVERIFY2(b, qPrintable(button));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Chooses an entry of the command list with the mouse, through its drop-down list.
    void choose(const QString& entry) const
    {
        QComboBox* combo = form->Combo1;
        const int index = combo->findText(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect r = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        // QTRY_VERIFY polls until the drop-down closes or times out.
        QTRY_VERIFY(!view->isVisible());
    }
    QStringList entries() const
    {
        QStringList list;
        for (int i = 0; i < form->Combo1->count(); ++i)
            list << form->Combo1->itemText(i);
        return list;
    }
    // With no current entry the combo shows its placeholder, so this is the text the operator
    // sees: "selezione...." after start-up, or an entry's text once one is current.
    QString listText() const
    {
        return form->Combo1->currentIndex() < 0 ? form->Combo1->placeholderText() : form->Combo1->currentText();
    }
    // How many modal windows of that name the scripted dialogs were handed.
    int shownCount(const QString& windowName) const { return testsupport::modalCount(dialogs, windowName); }
    // The lines of every MsgForm shown, each joined by " | ".
    QStringList messages() const
    {
        QStringList out;
        for (const QStringList& lines : testsupport::messageLines(dialogs))
            out << lines.join(QStringLiteral(" | "));
        return out;
    }
};

// Responders for the modal windows a test expects.
std::function<void(QDialog*)> typeAndConfirm(const QString& typed)
{
    return [typed](QDialog* d) {
        auto* f = d->findChild<QLineEdit*>(QStringLiteral("f"));
        QVERIFY(f);
        QTest::keyClicks(f, typed);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
    };
}
// Closes a modal window unanswered; the optional step runs first, while the window is still open,
// so a test can change the site (bring a folder back, make the database) before the console tries
// again.
std::function<void(QDialog*)> closeWith(std::function<void()> before = {})
{
    return [before](QDialog* d) {
        if (before)
            before();
        d->reject();
    };
}

} // namespace

// Each test function builds a site and a console through start, or by hand; cleanup drops both
// after every function, so nothing carries over between rows.
class OperatorConsoleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConsoleSite> site;
    // Owned here so cleanup can destroy the form before its folders; start replaces it together
    // with the site.
    std::unique_ptr<Console> console;

    // A console of counter 3 started on the site.
    Console& start(bool singleNumbering, const QByteArray& counterFile, const QByteArray& sharedFile,
                   const QByteArray& counterText = "3")
    {
        // Every call builds a fresh site. counterText is the counter written in percorsi.txt: with
        // the default "3" the console's own call file is NrTTx3.txt, which the counterFile
        // argument fills. With another counter, counterCaption writes that counter's file itself.
        site = std::make_unique<ConsoleSite>();
        site->makeDatabase(singleNumbering);
        site->put(QStringLiteral("NrTTx3.txt"), counterFile);
        site->put(QStringLiteral("Nr4All.txt"), sharedFile);
        const QString work = site->console(QStringLiteral("console"),
                                           "\"" + QFile::encodeName(site->shared) + "\"," + counterText + "\r\n");
        // The single-copy lock folder is the same for every console started here, which secondCopy
        // relies on.
        console = std::make_unique<Console>(work, site->root.path() + QStringLiteral("/lock"));
        return *console;
    }
    // The form is shown only when Form_Load says the start-up went on; a failed load returns false
    // without showing it, and a window that is never exposed also counts as a failure.
    bool load(Console& c)
    {
        const bool ok = c.form->Form_Load();
        if (ok) {
            c.form->show();
            if (!QTest::qWaitForWindowExposed(c.form.get()))
                return false;
        }
        return ok;
    }

private slots:
    // Runs after every test function. A console that wrote NrTTx0.txt, the call file of counter 0,
    // fails the test. The console is dropped before the site, so the form goes while its folders
    // still exist.
    void cleanup()
    {
        if (site)
            QVERIFY2(!QFile::exists(site->shared + QStringLiteral("/NrTTx0.txt")), "a console wrote NrTTx0.txt");
        console.reset();
        site.reset();
    }

    // ---- the window as designed ----------------------------------------------------------------

    void window_data()
    {
        // Each row: a control's object name, the text it shows, and its designed place and size in
        // twips.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("counter") << "Label1(0)" << "Postazione 3" << QRect(2280, 120, 1455, 255);
        QTest::newRow("number") << "Label1(1)" << "12" << QRect(2280, 440, 1455, 255);
        QTest::newRow("state") << "Label1(2)" << "In corso..." << QRect(2280, 720, 1455, 255);
        // The spaces around "Avanti" and "Attendere" are part of the expected caption and are
        // compared exactly.
        QTest::newRow("next") << "Command1(0)" << " Avanti     " << QRect(120, 120, 1455, 615);
        QTest::newRow("pause") << "Command1(1)" << " Attendere" << QRect(120, 780, 1455, 615);
        QTest::newRow("list") << "Combo1" << "selezione...." << QRect(1680, 1080, 2055, 315);
    }
    void window()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        // "12,3" in NrTTx3.txt makes the number row read "12" and the state row "In corso...".
        Console& c = start(false, "12,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        QCOMPARE(c.form->windowTitle(), QStringLiteral("Quevora 2.0 - Modulo Client"));
        QWidget* w = c.child(control);
        QVERIFY(w);
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            QCOMPARE(button->text(), text);
        else
            QCOMPARE(c.listText(), text);
        // Each twips value is turned into pixels on its own, so rounding happens per field, never
        // on sums; the control must land on exactly those pixels.
        QCOMPARE(w->geometry(), QRect(ui::toPixels(twips.x()), ui::toPixels(twips.y()), ui::toPixels(twips.width()),
                                      ui::toPixels(twips.height())));
        // The whole control must lie inside the window, so no edge is clipped.
        QVERIFY(c.form->rect().contains(w->geometry()));   // nothing cut off by the window's edge
    }

    // The window's picture under every control; the list's text drawn as dark text, not in the pale
    // colour of an empty field's hint; the shared-folder dialog's picture filling its box. With
    // QUEVORA_SHOTS_DIR set, both windows are kept as pictures.
    void pictures()
    {
        Console& c = start(false, "12,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        Form1& f = *c.form;
        QVERIFY(f.Picture);
        QVERIFY(!f.Picture->pixmap().isNull());
        // The background picture covers the whole client area of the window.
        QCOMPARE(f.Picture->geometry(), f.rect());
        for (const char* control : {"Label1(0)", "Label1(1)", "Command1(0)", "Command1(1)", "Combo1"}) {
            QWidget* w = c.child(QString::fromLatin1(control));
            // At each control's centre the widget found must not be the picture, so every control
            // is stacked above it and can be seen and clicked.
            QCOMPARE(f.childAt(w->geometry().center()) == f.Picture, false);
        }
        // The white counter name reads on the picture.
        const QImage picture = f.Picture->pixmap().toImage().scaled(f.size());
        const QRect name = f.Label1[0]->geometry();
        int darkGround = 0;
        // Counts the pixels under the counter name whose grey level is below 110; more than nine
        // in ten must be dark, e.g. a 100 x 20 label needs over 1800 such pixels.
        for (int y = name.top(); y <= name.bottom(); ++y)
            for (int x = name.left(); x <= name.right(); ++x)
                darkGround += qGray(picture.pixel(x, y)) < 110;
        QVERIFY2(darkGround > name.width() * name.height() * 9 / 10, "the counter name has no dark ground");

        // The list's text, drawn: its darkest pixels are dark.
        QCOMPARE(c.listText(), QStringLiteral("selezione...."));
        // Only the left two thirds of the grabbed list are scanned, keeping the drop-down arrow
        // out; some pixel there must be darker than grey 60 for the text to count as drawn dark.
        const QImage list = f.Combo1->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < list.height(); ++y)
            for (int x = 0; x < list.width() * 2 / 3; ++x)
                darkest = std::min(darkest, qGray(list.pixel(x, y)));
        QVERIFY2(darkest < 60, qPrintable(QStringLiteral("the list's text is drawn pale (%1)").arg(darkest)));

        // Saved as a picture only when the shots folder is set, as the comment above says.
        testsupport::shot(&f, QStringLiteral("console-form1"));

        bool seen = false;
        // The responder is queued before the choice, so it receives the dialog that "Imposta
        // percorso" opens; seen proves it ran at all.
        c.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dialog = qobject_cast<ImpoRete*>(d);
            QVERIFY(dialog);
            QVERIFY(!dialog->Image1->pixmap().isNull());
            QVERIFY(dialog->Image1->hasScaledContents());
            // The dialog's picture is expected at exactly this geometry, starting 16 pixels above
            // the dialog's top edge.
            QCOMPARE(dialog->Image1->geometry(), QRect(0, -16, 233, 224));
            // The picture is not a blank area: it holds several colours.
            const QImage img = dialog->Image1->pixmap().toImage();
            QSet<QRgb> colours;
            // Every fourth pixel in each direction is sampled, and more than 20 distinct colours
            // must be found.
            for (int y = 0; y < img.height(); y += 4)
                for (int x = 0; x < img.width(); x += 4)
                    colours.insert(img.pixel(x, y));
            QVERIFY(colours.size() > 20);
            testsupport::shot(dialog, QStringLiteral("console-imporete"));
            seen = true;
        });
        c.choose(QStringLiteral("Imposta percorso"));
        QVERIFY(seen);
    }

    void counterCaption_data()
    {
        QTest::addColumn<QByteArray>("counterText");
        QTest::addColumn<QString>("caption");
        // Counters 1 to 7 each expect "Postazione" and their number; row 8 expects the caption
        // exactly as spelled there.
        for (int k = 1; k <= 7; ++k)
            QTest::addRow("%d", k) << QByteArray::number(k) << QStringLiteral("Postazione %1").arg(k);
        QTest::newRow("8") << QByteArray("8") << QStringLiteral("POstazione 8");
    }
    void counterCaption()
    {
        QFETCH(QByteArray, counterText);
        QFETCH(QString, caption);
        // NrTTx3.txt gets "0,1", but the console reads the file of its own counter k, written just
        // below; for k = 3 that write replaces start's.
        Console& c = start(false, "0,1\r\n", "0,1,1\r\n", counterText);
        const int k = counterText.toInt();
        // For k = 5 the file is "15,2": the window shows 15 and "Attendere...", and Next must
        // leave "16,3", one number on and state 3.
        site->put(QStringLiteral("NrTTx%1.txt").arg(k), QByteArray::number(10 + k) + ",2\r\n");
        QVERIFY(load(c));
        QCOMPARE(c.form->Label1[0]->text(), caption);
        QCOMPARE(c.number(), QString::number(10 + k));
        QCOMPARE(c.state(), QStringLiteral("Attendere..."));
        c.click(QStringLiteral("Command1(0)"));
        QCOMPARE(site->bytes(QStringLiteral("NrTTx%1.txt").arg(k)), QByteArray::number(11 + k) + ",3\r\n");
    }

    void commandList_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("entries");
        // Standard numbering offers four commands; single numbering offers only stepping back and
        // the path.
        QTest::newRow("standard") << false
                                  << QStringList{"Numero precedente", "Azzera numeri", "Imposta nr", "Imposta percorso"};
        QTest::newRow("single") << true << QStringList{"Numero precedente", "Imposta percorso"};
    }
    void commandList()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, entries);
        Console& c = start(single, "4,3\r\n", "9,3,2\r\n");
        QVERIFY(load(c));
        QCOMPARE(c.entries(), entries);
        // SingleNumbering, read from the database's one row, must match the flag the site was
        // built with.
        QCOMPARE(c.program.SingleNumbering, single);
    }

    // ---- every action, both numbering modes, by the bytes it leaves ---------------------------

    void actions_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QByteArray>("counterBefore");  // NrTTx3.txt
        QTest::addColumn<QByteArray>("sharedBefore");   // Nr4All.txt
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("counterAfter");
        QTest::addColumn<QByteArray>("sharedAfter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("messages");              // MsgForms shown

        // Standard rows keep this value before and after, which proves Nr4All.txt is left as it
        // was.
        const QByteArray shared = "41,1,6\r\n";
        // standard numbering: the counter's own file; Nr4All.txt is never touched
        QTest::newRow("std next") << false << QByteArray("5,2\r\n") << shared << "next"
                                  << QByteArray("6,3\r\n") << shared << "6" << "In corso..." << 0;
        // Leading zeros are not written back: "007" plus one is written as "8".
        QTest::newRow("std next from 007") << false << QByteArray("007,1\r\n") << shared << "next"
                                           << QByteArray("8,3\r\n") << shared << "8" << "In corso..." << 0;
        // With no call file the number counts as 0, so Next writes "1,3".
        QTest::newRow("std next, no call file") << false << kAbsent << shared << "next"
                                                << QByteArray("1,3\r\n") << shared << "1" << "In corso..." << 0;
        // At 2147483647 there is no next number: the file stays, the number stays shown, and one
        // message is shown.
        QTest::newRow("std next at the largest number") << false << QByteArray("2147483647,3\r\n") << shared << "next"
                                                        << QByteArray("2147483647,3\r\n") << shared << "2147483647"
                                                        << "In corso..." << 1;
        // A number too large to read leaves the file as it was and is shown with its digits as
        // they stand, with one message.
        QTest::newRow("std next past a number too large") << false << QByteArray("99999999999,3\r\n") << shared << "next"
                                                          << QByteArray("99999999999,3\r\n") << shared << "99999999999"
                                                          << "In corso..." << 1;
        // Pause keeps the number and sets state 2: "5,3" becomes "5,2", shown as "Attendere...".
        QTest::newRow("std pause") << false << QByteArray("5,3\r\n") << shared << "pause"
                                   << QByteArray("5,2\r\n") << shared << "5" << "Attendere..." << 0;
        // Stepping back from 5 writes "4,3"; at 1 nothing changes, no message is shown, and the
        // state stays as read.
        QTest::newRow("std previous at 5") << false << QByteArray("5,2\r\n") << shared << "previous"
                                           << QByteArray("4,3\r\n") << shared << "4" << "In corso..." << 0;
        QTest::newRow("std previous at 1") << false << QByteArray("1,2\r\n") << shared << "previous"
                                           << QByteArray("1,2\r\n") << shared << "1" << "Attendere..." << 0;
        // Reset writes number 0 with state 1, shown as "Assente...".
        QTest::newRow("std reset") << false << QByteArray("5,3\r\n") << shared << "reset"
                                   << QByteArray("0,1\r\n") << shared << "0" << "Assente..." << 0;
        // A typed "007" is written as "7,0" but shown as typed, with "Assente...".
        QTest::newRow("std entry 007") << false << QByteArray("5,3\r\n") << shared << "entry"
                                       << QByteArray("7,0\r\n") << shared << "007" << "Assente..." << 0;
        // Leaving with Yes resets as "Azzera numeri" does; with No the file keeps "5,3".
        QTest::newRow("std exit, Yes") << false << QByteArray("5,3\r\n") << shared << "exitYes"
                                       << QByteArray("0,1\r\n") << shared << "0" << "Assente..." << 0;
        QTest::newRow("std exit, No") << false << QByteArray("5,3\r\n") << shared << "exitNo"
                                      << QByteArray("5,3\r\n") << shared << "5" << "In corso..." << 0;

        // single numbering: one locked update of Nr4All.txt; the counter's file is never touched
        const QByteArray own = "5,2\r\n";
        // Single numbering writes only Nr4All.txt as number, state, counter: 41 plus one at
        // counter 3 gives "42,3,3", and the window shows 42.
        QTest::newRow("single next") << true << own << shared << "next"
                                     << own << QByteArray("42,3,3\r\n") << "42" << "In corso..." << 0;
        // Leading zeros are dropped and the old counter field 1 is replaced by this console's 3:
        // "007,2,1" becomes "8,3,3".
        QTest::newRow("single next from 007") << true << own << QByteArray("007,2,1\r\n") << "next"
                                              << own << QByteArray("8,3,3\r\n") << "8" << "In corso..." << 0;
        // A fourth field is not written back: only three fields remain.
        QTest::newRow("single next, extra fields") << true << own << QByteArray("41,1,6,x\r\n") << "next"
                                                   << own << QByteArray("42,3,3\r\n") << "42" << "In corso..." << 0;
        // In single mode a refused Next leaves the window showing what it showed at load, number 5
        // and state 2 from the console's own "5,2", with one message.
        QTest::newRow("single next at the largest number") << true << own << QByteArray("2147483647,3,6\r\n") << "next"
                                                           << own << QByteArray("2147483647,3,6\r\n") << "5"
                                                           << "Attendere..." << 1;
        // A missing or empty Nr4All.txt is left as it was, with one message each time.
        QTest::newRow("single next, Nr4All.txt missing") << true << own << kAbsent << "next"
                                                         << own << kAbsent << "5" << "Attendere..." << 1;
        QTest::newRow("single next, Nr4All.txt empty") << true << own << QByteArray("") << "next"
                                                       << own << QByteArray("") << "5" << "Attendere..." << 1;
        // Pause in single mode changes only the state: "41,1,6" becomes "41,2,6", the counter
        // field 6 stays, and the window keeps showing 5.
        QTest::newRow("single pause") << true << own << shared << "pause"
                                      << own << QByteArray("41,2,6\r\n") << "5" << "Attendere..." << 0;
        // Stepping back writes the shared number less one at this console's counter: 41 gives
        // "40,3,3", 2 gives "1,3,3".
        QTest::newRow("single previous at 41") << true << own << shared << "previous"
                                               << own << QByteArray("40,3,3\r\n") << "40" << "In corso..." << 0;
        QTest::newRow("single previous at 2") << true << own << QByteArray("2,2,6\r\n") << "previous"
                                              << own << QByteArray("1,3,3\r\n") << "1" << "In corso..." << 0;
        // At 1 the shared file stays "1,2,6" and the window still shows its own 5 and
        // "Attendere...".
        QTest::newRow("single previous at 1") << true << own << QByteArray("1,2,6\r\n") << "previous"
                                              << own << QByteArray("1,2,6\r\n") << "5" << "Attendere..." << 0;
        // Single numbering asks nothing on exit and writes nothing.
        QTest::newRow("single exit") << true << own << shared << "exitYes"
                                     << own << shared << "5" << "Attendere..." << 0;
    }
    void actions()
    {
        QFETCH(bool, single);
        QFETCH(QByteArray, counterBefore);
        QFETCH(QByteArray, sharedBefore);
        QFETCH(QString, action);
        QFETCH(QByteArray, counterAfter);
        QFETCH(QByteArray, sharedAfter);
        QFETCH(QString, number);
        QFETCH(QString, state);
        QFETCH(int, messages);

        Console& c = start(single, counterBefore, sharedBefore);
        QVERIFY(load(c));
        // With no call file the window shows 0 after loading, before any action.
        if (counterBefore == kAbsent)
            QCOMPARE(c.number(), QStringLiteral("0"));

        if (action == QLatin1String("next"))
            c.click(QStringLiteral("Command1(0)"));
        else if (action == QLatin1String("pause"))
            c.click(QStringLiteral("Command1(1)"));
        else if (action == QLatin1String("previous"))
            c.choose(QStringLiteral("Numero precedente"));
        else if (action == QLatin1String("reset"))
            c.choose(QStringLiteral("Azzera numeri"));
        else if (action == QLatin1String("entry")) {
            // The answer is queued before the choice, so the number window that opens is answered
            // at once with "007".
            c.dialogs.modalResponders.push_back(typeAndConfirm(QStringLiteral("007")));
            c.choose(QStringLiteral("Imposta nr"));
            QCOMPARE(c.shownCount(QStringLiteral("boxinputta")), 1);
        } else if (action.startsWith(QLatin1String("exit"))) {
            // The answer is queued before closing. The close must be accepted either way; only
            // standard numbering asks the question, so single numbering leaves the answer unused.
            c.dialogs.messageAnswers.push_back(action == QLatin1String("exitYes") ? ui::AnswerYes : ui::AnswerNo);
            QVERIFY(c.form->close());
            QVERIFY(!c.form->isVisible());
            QCOMPARE(c.dialogs.count(QStringLiteral("messageBox")), single ? 0 : 1);
            if (!single) {
                const ui::MessageBoxRequest& box = c.dialogs.shown.back().message;
                QCOMPARE(box.text, QStringLiteral("Intendi azzerare il numero visite uscendo ?"));
                QCOMPARE(box.title, QStringLiteral("Quevora"));
                QCOMPARE(box.buttons, ui::Buttons::YesNo);
                QCOMPARE(box.icon, ui::Icon::Question);
                // The question's default button must be 1, compared as a plain number.
                QCOMPARE(box.defaultButton, 1);
            }
        } else {
            QFAIL("unknown action");
        }

        QCOMPARE(site->bytes(QStringLiteral("NrTTx3.txt")), counterAfter);
        QCOMPARE(site->bytes(QStringLiteral("Nr4All.txt")), sharedAfter);
        QCOMPARE(c.number(), number);
        QCOMPARE(c.state(), state);
        QCOMPARE(c.messages().size(), messages);
        // Checked besides the bytes because bytesAt also gives kAbsent for a file that exists but
        // cannot be read.
        QCOMPARE(QFile::exists(site->shared + QStringLiteral("/NrTTx3.txt")), counterAfter != kAbsent);
    }

    // A call file that cannot be written: the operator is told, and the console shows what it
    // showed before.
    void counterFileNotWritable()
    {
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        // A directory takes the call file's place, so the console's write fails where its file
        // was.
        QVERIFY(QFile::remove(site->shared + QStringLiteral("/NrTTx3.txt")));
        QVERIFY(QDir(site->shared).mkdir(QStringLiteral("NrTTx3.txt")));
        c.click(QStringLiteral("Command1(0)"));
        // The window keeps what it showed before, "5" and "In corso..." from "5,3", and the one
        // message starts with "Numero non scritto !".
        QCOMPARE(c.number(), QStringLiteral("5"));
        QCOMPARE(c.state(), QStringLiteral("In corso..."));
        QCOMPARE(c.messages().size(), 1);
        QVERIFY(c.messages().first().startsWith(QStringLiteral("Numero non scritto !")));
    }

    void listTextAfterCommand_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        // "Numero precedente" and "Imposta percorso" stay shown after running; reset and number
        // entry go back to "Selezionare...", which is not the start-up text "selezione....".
        QTest::newRow("previous keeps the entry") << "Numero precedente" << "Numero precedente";
        QTest::newRow("reset") << "Azzera numeri" << "Selezionare...";
        QTest::newRow("number entry") << "Imposta nr" << "Selezionare...";
        QTest::newRow("path keeps the entry") << "Imposta percorso" << "Imposta percorso";
    }
    void listTextAfterCommand()
    {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        QCOMPARE(c.listText(), QStringLiteral("selezione...."));
        c.choose(entry);   // the dialogs are closed at once by the scripted responder
        QCOMPARE(c.listText(), shown);
        // None of the four commands closes the window when its dialog is closed without saving.
        QVERIFY(c.form->isVisible());
    }

    void stateAtStartUp_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("state");
        // State 1 shows "Assente...", 2 "Attendere..." and 3 "In corso...", whatever follows the
        // second field.
        QTest::newRow("absent") << QByteArray("0,1\r\n") << "0" << "Assente...";
        QTest::newRow("waiting") << QByteArray("12,2\r\n") << "12" << "Attendere...";
        QTest::newRow("serving, third field") << QByteArray("12,3,9\r\n") << "12" << "In corso...";
        // Any other state (0 or 4) leaves the label's design text "Label1"; at start-up the number
        // is shown as the file writes it, "007" included.
        QTest::newRow("no state keeps the design text") << QByteArray("12,0\r\n") << "12" << "Label1";
        QTest::newRow("state 4 keeps the design text") << QByteArray("007,4\r\n") << "007" << "Label1";
        // A missing file or one with a single field shows 0 and the design text.
        QTest::newRow("missing file shows 0") << kAbsent << "0" << "Label1";
        QTest::newRow("one field shows 0") << QByteArray("12\r\n") << "0" << "Label1";
    }
    void stateAtStartUp()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, number);
        QFETCH(QString, state);
        Console& c = start(false, file, "0,1,1\r\n");
        QVERIFY(load(c));
        QCOMPARE(c.number(), number);
        QCOMPARE(c.state(), state);
        // None of these files counts as an error: no window of any kind is shown.
        QCOMPARE(c.dialogs.shown.size(), size_t(0));
    }

    // The shared file held by another program longer than the console waits: the operator is told
    // that nothing was written, and nothing is.
    void sharedFileBusy_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("next") << 0;
        QTest::newRow("pause") << 1;
    }
    void sharedFileBusy()
    {
        QFETCH(int, button);
        Console& c = start(true, "5,2\r\n", "41,1,6\r\n");
        // The wait drops to 300 ms so the lock held below outlasts it quickly.
        c.program.SharedFileWait = files::LockWait{300};
        QVERIFY(load(c));
        const QByteArray path = QFile::encodeName(site->shared + QStringLiteral("/Nr4All.txt"));
        // The test opens Nr4All.txt itself and holds an exclusive flock on it across the click,
        // standing for another program.
        const int fd = ::open(path.constData(), O_RDWR);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        c.click(QStringLiteral("Command1(%1)").arg(button));
        ::flock(fd, LOCK_UN);
        ::close(fd);
        // While the lock was held nothing was written; the window keeps number 5 and state 2 from
        // the console's own "5,2", and the message contains "occupato".
        QCOMPARE(site->bytes(QStringLiteral("Nr4All.txt")), QByteArray("41,1,6\r\n"));
        QCOMPARE(c.number(), QStringLiteral("5"));
        QCOMPARE(c.state(), QStringLiteral("Attendere..."));
        QCOMPARE(c.messages().size(), 1);
        QVERIFY(c.messages().first().contains(QStringLiteral("occupato")));
        // Released, the same press goes through.
        c.click(QStringLiteral("Command1(%1)").arg(button));
        // Once released, Next writes "42,3,3" and Pause "41,2,6", as in the actions rows.
        QCOMPARE(site->bytes(QStringLiteral("Nr4All.txt")),
                 button == 0 ? QByteArray("42,3,3\r\n") : QByteArray("41,2,6\r\n"));
    }

    // ---- number entry ----------------------------------------------------------------------------

    void numberEntry_data()
    {
        QTest::addColumn<QString>("typed");        // keys typed into the box
        QTest::addColumn<QString>("boxText");      // what the box holds then
        QTest::addColumn<QByteArray>("file");      // NrTTx3.txt afterwards
        QTest::addColumn<bool>("closed");          // the window closed itself
        QTest::addColumn<int>("messages");
        // A confirmed number is written with state 0 and leading zeros dropped, and the window
        // closes.
        QTest::newRow("007") << "007" << "007" << QByteArray("7,0\r\n") << true << 0;
        // The box keeps only digits, so "1a2b" is held as "12"; a Return in the middle neither
        // confirms nor adds a character.
        QTest::newRow("letters dropped") << "1a2b" << "12" << QByteArray("12,0\r\n") << true << 0;
        QTest::newRow("Enter dropped") << "4\r5" << "45" << QByteArray("45,0\r\n") << true << 0;
        // Zero and an empty box are refused without a message: the box stays open and the file
        // keeps "5,3".
        QTest::newRow("zero") << "0" << "0" << QByteArray("5,3\r\n") << false << 0;
        QTest::newRow("empty") << "" << "" << QByteArray("5,3\r\n") << false << 0;
        // 2147483647 is accepted; one more, or far more, is refused with one message and the box
        // stays open.
        QTest::newRow("largest") << "2147483647" << "2147483647" << QByteArray("2147483647,0\r\n") << true << 0;
        QTest::newRow("beyond the largest") << "2147483648" << "2147483648" << QByteArray("5,3\r\n") << false << 1;
        QTest::newRow("far beyond") << "99999999999999999999" << "99999999999999999999" << QByteArray("5,3\r\n")
                                    << false << 1;
    }
    void numberEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, boxText);
        QFETCH(QByteArray, file);
        QFETCH(bool, closed);
        QFETCH(int, messages);
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        bool stayedOpen = false;
        c.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* box = qobject_cast<boxinputta*>(d);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Richiesta Numero"));
            QCOMPARE(box->Label->text(), QStringLiteral("Inserire il numero da cui ripartire"));
            QVERIFY(box->rect().contains(box->TabControl1->geometry()));
            QTest::keyClicks(box->f, typed);
            QCOMPARE(box->f->text(), boxText);
            QTest::mouseClick(box->Command1[0], Qt::LeftButton);
            // Taken right after the confirm click: still visible with result 0 means the box did
            // not accept.
            stayedOpen = box->isVisible() && box->result() == 0;
        });
        c.choose(QStringLiteral("Imposta nr"));
        QCOMPARE(site->bytes(QStringLiteral("NrTTx3.txt")), file);
        QCOMPARE(!stayedOpen, closed);
        // A closed box leaves the typed text shown with "Assente..."; an open one leaves 5 and "In
        // corso...".
        QCOMPARE(c.number(), closed ? boxText : QStringLiteral("5"));
        QCOMPARE(c.state(), closed ? QStringLiteral("Assente...") : QStringLiteral("In corso..."));
        QCOMPARE(c.messages().size(), messages);
    }

    void numberEntryKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // Only F12 closes the box. None of the three keys adds a character or writes the file, so
        // the number stays 5 even when the box closes.
        QTest::newRow("F12") << int(Qt::Key_F12) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void numberEntryKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        bool open = true;
        c.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* box = qobject_cast<boxinputta*>(d);
            QTest::keyClicks(box->f, QStringLiteral("9"));
            QTest::keyClick(box->f, Qt::Key(key));
            open = box->isVisible() && box->result() == 0;
            QCOMPARE(box->f->text(), QStringLiteral("9"));
        });
        c.choose(QStringLiteral("Imposta nr"));
        QCOMPARE(!open, closes);
        QCOMPARE(site->bytes(QStringLiteral("NrTTx3.txt")), QByteArray("5,3\r\n"));
        QCOMPARE(c.number(), QStringLiteral("5"));
    }

    // ---- shared-folder dialog --------------------------------------------------------------------

    void pathDialogSave_data()
    {
        QTest::addColumn<QByteArray>("recordBefore");   // percorsi.txt when the dialog opens
        QTest::addColumn<QString>("picked");            // folder chosen in the picker ("" = cancelled)
        QTest::addColumn<int>("counter");               // R1 button pressed (0 = none)
        QTest::addColumn<QString>("shownFolder");       // txtshortcutdir when it opened
        QTest::addColumn<QByteArray>("recordAfter");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("ended");

        // A record whose folder is "/srv/quevora" at counter 3; rows that must not save compare
        // against it unchanged.
        const QByteArray record = "\"/srv/quevora\",3\r\n";
        // Saving a new folder and counter writes both into the record, shows the two-line success
        // message and ends the program.
        QTest::newRow("new folder and counter") << record << "/mnt/display/Quevora" << 5 << "/srv/quevora"
                                                << QByteArray("\"/mnt/display/Quevora\",5\r\n")
                                                << "Percorso impostato correttamente ! | Riavviare modulo Client Quevora 2 !"
                                                << true;
        // With no folder picked the shown folder is kept and only the counter changes.
        QTest::newRow("kept folder, new counter") << record << "" << 8 << "/srv/quevora"
                                                  << QByteArray("\"/srv/quevora\",8\r\n")
                                                  << "Percorso impostato correttamente ! | Riavviare modulo Client Quevora 2 !"
                                                  << true;
        // With no counter chosen nothing is saved and the dialog stays open.
        QTest::newRow("no counter") << record << "/mnt/x" << 0 << "/srv/quevora" << record
                                    << "Selezionare una Postazione !" << false;
        // A record holding the placeholder text, or no record at all, shows "Percorso da
        // impostare!" and saving asks for a folder.
        QTest::newRow("folder to set") << QByteArray("\"Percorso da impostare!\",1\r\n") << "" << 2
                                       << "Percorso da impostare!" << QByteArray("\"Percorso da impostare!\",1\r\n")
                                       << "Selezionare un Percorso per gli archivi !" << false;
        QTest::newRow("no record") << kAbsent << "" << 2 << "Percorso da impostare!" << kAbsent
                                   << "Selezionare un Percorso per gli archivi !" << false;
        // A folder containing a double quote is refused with a three-line message and the record
        // stays as it was.
        QTest::newRow("quote in folder") << record << "/mnt/a\"b" << 2 << "/srv/quevora" << record
                                         << "Percorso non valido ! | Il percorso contiene caratteri non ammessi: | /mnt/a\"b"
                                         << false;
    }
    void pathDialogSave()
    {
        QFETCH(QByteArray, recordBefore);
        QFETCH(QString, picked);
        QFETCH(int, counter);
        QFETCH(QString, shownFolder);
        QFETCH(QByteArray, recordAfter);
        QFETCH(QString, message);
        QFETCH(bool, ended);
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        const QString recordPath = c.program.WorkingDirectory + QStringLiteral("/percorsi.txt");
        // The record is replaced after start-up, so the dialog opens on this record rather than
        // the one start wrote.
        ConsoleSite::putAt(recordPath, recordBefore);

        // A folder answer is queued only for rows that pick one; with none queued the picker
        // counts as cancelled.
        if (!picked.isEmpty())
            c.dialogs.folderAnswers.push_back(picked);
        c.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dialog = qobject_cast<ImpoRete*>(d);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Impostazione Percorso di Rete"));
            QCOMPARE(dialog->txtshortcutdir->text(), shownFolder);
            for (QPushButton* b : dialog->cbt)
                QVERIFY(dialog->rect().contains(b->geometry()));
            // No counter button is checked when the dialog opens.
            for (QRadioButton* r : dialog->R1)
                QVERIFY(!r->isChecked());
            // R1 is indexed from 0, so counter 5 presses R1[4].
            if (counter)
                dialog->R1[counter - 1]->click();
            // cbt[1] opens the folder picker and cbt[2] saves.
            if (!picked.isEmpty())
                QTest::mouseClick(dialog->cbt[1], Qt::LeftButton);
            QTest::mouseClick(dialog->cbt[2], Qt::LeftButton);
            // A refused save must leave the dialog on screen.
            if (!ended)
                QVERIFY(dialog->isVisible());
        });
        c.choose(QStringLiteral("Imposta percorso"));

        QCOMPARE(ConsoleSite::bytesAt(recordPath), recordAfter);
        QCOMPARE(c.messages(), QStringList{message});
        QCOMPARE(c.form->programEnded(), ended);
        QCOMPARE(c.form->isVisible(), !ended);
        // Ending by saving shows no exit question.
        QCOMPARE(c.dialogs.count(QStringLiteral("messageBox")), 0);   // no exit question on this way out
        // The path dialog never touches the call file.
        QCOMPARE(site->bytes(QStringLiteral("NrTTx3.txt")), QByteArray("5,3\r\n"));
        if (!picked.isEmpty()) {
            const auto folder = std::find_if(c.dialogs.shown.begin(), c.dialogs.shown.end(),
                                             [](const auto& s) { return s.kind == QLatin1String("folder"); });
            QVERIFY(folder != c.dialogs.shown.end());
            // The picker opens on the saved shared folder.
            QCOMPARE(folder->texts, QStringList{shownFolder == QLatin1String("Percorso da impostare!") ? QString() : shownFolder});
        }
    }

    void pathDialogCancelledPicker()
    {
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        c.dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* dialog = qobject_cast<ImpoRete*>(d);
            const QString before = dialog->txtshortcutdir->text();
            // No folder answer is queued, so the picker comes back cancelled and the shown folder
            // must stay.
            QTest::mouseClick(dialog->cbt[1], Qt::LeftButton);   // the picker is cancelled
            QCOMPARE(dialog->txtshortcutdir->text(), before);
            QTest::mouseClick(dialog->cbt[0], Qt::LeftButton);   // "C&hiudi"
            QVERIFY(!dialog->isVisible());
        });
        c.choose(QStringLiteral("Imposta percorso"));
        QCOMPARE(c.dialogs.count(QStringLiteral("folder")), 1);
        // Closing without saving leaves the record start wrote, counter 3, and the program
        // running.
        QCOMPARE(ConsoleSite::bytesAt(c.program.WorkingDirectory + QStringLiteral("/percorsi.txt")), site->pathRecord(3));
        QVERIFY(!c.form->programEnded());
        QVERIFY(c.form->isVisible());
    }

    // ---- start-up ------------------------------------------------------------------------------

    void secondCopy()
    {
        Console& first = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(first));
        // The second console shares the first one's working folder and lock folder while the first
        // is still loaded.
        Console second(first.program.WorkingDirectory, first.program.SingleCopyFolder);
        // Refused before any window: one critical message box and no modal window.
        QVERIFY(!second.form->Form_Load());
        QCOMPARE(second.dialogs.count(QStringLiteral("messageBox")), 1);
        const ui::MessageBoxRequest& box = second.dialogs.shown.front().message;
        QCOMPARE(box.title, QStringLiteral("ATTENZIONE"));
        QCOMPARE(box.text, QStringLiteral("QV2-Modulo Client  risulta già in esecuzione sulla macchina !"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QCOMPARE(second.dialogs.count(QStringLiteral("modal")), 0);
    }

    // Start-ups that cannot reach the shared folder or have no counter: ImpoRete again and again,
    // until the folder can be reached (the start-up then goes on) or a new record is saved (the
    // program then ends).
    void startUpAsksForPath_data()
    {
        // Each script step answers one modal window, in the order they appear.
        QTest::addColumn<QByteArray>("record");       // percorsi.txt ("<shared>" = the site's folder)
        QTest::addColumn<bool>("folderGone");
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<QString>("script");          // how each modal window shown is answered
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("pathDialogs");
        QTest::addColumn<int>("messages");
        const QByteArray ok = "<shared>,3";
        // The first path dialog is closed while the folder is still away; the second is closed
        // after the folder is put back, and the start-up then goes on.
        QTest::newRow("folder gone, comes back") << ok << true << true << "close,restore" << true << 2 << 0;
        // After a save the third window is the success message, so two path dialogs and one
        // message in all.
        QTest::newRow("folder gone, new one saved") << ok << true << true << "close,save,close" << false << 2 << 1;
        QTest::newRow("no percorsi.txt, saved") << kAbsent << false << true << "close,save,close" << false << 2 << 1;
        // Counters 03, 0 and 9 in the record are each answered by the path dialog as a missing
        // counter is.
        QTest::newRow("counter 03, saved") << QByteArray("<shared>,03") << false << true << "close,save,close" << false << 2 << 1;
        QTest::newRow("counter 0, saved") << QByteArray("<shared>,0") << false << true << "close,save,close" << false << 2 << 1;
        QTest::newRow("counter 9, saved") << QByteArray("<shared>,9") << false << true << "close,save,close" << false << 2 << 1;
        // Without a database four windows come, two path dialogs and two messages; the last one
        // makes the database before closing, and the next try starts.
        QTest::newRow("no database, comes back") << ok << false << false << "close,close,close,makedb" << true << 2 << 2;
    }
    void startUpAsksForPath()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, folderGone);
        QFETCH(bool, withDatabase);
        QFETCH(QString, script);
        QFETCH(bool, started);
        QFETCH(int, pathDialogs);
        QFETCH(int, messages);

        site = std::make_unique<ConsoleSite>();
        // The folder is moved to this name to make the record's folder missing, and moved back by
        // the "restore" step.
        const QString hidden = site->shared + QStringLiteral("-away");
        site->put(QStringLiteral("NrTTx3.txt"), "12,2\r\n");
        if (withDatabase)
            site->makeDatabase(false);
        if (folderGone)
            QVERIFY(QDir().rename(site->shared, hidden));
        QByteArray bytes = record;
        if (bytes != kAbsent)
            bytes = bytes.replace("<shared>", "\"" + QFile::encodeName(site->shared) + "\"") + "\r\n";
        const QString work = site->console(QStringLiteral("console"), bytes);
        console = std::make_unique<Console>(work, site->root.path() + QStringLiteral("/lock"));
        Console& c = *console;

        for (const QString& step : script.split(QLatin1Char(','))) {
            if (step == QLatin1String("close"))
                c.dialogs.modalResponders.push_back(closeWith());
            else if (step == QLatin1String("restore"))
                c.dialogs.modalResponders.push_back(closeWith([&] { QVERIFY(QDir().rename(hidden, site->shared)); }));
            else if (step == QLatin1String("makedb"))
                c.dialogs.modalResponders.push_back(closeWith([&] { site->makeDatabase(false); }));
            else if (step == QLatin1String("save")) {
                // The save picks the site folder and R1[3], i.e. counter 4, which the
                // pathRecord(4) check below confirms.
                c.dialogs.folderAnswers.push_back(site->shared);
                c.dialogs.modalResponders.push_back([](QDialog* d) {
                    auto* dialog = qobject_cast<ImpoRete*>(d);
                    QVERIFY(dialog);
                    dialog->R1[3]->click();
                    QTest::mouseClick(dialog->cbt[1], Qt::LeftButton);
                    QTest::mouseClick(dialog->cbt[2], Qt::LeftButton);
                });
            }
        }
        // A console that would keep asking forever fails here instead of hanging.
        for (int i = 0; i < 3; ++i)
            c.dialogs.modalResponders.push_back([](QDialog* d) {
                d->reject();
                QFAIL("a window was shown once more than expected");
            });

        QCOMPARE(c.form->Form_Load(), started);
        QCOMPARE(c.shownCount(QStringLiteral("ImpoRete")), pathDialogs);
        QCOMPARE(c.messages().size(), messages);
        if (started) {
            QCOMPARE(c.form->Label1[0]->text(), QStringLiteral("Postazione 3"));
            QCOMPARE(c.number(), QStringLiteral("12"));
            // Started, the console reads counter 3 from the record and 12 from "12,2".
            QCOMPARE(c.program.ConsoleCounter, 3);
        } else {
            QVERIFY(c.form->programEnded());
            // Ended by a save, the record holds counter 4 and ConsoleCounter is left at 0.
            QCOMPARE(ConsoleSite::bytesAt(work + QStringLiteral("/percorsi.txt")), site->pathRecord(4));
            QVERIFY(c.messages().last().startsWith(QStringLiteral("Percorso impostato correttamente !")));
            QCOMPARE(c.program.ConsoleCounter, 0);
        }
        // When the folder went away and was not restored, the call file lives in the moved folder
        // and is not checked.
        if (!folderGone || started)
            QCOMPARE(site->bytes(QStringLiteral("NrTTx3.txt")), QByteArray("12,2\r\n"));
    }

    // Another program holds QV2.mdb (an exclusive transaction) past the busy wait while the console
    // starts: the folder is right, so the path dialog is not offered. The message says the file is
    // held, with its path and the reason whole; confirmed, the start-up reads it again (held once
    // more, it says so once more), and once the other program lets go it goes on; closed, the
    // program ends and its path record stays as it was.
    void startUpOnAHeldSettingsFile_data()
    {
        QTest::addColumn<QString>("script");   // per message: "retry" / "release" (and retry) / "close"
        QTest::addColumn<bool>("started");
        QTest::newRow("let go, then confirmed") << "release" << true;
        QTest::newRow("still held at the retry") << "retry,release" << true;
        QTest::newRow("closed") << "close" << false;
    }
    void startUpOnAHeldSettingsFile()
    {
        QFETCH(QString, script);
        QFETCH(bool, started);
        Console& c = start(true, "12,3\r\n", "0,1,1\r\n");
        const QString database = site->shared + QStringLiteral("/QV2.mdb");
        const QByteArray record = ConsoleSite::bytesAt(c.program.WorkingDirectory + QStringLiteral("/percorsi.txt"));
        // A second connection opens the settings database and holds an exclusive transaction until
        // it is reset.
        auto other = std::make_unique<testsupport::SqliteFile>(database);
        other->run(QStringLiteral("BEGIN EXCLUSIVE"));

        const QStringList steps = script.split(QLatin1Char(','));
        for (const QString& step : steps)
            c.dialogs.modalResponders.push_back([&, step](QDialog* d) {
                QCOMPARE(d->objectName(), QStringLiteral("MsgForm"));
                if (step == QLatin1String("release"))
                    other.reset();   // its transaction ends with its connection
                testsupport::click(d, step == QLatin1String("close") ? QStringLiteral("PB1(0)")
                                                                     : QStringLiteral("PB1(1)"));
            });
        // Two more windows than the script expects are rejected and fail the test.
        for (int i = 0; i < 2; ++i)
            c.dialogs.modalResponders.push_back([](QDialog* d) {
                d->reject();
                QFAIL("a window was shown once more than expected");
            });

        QCOMPARE(c.form->Form_Load(), started);
        // Drops the other connection in any case, even when the script never released it.
        other.reset();
        QCOMPARE(c.shownCount(QStringLiteral("ImpoRete")), 0);
        const QList<QStringList> said = testsupport::messageLines(c.dialogs);
        // One message for each script step, so a retry while still held shows the message again.
        QCOMPARE(said.size(), steps.size());
        for (const QStringList& lines : said) {
            // The reason's line, too long for one line of the window, runs on into the free one.
            QVERIFY2(lines.size() == 4 || lines.size() == 5, qPrintable(lines.join(u'|')));
            QCOMPARE(lines[0], QStringLiteral("Archivio impostazioni non leggibile !"));
            QCOMPARE(lines[1], database);
            const QString reason = lines.mid(2, lines.size() - 3).join(u' ');
            QVERIFY2(reason.endsWith(QStringLiteral("': il file è bloccato da un altro programma.")), qPrintable(reason));
            QCOMPARE(lines.last(), QStringLiteral("Conferma per riprovare, Chiudi per uscire."));
            QVERIFY(!lines.contains(QStringLiteral("Verificare il percorso degli archivi.")));
        }
        QCOMPARE(c.form->programEnded(), !started);
        QCOMPARE(ConsoleSite::bytesAt(c.program.WorkingDirectory + QStringLiteral("/percorsi.txt")), record);
        if (started) {
            // SingleNumbering is true only if the settings row was read after the file was
            // released.
            QVERIFY(c.program.SingleNumbering);   // read from the file once it was let go
            QCOMPARE(c.form->Label1[0]->text(), QStringLiteral("Postazione 3"));
            QCOMPARE(c.number(), QStringLiteral("12"));
        }
    }

    // QV2.mdb read-only in each way a site makes it so, holding a write another program left
    // unfinished (a writer ended in its transaction): the file cannot be read until it can be
    // written, but the folder is right, so the path dialog is not offered. As for a held file, the
    // message says why, with the file's path; confirmed, the start-up reads it again (still
    // read-only, it says so once more), and once the file is writable the read completes the write
    // and the console goes on with the settings as they were; closed, the program ends and its path
    // record stays as it was.
    void startUpOnAReadOnlyFileWithAnUnfinishedWrite_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("script");   // per message: "writable" (and retry) / "retry" / "close"
        QTest::addColumn<bool>("started");
        for (const QString& way : testsupport::ReadOnlySettings::ways())
            QTest::addRow("%s, made writable, then confirmed", qPrintable(way)) << way << "writable" << true;
        QTest::newRow("read-only file, still so at the retry") << "read-only file" << "retry,writable" << true;
        QTest::newRow("read-only folder, still so at the retry") << "read-only folder" << "retry,writable" << true;
        QTest::newRow("read-only file, closed") << "read-only file" << "close" << false;
        QTest::newRow("read-only folder, closed") << "read-only folder" << "close" << false;
    }
    void startUpOnAReadOnlyFileWithAnUnfinishedWrite()
    {
        QFETCH(QString, way);
        QFETCH(QString, script);
        QFETCH(bool, started);
        // Some ways cannot be set up by every user; those rows are skipped.
        if (!testsupport::ReadOnlySettings::possible(way))
            QSKIP("only root can give a file to another user");
        Console& c = start(true, "12,3\r\n", "0,1,1\r\n");
        const QString database = site->shared + QStringLiteral("/QV2.mdb");
        const QByteArray record = ConsoleSite::bytesAt(c.program.WorkingDirectory + QStringLiteral("/percorsi.txt"));
        // A write is left unfinished before the file is made read-only, so reading needs to write
        // first.
        testsupport::leaveUnfinishedWrite(database);
        auto readOnly = std::make_unique<testsupport::ReadOnlySettings>(way, QStringList{database});

        const QStringList steps = script.split(QLatin1Char(','));
        for (const QString& step : steps)
            c.dialogs.modalResponders.push_back([&, step](QDialog* d) {
                // Any window but the message fails the test, after being rejected so the start-up
                // does not hang.
                if (d->objectName() != QLatin1String("MsgForm")) {
                    d->reject();
                    QFAIL(qPrintable(QStringLiteral("%1 shown in place of the message").arg(d->objectName())));
                }
                // "writable" undoes the read-only setting before confirming, so the retry can
                // finish the write.
                if (step == QLatin1String("writable"))
                    readOnly.reset();
                testsupport::click(d, step == QLatin1String("close") ? QStringLiteral("PB1(0)")
                                                                     : QStringLiteral("PB1(1)"));
            });
        // A console that would keep asking fails here instead of hanging: the file reads again.
        for (int i = 0; i < 2; ++i)
            c.dialogs.modalResponders.push_back([&](QDialog* d) {
                readOnly.reset();
                d->reject();
                QFAIL("a window was shown once more than expected");
            });

        QCOMPARE(c.form->Form_Load(), started);
        readOnly.reset();
        QCOMPARE(c.shownCount(QStringLiteral("ImpoRete")), 0);
        // The expected reason depends on whether the file or its folder was made read-only.
        const QString why = testsupport::unfinishedWriteReason(
            QStringLiteral("QV2.mdb"), way == u"read-only folder" ? testsupport::Unwritable::Folder
                                                                  : testsupport::Unwritable::File);
        const QList<QStringList> said = testsupport::messageLines(c.dialogs);
        QCOMPARE(said.size(), steps.size());
        for (const QStringList& lines : said) {
            // The reason's line, too long for one line of the window, runs on into the free one.
            QVERIFY2(lines.size() == 4 || lines.size() == 5, qPrintable(lines.join(u'|')));
            QCOMPARE(lines[0], QStringLiteral("Archivio impostazioni non leggibile !"));
            QCOMPARE(lines[1], database);
            QCOMPARE(lines.mid(2, lines.size() - 3).join(u' '), why);
            QCOMPARE(lines.last(), QStringLiteral("Conferma per riprovare, Chiudi per uscire."));
        }
        QCOMPARE(c.form->programEnded(), !started);
        QCOMPARE(ConsoleSite::bytesAt(c.program.WorkingDirectory + QStringLiteral("/percorsi.txt")), record);
        if (started) {
            QVERIFY(c.program.SingleNumbering);   // read from the file as it was before the write
            QCOMPARE(c.form->Label1[0]->text(), QStringLiteral("Postazione 3"));
            QCOMPARE(c.number(), QStringLiteral("12"));
            // A completed start-up finishes the unfinished write, so the database's journal file
            // is gone.
            QVERIFY(!QFile::exists(testsupport::journalOf(database)));
        }
    }

    // ---- placement -----------------------------------------------------------------------------

    // The frame's corner for screens from the smallest to the largest, at the origin and beside
    // the primary screen on either side: the width less 280 pixels, the height less 173.33 rounded.
    void cornerOfEveryScreen_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("corner");
        // 640 - 280 = 360; 480 - 173.33 = 306.67, rounded to 307.
        QTest::newRow("640 x 480") << QRect(0, 0, 640, 480) << QPoint(360, 307);
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QPoint(520, 427);
        QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QPoint(1640, 907);
        QTest::newRow("7680 x 4320") << QRect(0, 0, 7680, 4320) << QPoint(7400, 4147);
        // The screen's origin is added: 1920 + 1920 - 280 = 3560.
        QTest::newRow("right of another screen") << QRect(1920, 0, 1920, 1080) << QPoint(3560, 907);
        // -1280 + 1280 - 280 = -280, and -1024 + 1024 - 173.33 rounds to -173.
        QTest::newRow("left of and above another") << QRect(-1280, -1024, 1280, 1024) << QPoint(-280, -173);
    }
    void cornerOfEveryScreen()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, corner);
        QCOMPARE(quevdesk::consoleCorner(screen), corner);
    }

    // Moved elsewhere (as its user drags it), the console stays there until it is activated again.
    void placedNearBottomRightAtEveryActivation()
    {
        Console& c = start(false, "5,3\r\n", "0,1,1\r\n");
        QVERIFY(load(c));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The expected corner: 4200 twips in from the right and 2600 up from the bottom, each
        // converted through twips so it rounds as the console rounds.
        const QPoint corner(screen.x() + ui::toPixels(ui::toTwips(screen.width()) - 4200),
                            screen.y() + ui::toPixels(ui::toTwips(screen.height()) - 2600));
        QCOMPARE(c.form->frameGeometry().topLeft(), corner);
        for (int round = 0; round < 2; ++round) {
            // The place differs between rounds, so each round really moves the window.
            c.form->move(10 + round, 20);
            QTest::qWait(100);
            QCOMPARE(c.form->pos(), QPoint(10 + round, 20));
            // Activating another window and then the console again must put the console back at
            // the corner.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            c.form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(c.form.get()));
            QCOMPARE(c.form->pos(), corner);
        }
    }

    // ---- several consoles ---------------------------------------------------------------------

    // Three consoles of one office in single numbering press next in turn: each calls the number
    // that follows the last one called anywhere, at its own counter.
    void singleNumberingConsolesInTurn()
    {
        site = std::make_unique<ConsoleSite>();
        site->makeDatabase(true);
        site->put(QStringLiteral("Nr4All.txt"), "0,1,1\r\n");
        std::vector<std::unique_ptr<Console>> consoles;
        for (int k = 1; k <= 3; ++k) {
            // Each console has its own working folder and its own lock folder, so all three can
            // run side by side.
            const QString work = site->console(QStringLiteral("console%1").arg(k), site->pathRecord(k));
            consoles.push_back(std::make_unique<Console>(work, work + QStringLiteral("/lock")));
            QVERIFY(load(*consoles.back()));
        }
        // Ten presses in a mixed order: the number grows by one at each press, whichever console
        // presses.
        const int order[] = {0, 1, 2, 2, 0, 1, 1, 1, 0, 2};
        int expected = 0;
        for (int i : order) {
            consoles[i]->click(QStringLiteral("Command1(0)"));
            ++expected;
            QCOMPARE(consoles[i]->number(), QString::number(expected));
            // After each press the shared file holds that number, state 3 and the counter that
            // pressed, counter 1 to 3.
            QCOMPARE(site->bytes(QStringLiteral("Nr4All.txt")), QByteArray::number(expected) + ",3," + QByteArray::number(i + 1) + "\r\n");
        }
        // One steps back: the shared number, at that console's counter.
        consoles[1]->choose(QStringLiteral("Numero precedente"));
        // After ten presses, the last by counter 3, counter 2 steps back and writes "9,3,2".
        QCOMPARE(site->bytes(QStringLiteral("Nr4All.txt")), QByteArray("9,3,2\r\n"));
        QCOMPARE(consoles[1]->number(), QStringLiteral("9"));
        // Single numbering never makes a per-counter call file.
        for (int k = 1; k <= 8; ++k)
            QVERIFY(!QFile::exists(site->shared + QStringLiteral("/NrTTx%1.txt").arg(k)));
    }

    // Four console programs pressing next at the same moment: every number is called exactly once,
    // and whenever the display reads the file it finds the number at the counter that called it.
    void singleNumberingConsolesAtOnce()
    {
        site = std::make_unique<ConsoleSite>();
        site->makeDatabase(true);
        site->put(QStringLiteral("Nr4All.txt"), "0,1,1\r\n");
        // Four workers of 150 presses must call the numbers 1 to 600.
        const int consoles = 4, presses = 150;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int k = 1; k <= consoles; ++k) {
            const QString work = site->console(QStringLiteral("console%1").arg(k), site->pathRecord(k));
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::SeparateChannels);
            // Each worker is this same test program started with "--next-worker", its folder and
            // its press count.
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--next-worker"), work, QString::number(presses)});
            workers.push_back(std::move(p));
        }
        for (auto& p : workers)
            QVERIFY(p->waitForStarted());

        // The display's view: the shared file read under the lock while the consoles call.
        std::vector<std::pair<qint64, int>> seen;
        const QString path = site->shared + QStringLiteral("/Nr4All.txt");
        auto running = [&] {
            for (auto& p : workers)
                if (p->state() != QProcess::NotRunning)
                    return true;
            return false;
        };
        QElapsedTimer timer;
        timer.start();
        // Reads go on while any worker runs, for at most 60 seconds as scaled by the test's time
        // scale.
        while (running() && timer.elapsed() < testsupport::scaled(60000)) {
            // Each read takes the shared file's lock, waiting up to one second; only successful
            // reads that hold a call are recorded.
            const auto r = records::SharedCallFile::readLocked(path, files::LockWait{1000});
            if (r.status == files::LockStatus::Ok && r.call)
                seen.emplace_back(r.call->number(), r.call->counter());
            // A one-millisecond wait on each process lets its state change to finished.
            for (auto& p : workers)
                p->waitForFinished(1);
        }

        // Maps each number printed to the counter of the worker that printed it; a number printed
        // twice fails.
        std::map<qint64, int> calledBy;
        for (int k = 1; k <= consoles; ++k) {
            QProcess& p = *workers[k - 1];
            if (p.state() != QProcess::NotRunning)
                QVERIFY(p.waitForFinished(testsupport::scaled(10000)));
            // Exit code 0 means the worker was shown no dialog; 1 means it was, and 2 that its
            // start-up failed.
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
            int count = 0;
            for (const QByteArray& line : lines) {
                if (line.trimmed().isEmpty())
                    continue;
                bool ok = false;
                const qint64 n = line.trimmed().toLongLong(&ok);
                QVERIFY2(ok, line.constData());
                QVERIFY2(!calledBy.count(n), qPrintable(QStringLiteral("number %1 called twice").arg(n)));
                calledBy[n] = k;
                ++count;
            }
            // Each worker prints one number per press.
            QCOMPARE(count, presses);
        }
        // 600 distinct numbers whose smallest is 1 and largest 600 are exactly 1 to 600, with no
        // gaps.
        QCOMPARE(int(calledBy.size()), consoles * presses);
        QCOMPARE(calledBy.begin()->first, qint64(1));
        QCOMPARE(calledBy.rbegin()->first, qint64(consoles * presses));
        for (const auto& [number, counter] : seen) {
            // The initial "0,1,1" was written by no console and is skipped.
            if (number == 0)
                continue;
            QVERIFY2(calledBy.count(number) && calledBy[number] == counter,
                     qPrintable(QStringLiteral("%1 shown at counter %2").arg(number).arg(counter)));
        }
        // The file ends at 600, state 3, at the counter that called 600.
        const int last = calledBy.rbegin()->second;
        QCOMPARE(site->bytes(QStringLiteral("Nr4All.txt")),
                 QByteArray::number(consoles * presses) + ",3," + QByteArray::number(last) + "\r\n");
    }
};

// A console program of its own for the test above: starts in the given working directory, presses
// next the given number of times and prints the number it shows after each press. Exit code 1 when
// a message was shown (nothing may go wrong under contention).
static int runNextWorker(const QString& workingDirectory, int presses)
{
    DeskProgram program;
    testsupport::ScriptedDialogs dialogs;
    program.WorkingDirectory = workingDirectory;
    // The lock folder is the worker's own folder, so the four processes do not refuse each other
    // as second copies.
    program.SingleCopyFolder = workingDirectory;
    // Ten seconds of lock waiting, far more than the contention of four workers should need.
    program.SharedFileWait = files::LockWait{10000};
    program.dialogs = &dialogs;
    Form1 form(program);
    // Exit code 2 for a start-up that did not go on.
    if (!form.Form_Load())
        return 2;
    form.show();
    QTextStream out(stdout);
    for (int i = 0; i < presses; ++i) {
        // Each click runs the full press before the shown number is printed.
        QTest::mouseClick(form.Command1[0], Qt::LeftButton);
        out << form.Label1[1]->text() << '\n';
    }
    out.flush();
    // Any dialog recorded, not only messages, gives exit code 1.
    return dialogs.shown.empty() ? 0 : 1;
}

// "--next-worker <folder> <presses>": a console of its own pressing Next, in a process of its own.
int nextWorker(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::registerDesignFonts();
    // argv[1] is "--next-worker", argv[2] the working folder and argv[3] the press count.
    return runNextWorker(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
}

QUEVORA_TEST(OperatorConsoleTest)
// The windows are drawn in the fonts the programs use.
QUEVORA_TEST_PROGRAM({.designFonts = true})
QUEVORA_TEST_CHILD("--next-worker", nextWorker)

#include "OperatorConsoleTest.moc"
