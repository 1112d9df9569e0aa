// Quevset3's operator and radio panels driven as a user does: new, change, delete, the photo of
// the current operator, the radio preview.
#include "settings_fixtures/ShippedFolderFixture.h"
#include "support/Files.h"
#include "support/GivenTexts.h"
#include "support/Messages.h"
#include "settings_data/NamedRows.h"
#include "support/NameLists.h"
#include "support/SqliteFile.h"
#include "support/Shots.h"
#include "support/TestMain.h"
#include "support/Geometry.h"

#include "settings3/SplasModule.h"
#include "settings3/panels/ContentPanels.h"
#include "settings3/panels/ListPanels.h"
#include "settings_common/Form3.h"
#include "settings_common/AnteprimaRadio.h"
#include "settings_common/NamedEntry.h"
#include "platform/dao/RecordsetModel.h"
#include "platform/web/BrowserBox.h"
#include "support/RecordingBrowserBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace settings_common;
using namespace testsupport;

namespace {

// Types the entry's two boxes and presses "&Conferma" in a GestioneUtenti / GestioneRadio.
std::function<void(QDialog*)> typeAndConfirm(const QString& name, const QString& second, QStringList* seen = nullptr)
{
    // Drives quevset3's operator list panel (UtentiBox), its radio list panel (RadioBox), their
    // entry dialogs, the photo chooser, the radio preview and the start window against a
    // ShippedFolderFixture copy of the generation 3 folder. A modal dialog is answered by a
    // function pushed onto f.dialogs.modalResponders before the click that opens it. The fixture
    // records every dialog and message shown, and the tests count them afterwards. typeAndConfirm
    // fills an entry dialog and confirms it, and it can record what the dialog showed first.
    // Results are read straight from the SQLite file, including a file replaced on disk or made
    // read-only while a panel is open.
    return [=](QDialog* d) {
        auto* dialog = static_cast<quevset3::ListEntryDialog*>(d);
        // Recorded before anything is typed: the object name, Text3 (its mode, "nuovo" or
        // "modifica" in these tests) and the contents of both boxes as the dialog opened.
        if (seen)
            *seen << dialog->objectName() << dialog->Text3->text() << dialog->nameBox()->text() << dialog->secondBox()->text();
        // Cleared first because keyClicks adds to whatever text is already there.
        dialog->nameBox()->clear();
        // Typed key by key where the test's keyboard has the keys; accented letters are pasted.
        bool ascii = true;
        // Any character at or above 128 sends the whole name through setText: "Radio \"Città\"
        // 100%" is set directly, while "Zeno Nuovo" is typed key by key.
        for (QChar c : name)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(dialog->nameBox(), name);
        else
            dialog->nameBox()->setText(name);
        // The second box is always set directly, so accented addresses need no typing.
        dialog->secondBox()->setText(second);
        // Screenshot named after the dialog and its mode, e.g. "GestioneUtenti-nuovo".
        shot(dialog, dialog->objectName() + QStringLiteral("-") + dialog->Text3->text());
        // CBT(1) is the "&Conferma" button.
        click(dialog, QStringLiteral("CBT(1)"));
    };
}

// Sorted case-insensitively, so two readings compare equal whenever the same names are stored; the
// tests use it for row counts and before/after equality.
QStringList names(const ShippedFolderFixture& f, const QString& table, const QString& field)
{
    // The table and field are pasted into the SQL text, so only fixed names are passed here.
    return column(f.database(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 COLLATE NOCASE").arg(field, table));
}

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT
private slots:
    void operatorsNewChangeDelete()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        quevset3::UtentiBox box(f.program);
        box.Open();
        // Open fills the list with every stored operator.
        QCOMPARE(box.list().rowCount(), names(f, "Utenti", "nominativo").size());
        QCOMPARE(box.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nominativo"));
        QCOMPARE(box.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Percorso Foto"));

        // New: an empty dialog in mode "nuovo"; the name with a quote and brackets stored as typed.
        QStringList seen;
        // The responder must be queued before the click, because the dialog is modal and is
        // answered while the click is running.
        f.dialogs.modalResponders.push_back(typeAndConfirm(QStringLiteral("L'Ufficio [Tributi] *"), QStringLiteral("/foto/x.jpg"), &seen));
        // ctButton2(3) opens a new entry, ctButton2(1) a change and ctButton2(2) a delete;
        // ctButton2(0) closes an entry dialog.
        click(&box, QStringLiteral("ctButton2(3)"));
        // A new entry opens in mode "nuovo" with both boxes empty.
        QCOMPARE(seen, (QStringList{QStringLiteral("GestioneUtenti"), QStringLiteral("nuovo"), QString(), QString()}));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT percorsofoto FROM Utenti WHERE nominativo = ?"),
                       {QStringLiteral("L'Ufficio [Tributi] *")}),
                 QStringLiteral("/foto/x.jpg"));
        // After saving, the new row becomes the current one.
        QCOMPARE(box.list().currentName(), QStringLiteral("L'Ufficio [Tributi] *"));

        // Change: the dialog shows the current row in mode "modifica"; the row keeps its ID.
        const QString id = value(f.database(), QStringLiteral("SELECT ID FROM Utenti WHERE nominativo = ?"),
                                 {QStringLiteral("L'Ufficio [Tributi] *")});
        // Cleared so that it holds only what the change dialog showed.
        seen.clear();
        // The new name differs from the stored one only in case, and the photo path is emptied;
        // the test expects this to count as a change to the same row, not as a duplicate.
        f.dialogs.modalResponders.push_back(typeAndConfirm(QStringLiteral("L'UFFICIO [tributi] *"), QString(), &seen));
        click(&box, QStringLiteral("ctButton2(1)"));
        QCOMPARE(seen, (QStringList{QStringLiteral("GestioneUtenti"), QStringLiteral("modifica"),
                                    QStringLiteral("L'Ufficio [Tributi] *"), QStringLiteral("/foto/x.jpg")}));
        // Both fields joined in one value: nothing after the '|' shows the photo path was stored
        // empty.
        QCOMPARE(value(f.database(), QStringLiteral("SELECT nominativo || '|' || percorsofoto FROM Utenti WHERE ID = ?"), {id}),
                 QStringLiteral("L'UFFICIO [tributi] *|"));

        // A duplicate keeps the dialog open with the message; closing it stores nothing.
        const QStringList before = names(f, "Utenti", "nominativo");
        // The responder confirms a name the test expects to be refused as a duplicate. It checks
        // that the dialog is still open, then closes it with ctButton2(0).
        f.dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dialog = static_cast<quevset3::ListEntryDialog*>(d);
            dialog->nameBox()->setText(QStringLiteral("marco rossi"));
            click(dialog, QStringLiteral("CBT(1)"));
            QVERIFY(dialog->isVisible());
            click(dialog, QStringLiteral("ctButton2(0)"));
        });
        click(&box, QStringLiteral("ctButton2(3)"));
        // Exactly one duplicate message, and the stored names are unchanged.
        QCOMPARE(msgFormsWith(f.dialogs, kDuplicateMessage), 1);
        QCOMPARE(names(f, "Utenti", "nominativo"), before);

        // Empty name: the message, nothing stored.
        f.dialogs.modalResponders.push_back(typeAndConfirm(QString(), QStringLiteral("/foto/y.jpg")));
        click(&box, QStringLiteral("ctButton2(3)"));
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Inserire i dati prima di salvare !")), 1);
        QCOMPARE(names(f, "Utenti", "nominativo"), before);

        // Delete the current row after "&Conferma".
        box.list().selectName(QStringLiteral("L'UFFICIO [tributi] *"));
        // answerMessage answers the delete confirmation that appears before anything is removed.
        f.dialogs.modalResponders.push_back(answerMessage());
        click(&box, QStringLiteral("ctButton2(2)"));
        QCOMPARE(msgFormsWith(f.dialogs, kDeletedMessage), 1);
        // Looked up by the ID read earlier, so the deleted row is the one that was created and
        // then renamed.
        QCOMPARE(value(f.database(), QStringLiteral("SELECT count(*) FROM Utenti WHERE ID = ?"), {id}), QStringLiteral("0"));
        QCOMPARE(names(f, "Utenti", "nominativo").size(), before.size() - 1);

        box.show();
        shot(&box, QStringLiteral("UtentiBox"));
    }

    void operatorsOnEmptyList()
    {
        // Every operator is removed before the panel opens.
        ShippedFolderFixture f(settings::kGeneration3);
        run(f.database(), QStringLiteral("DELETE FROM Utenti"));
        quevset3::UtentiBox box(f.program);
        box.Open();
        click(&box, QStringLiteral("ctButton2(1)"));
        click(&box, QStringLiteral("ctButton2(2)"));
        // With no rows, change and delete open no dialog and no message.
        QVERIFY(f.dialogs.shown.empty());
        f.dialogs.modalResponders.push_back(typeAndConfirm(QStringLiteral("Primo"), QString()));
        click(&box, QStringLiteral("ctButton2(3)"));
        // New still works on an empty list and stores the only row.
        QCOMPARE(names(f, "Utenti", "nominativo"), QStringList{QStringLiteral("Primo")});
    }

    // The photo of the chosen row; a missing or unreadable file clears it without a message; closing
    // the dialog clears it even when nothing was saved.
    void operatorPhoto()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        run(f.database(), QStringLiteral("DELETE FROM Utenti"));
        // A name with a space and single quotes, holding a real JPEG picture.
        const QString good = f.path(QStringLiteral("foto 'uno'.jpg"));
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(good, "JPG"));
        const QString broken = f.path(QStringLiteral("rotta.jpg"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Has a picture's extension but holds text that no image reader accepts.
            file.write("not a picture");
        }
        // A has a good picture, B a missing file, C an unreadable file and D an empty path.
        run(f.database(), QStringLiteral("INSERT INTO Utenti (nominativo, percorsofoto) VALUES ('A', ?), ('B', ?), ('C', ?), ('D', '')"),
            {good, f.path(QStringLiteral("manca.jpg")), broken});
        quevset3::UtentiBox box(f.program);
        box.Open();
        // Open makes the first row, A, current, so its photo shows at once.
        QVERIFY(box.photoShown());   // first row: A
        box.grid->setCurrentIndex(box.list().model().index(1, 0));
        QCOMPARE(box.list().currentName(), QStringLiteral("B"));
        QVERIFY(!box.photoShown());
        box.grid->setCurrentIndex(box.list().model().index(0, 0));
        QVERIFY(box.photoShown());
        box.grid->setCurrentIndex(box.list().model().index(2, 0));
        QVERIFY(!box.photoShown());
        box.grid->setCurrentIndex(box.list().model().index(3, 0));
        QVERIFY(!box.photoShown());
        box.grid->setCurrentIndex(box.list().model().index(0, 0));
        QVERIFY(box.photoShown());
        // Neither the missing nor the unreadable photo produced a message.
        QCOMPARE(msgForms(f.dialogs), 0);
        // The change dialog is closed with ctButton2(0), and the test expects no photo afterwards.
        f.dialogs.modalResponders.push_back([](QDialog* d) { click(d, QStringLiteral("ctButton2(0)")); });
        click(&box, QStringLiteral("ctButton2(1)"));
        QVERIFY(!box.photoShown());

        // A path stored relative to the program folder, with "\\" between the names, as shipped.
        QVERIFY(QDir(f.dir.path()).mkpath(QStringLiteral("Demo/Operatori")));
        QVERIFY(picture.save(f.path(QStringLiteral("Demo/Operatori/operatore1.jpg")), "JPG"));
        // In the C++ source "\\" is one backslash, so the stored path is relative and uses
        // backslashes; the test expects it to be found under the program folder.
        run(f.database(), QStringLiteral("UPDATE Utenti SET percorsofoto = 'Demo\\Operatori\\operatore1.jpg' WHERE nominativo = 'D'"));
        // Open again so the list reads D's new path.
        box.Open();
        box.grid->setCurrentIndex(box.list().model().index(3, 0));
        QCOMPARE(box.list().currentName(), QStringLiteral("D"));
        QVERIFY(box.photoShown());
    }

    // The photo chooser: the chosen path replaces the box; a cancelled choice keeps it; the clear
    // button empties it. A box getting the focus empties the clipboard and selects its text.
    void photoChooser()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        NamedList list(f.program, kOperatorList);
        quevset3::GestioneUtenti dialog(f.program, list);
        dialog.show();
        dialog.secondBox()->setText(f.path(QStringLiteral("vecchia.jpg")));
        // nullopt stands for a cancelled file choice; the box must keep its old path.
        f.dialogs.fileAnswers.push_back(std::nullopt);
        click(&dialog, QStringLiteral("PB1"));
        QCOMPARE(dialog.secondBox()->text(), f.path(QStringLiteral("vecchia.jpg")));
        QCOMPARE(f.dialogs.shown.back().kind, QStringLiteral("file"));
        // The chooser opens in the program folder with kPhotoFilter.
        QCOMPARE(f.dialogs.shown.back().texts, (QStringList{f.dir.path(), kPhotoFilter}));
        f.dialogs.fileAnswers.push_back(QStringLiteral("/foto/nuova [1].gif"));
        click(&dialog, QStringLiteral("PB1"));
        QCOMPARE(dialog.secondBox()->text(), QStringLiteral("/foto/nuova [1].gif"));
        // PushButton1 empties the photo path box.
        click(&dialog, QStringLiteral("PushButton1"));
        QCOMPARE(dialog.secondBox()->text(), QString());

        dialog.nameBox()->setText(QStringLiteral("Mario"));
        QApplication::clipboard()->setText(QStringLiteral("appunti"));
        // Called directly to stand in for the name box getting the focus; the clipboard holds
        // "appunti" beforehand so that emptying it shows.
        dialog.Frame1->Text1_GotFocus(0);
        QCOMPARE(QApplication::clipboard()->text(), QString());
        QCOMPARE(dialog.nameBox()->selectedText(), QStringLiteral("Mario"));
    }

    // Quevset3's photo path box is several lines high, beside the chooser and the clear button;
    // the name box, and both boxes of the radio dialog, are one line.
    void entryBoxesLook()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        NamedList operators(f.program, kOperatorList);
        quevset3::GestioneUtenti dialog(f.program, operators);
        dialog.show();
        const int line = dialog.nameBox()->height();
        // At least three text lines high.
        QVERIFY(dialog.secondBox()->height() >= 3 * dialog.secondBox()->fontMetrics().height());
        // The path box is aligned with the chooser button PB1 at its top and with the clear button
        // at its bottom.
        QCOMPARE(dialog.secondBox()->geometry().bottom(), dialog.Frame1->PushButton1->geometry().bottom());
        QCOMPARE(dialog.secondBox()->y(), dialog.Frame1->PB1->y());
        // The name box is one line: less than two text lines high.
        QVERIFY(line < 2 * dialog.nameBox()->fontMetrics().height());
        // Any reported layout problem fails the test with its text joined.
        QStringList problems = testsupport::layoutProblems(&dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));

        NamedList radios(f.program, kRadioList);
        quevset3::GestioneRadio radio(f.program, radios);
        radio.show();
        // In the radio dialog both boxes have the same single-line height.
        QCOMPARE(radio.secondBox()->height(), radio.nameBox()->height());
        problems = testsupport::layoutProblems(&radio);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void radioNewChangeDeletePreview()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        quevset3::RadioBox box(f.program);
        box.Open();
        QCOMPARE(box.grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome Radio"));
        // The leading space in the label is expected exactly as written.
        QCOMPARE(box.btnRadio[1]->text(), QStringLiteral(" Modifica"));
        // The shipped row count; the later refusals and the delete are measured against it.
        const int shipped = box.list().rowCount();

        QStringList seen;
        // A station with no address is refused with the path message and adds no row.
        f.dialogs.modalResponders.push_back(typeAndConfirm(QStringLiteral("Radio \"Città\" 100%"), QString(), &seen));
        click(&box, QStringLiteral("btnRadio(3)"));
        QCOMPARE(seen.first(), QStringLiteral("GestioneRadio"));
        QCOMPARE(msgFormsWith(f.dialogs, QStringLiteral("Inserire il percorso prima di salvare !")), 1);
        QCOMPARE(box.list().rowCount(), shipped);

        // Quotes, an ampersand and an accented letter in the address are stored exactly as typed.
        f.dialogs.modalResponders.push_back(typeAndConfirm(QStringLiteral("Radio \"Città\" 100%"), QStringLiteral("http://radio/città?a=1&b='2'")));
        click(&box, QStringLiteral("btnRadio(3)"));
        QCOMPARE(value(f.database(), QStringLiteral("SELECT PercorsoURL FROM Radio WHERE nomeradio = ?"),
                       {QStringLiteral("Radio \"Città\" 100%")}),
                 QStringLiteral("http://radio/città?a=1&b='2'"));

        // The preview opens the current row's address in a fresh window, stopped first.
        f.dialogs.modalResponders.push_back([](QDialog* d) {
            // WB1 is a RecordingBrowserBox here; it records "stop" and then "navigate:" with the
            // current row's address, in that order.
            auto* browser = static_cast<testsupport::RecordingBrowserBox*>(static_cast<AnteprimaRadio*>(d)->WB1);
            QCOMPARE(d->windowTitle(), QStringLiteral("Anteprima Radio selezionata"));
            QCOMPARE(browser->calls, (QStringList{QStringLiteral("stop"), QStringLiteral("navigate:http://radio/città?a=1&b='2'")}));
            shot(d, QStringLiteral("AnteprimaRadio"));
        });
        click(&box, QStringLiteral("btnRadio(4)"));
        // The last modal dialog shown is the preview itself.
        QCOMPARE(modalsShown(f.dialogs).last(), QStringLiteral("AnteprimaRadio"));

        // Changing the station to another one's name in another case is refused.
        f.dialogs.modalResponders.push_back([](QDialog* d) {
            auto* dialog = static_cast<quevset3::ListEntryDialog*>(d);
            // The responder confirms a name the test expects to clash, ignoring case, with another
            // shipped station.
            dialog->nameBox()->setText(QStringLiteral("RAI RADIO 1"));
            click(dialog, QStringLiteral("CBT(1)"));
        });
        click(&box, QStringLiteral("btnRadio(1)"));
        QCOMPARE(msgFormsWith(f.dialogs, kDuplicateMessage), 1);
        // The station being edited still has its own name.
        QCOMPARE(value(f.database(), QStringLiteral("SELECT count(*) FROM Radio WHERE nomeradio = ?"),
                       {QStringLiteral("Radio \"Città\" 100%")}),
                 QStringLiteral("1"));

        f.dialogs.modalResponders.push_back(answerMessage());
        // Deletes the current row, the new station, after the confirmation; the count returns to
        // the shipped one.
        click(&box, QStringLiteral("btnRadio(2)"));
        QCOMPARE(box.list().rowCount(), shipped);
        QCOMPARE(value(f.database(), QStringLiteral("SELECT count(*) FROM Radio WHERE nomeradio = ?"),
                       {QStringLiteral("Radio \"Città\" 100%")}),
                 QStringLiteral("0"));
        box.show();
        shot(&box, QStringLiteral("RadioBox"));
    }

    // Another program replaces QV3.mdb while the panel shows its list (a copy changed and renamed
    // over it, as `cp`, `sqlite3` and `mv` do; its new row sorts first, so the row chosen is no
    // longer at its place): new, change and delete write into the file now on disk, say nothing but
    // what they always say, and the list then shows that file.
    void listsWriteIntoAFileReplacedOnDisk_data()
    {
        QTest::addColumn<bool>("operators");
        QTest::addColumn<QString>("change");
        // Six rows: each panel paired with new, change and delete.
        for (bool operators : {true, false})
            for (const char* change : {"new", "change", "delete"})
                QTest::addRow("%s, %s", operators ? "UtentiBox" : "RadioBox", change) << operators << change;
    }
    void listsWriteIntoAFileReplacedOnDisk()
    {
        QFETCH(bool, operators);
        QFETCH(QString, change);
        ShippedFolderFixture f(settings::kGeneration3);
        const settings::NamedTable& table = operators ? settings::kOperatorTable : settings::kRadioTable;
        const QString button = operators ? QStringLiteral("ctButton2(%1)") : QStringLiteral("btnRadio(%1)");
        std::unique_ptr<quevset3::ListPanel> box;
        if (operators)
            box = std::make_unique<quevset3::UtentiBox>(f.program);
        else
            box = std::make_unique<quevset3::RadioBox>(f.program);
        box->show();
        box->Open();
        // A real mouse click on the second row, so the panel's own selection handling picks the
        // chosen name.
        QTest::mouseClick(box->grid->viewport(), Qt::LeftButton, {},
                          box->grid->visualRect(box->grid->model()->index(1, 0)).center());
        const QString chosen = box->list().currentName();
        QCOMPARE(chosen, testsupport::storedNames(f.database(), table).at(1));

        // The file is replaced by one holding an extra row that sorts first; replaced lists its
        // names, with that row at the front.
        const QStringList replaced = testsupport::replaceAddingFirstRow(f.database(), table);
        QCOMPARE(replaced.first(), QLatin1String(testsupport::kOtherProgramsName));

        if (change == QLatin1String("delete")) {
            f.dialogs.modalResponders.push_back(answerMessage());
            click(box.get(), button.arg(2));
            // Exactly the confirmation and the "deleted" message, and no message about the file
            // having changed.
            QCOMPARE(messageLines(f.dialogs), (QList<QStringList>{{QStringLiteral("Cancello voce selezionata ?")},
                                                                  {QStringLiteral("Voce cancellata !")}}));
        } else {
            QStringList seen;
            f.dialogs.modalResponders.push_back(
                typeAndConfirm(QStringLiteral("Zeno Nuovo"), QStringLiteral("http://zeno/"), &seen));
            click(box.get(), button.arg(change == QLatin1String("new") ? 3 : 1));
            // Index 2 is the name box as the dialog opened: empty for new, and the chosen name for
            // change even though that row is no longer at the same place.
            QCOMPARE(seen.value(2), change == QLatin1String("new") ? QString() : chosen);
            // The replaced file causes no message at all.
            QCOMPARE(messageLines(f.dialogs), QList<QStringList>{});
            QCOMPARE(testsupport::storedSecond(f.database(), table, QStringLiteral("Zeno Nuovo")),
                     QStringLiteral("http://zeno/"));
        }
        // The other program's row is kept, and the list shows the file as it now is.
        const QString wrong = testsupport::wrongAfterChange(f.database(), table, *box->grid->model(), replaced, change, chosen,
                                                            QStringLiteral("Zeno Nuovo"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A file or a folder that is truly read-only is said so: "&Conferma" of a new operator on a
    // file made read-only, or in a folder made read-only, while the panel was open.
    void readOnlyFileOrFolderIsSaid_data() { testsupport::ReadOnlyDatabase::addRows(); }
    void readOnlyFileOrFolderIsSaid()
    {
        // folder chooses between a read-only folder and a read-only file.
        QFETCH(bool, folder);
        ShippedFolderFixture f(settings::kGeneration3);
        quevset3::UtentiBox box(f.program);
        box.Open();
        // The raw bytes, to prove afterwards that not even a partial write reached the file.
        const QByteArray before = testsupport::bytesOf(f.database());
        const int rows = box.list().rowCount();
        {
            // Read-only only inside this block; it is undone when readOnly goes out of scope.
            const testsupport::ReadOnlyDatabase readOnly(f.database(), folder);
            // The refused entry stays open for another try: closed here with "C&hiudi".
            f.dialogs.modalResponders.push_back([](QDialog* d) {
                typeAndConfirm(QStringLiteral("Zeno Nuovo"), QString())(d);
                click(d, QStringLiteral("ctButton2(0)"));
            });
            click(&box, QStringLiteral("ctButton2(3)"));
        }
        // Exactly one two-line message naming the read-only file, and no other message.
        QCOMPARE(messageLines(f.dialogs), (QList<QStringList>{{QStringLiteral("Archivio QV3.mdb di sola lettura !"),
                                                               QStringLiteral("Impostazione non salvata.")}}));
        QCOMPARE(box.list().rowCount(), rows);
        QVERIFY(testsupport::bytesOf(f.database()) == before);
    }

    void radioOnEmptyList()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        run(f.database(), QStringLiteral("DELETE FROM Radio"));
        quevset3::RadioBox box(f.program);
        box.Open();
        click(&box, QStringLiteral("btnRadio(1)"));
        click(&box, QStringLiteral("btnRadio(2)"));
        // btnRadio(4) is the preview; with no rows it opens nothing, just as change and delete do.
        click(&box, QStringLiteral("btnRadio(4)"));
        QVERIFY(f.dialogs.shown.empty());
    }

    // The start window's commands show these panels filled from the database, and its weather
    // command opens the weather window and leaves no title behind.
    void startWindowCommands()
    {
        ShippedFolderFixture f(settings::kGeneration3);
        // These two values are what the music and scrolling text panels must show.
        run(f.database(), QStringLiteral("UPDATE Configurazione SET cartellamp3 = '/srv/mp3', StringaScorrevole = 'Avanti!'"));
        quevset3::SplasModule w(f.program);
        QVERIFY(w.Form_Load());
        w.show();
        // Both list panels are built (and filled) only when first shown, so neither exists after
        // Form_Load.
        QVERIFY(!w.UtentiBox && !w.RadioBox);   // built (and filled) when first shown
        // PB1(2) shows the operator panel and sets the Comando title.
        click(&w, QStringLiteral("PB1(2)"));
        auto* operators = qobject_cast<quevset3::UtentiBox*>(w.UtentiBox);
        QVERIFY(operators && operators->isVisible());
        QCOMPARE(w.Comando->text(), QStringLiteral("Gestione Utenti"));
        QCOMPARE(operators->list().rowCount(), names(f, "Utenti", "nominativo").size());
        shot(&w, QStringLiteral("SplasModule-UtentiBox"));
        click(&w, QStringLiteral("PB1(6)"));
        auto* radios = qobject_cast<quevset3::RadioBox*>(w.RadioBox);
        // Showing the radio panel hides the operator panel.
        QVERIFY(radios && radios->isVisible() && !operators->isVisible());
        QCOMPARE(radios->list().rowCount(), names(f, "Radio", "nomeradio").size());
        shot(&w, QStringLiteral("SplasModule-RadioBox"));
        click(&w, QStringLiteral("PB1(5)"));
        // BoxImpostazioni is indexed by SplasModule's panel constants.
        auto* music = qobject_cast<quevset3::MusicFolderBox*>(w.BoxImpostazioni[quevset3::SplasModule::MusicPanel]);
        QVERIFY(music && music->isVisible());
        QCOMPARE(music->FE1->text(), QStringLiteral("/srv/mp3"));
        shot(&w, QStringLiteral("SplasModule-BoxImpostazioni5"));
        // Called directly; the scrolling text panel then shows the stored text.
        w.Command0_Click();
        auto* scrolling = qobject_cast<quevset3::ScrollingTextBox*>(w.BoxImpostazioni[quevset3::SplasModule::ScrollingTextPanel]);
        QVERIFY(scrolling && scrolling->isVisible());
        QCOMPARE(scrolling->Testo->toPlainText(), QStringLiteral("Avanti!"));
        shot(&w, QStringLiteral("SplasModule-BoxImpostazioni6"));
        click(&w, QStringLiteral("PB1(8)"));
        auto* tg = qobject_cast<quevset3::TgPageBox*>(w.BoxImpostazioni[quevset3::SplasModule::TgPanel]);
        QVERIFY(tg && tg->isVisible());
        // "Rai News 24" is what the shipped database holds for the TG page.
        QCOMPARE(tg->FE1_0->text(), QStringLiteral("Rai News 24"));
        QCOMPARE(w.Comando->text(), QStringLiteral("Inpostazione TG online"));
        shot(&w, QStringLiteral("SplasModule-BoxImpostazioni7"));
        // The start window and every panel shown so far show their texts as plain text.
        QCOMPARE(testsupport::labelsGuessingTheirFormat(&w), QStringList());

        QString titleWhileOpen;
        // Records the title while the weather dialog is open, enters code 12003 and presses CBT(2)
        // and then CBT(0); the test expects the code to be stored.
        f.dialogs.modalResponders.push_back([&](QDialog* d) {
            titleWhileOpen = w.Comando->text();
            auto* weather = qobject_cast<settings_common::Form3*>(d);
            QVERIFY(weather);
            weather->FE1->setText(QStringLiteral("12003"));
            click(d, QStringLiteral("CBT(2)"));
            click(d, QStringLiteral("CBT(0)"));
        });
        w.Command1_Click();
        QCOMPARE(titleWhileOpen, QStringLiteral("Impostazione Meteo"));
        // After the weather dialog the title is empty and the TG panel is hidden.
        QCOMPARE(w.Comando->text(), QString());
        QVERIFY(!tg->isVisible());
        QCOMPARE(value(f.database(), QStringLiteral("SELECT MeteoCode FROM Configurazione")), QStringLiteral("12003"));
        QVERIFY(modalsShown(f.dialogs).contains(QStringLiteral("Form3")));
    }

    void previewStopsWhenClosed()
    {
        // A generation 2 folder: the preview is settings_common's own dialog, not quevset3's.
        ShippedFolderFixture f(settings::kGeneration2);
        AnteprimaRadio preview(f.program);
        auto* browser = static_cast<testsupport::RecordingBrowserBox*>(preview.WB1);
        preview.show();
        // Navigates directly, so the "stop" checked below can only come from closing.
        browser->navigate(QStringLiteral("http://x"));
        preview.close();
        // Closing the preview ends with a "stop" call.
        QCOMPARE(browser->calls.last(), QStringLiteral("stop"));
    }
};

QUEVORA_TEST(PanelsTest)

#include "PanelsTest.moc"
