// The message window shows every message whole: a line that carries a long path or a database's
// reason fits the label it is drawn in, the reason's words all there, in both looks.
#include "support/Files.h"
#include "support/Messages.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteFile.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "platform/ui/Fonts.h"
#include "settings_data/Generation.h"
#include "shared_windows/MsgForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <map>

namespace {

const QChar kEllipsis(0x2026);

// A folder whose path is at least `length` characters: a temporary folder with nested folders.
QString longFolder(const QTemporaryDir& dir, int length)
{
    QString path = dir.path();
    for (int k = 0; path.size() < length; ++k)
        path += QStringLiteral("/Archivi sede centrale %1").arg(k);
    QDir().mkpath(path);
    return path;
}

// What the database layer says of a file in each trouble, made by the trouble itself.
struct Reasons {
    QString folder;                     // over 200 characters
    QString database;                   // folder + "/QV2.mdb"
    std::map<QString, QString> text;    // trouble -> the layer's description
};

QString failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const dao::Error& e) {
        return e.description();
    }
    return QStringLiteral("<no error>");
}

void makeDatabase(const QString& path)
{
    QFile::remove(path);
    testsupport::SqliteFile db(path, testsupport::SqliteFile::Open::Fresh);
    db.run(QStringLiteral("CREATE TABLE Utenti(ID INTEGER PRIMARY KEY, nominativo TEXT(50))"));
    db.run(QStringLiteral("CREATE TABLE Radio(nomeradio TEXT(100))"));
    for (int i = 0; i < 200; ++i)
        db.run(QStringLiteral("INSERT INTO Utenti(nominativo) VALUES (?)"),
               {QStringLiteral("Operatore %1 ").arg(i).repeated(3)});
}

Reasons makeReasons(const QTemporaryDir& dir)
{
    Reasons r;
    r.folder = longFolder(dir, 200);
    r.database = r.folder + QStringLiteral("/QV2.mdb");
    const QString& path = r.database;

    makeDatabase(path);
    {   // another program holds the file past the busy wait
        testsupport::SqliteFile other(path);
        other.run(QStringLiteral("BEGIN EXCLUSIVE"));
        r.text["held"] = failure([&] { dao::Database::open(path); });
        other.run(QStringLiteral("ROLLBACK"));
    }
    r.text["missing table"] = failure([&] { dao::Database::open(path)->openRecordset(QStringLiteral("Configurazione")); });
    r.text["missing field"] = failure([&] {
        dao::Database::open(path)->openRecordset(QStringLiteral("SELECT NumerazioneSingola FROM Utenti"));
    });
    {
        testsupport::ReadOnlyFile readOnly(path);
        r.text["read-only"] = failure([&] { dao::Database::open(path); });
    }
    testsupport::overwritePages(path, testsupport::rootPage(path, QStringLiteral("Utenti")), 1);
    r.text["damaged table"] = failure([&] { dao::Database::open(path)->openRecordset(QStringLiteral("Utenti")); });
    testsupport::overwritePages(path, 1, 1);
    r.text["damaged"] = failure([&] { dao::Database::open(path); });
    testsupport::put(path, QByteArray("Non è un database.\r\n").repeated(100));
    r.text["not a database"] = failure([&] { dao::Database::open(path); });
    QFile::remove(path);
    r.text["not found"] = failure([&] { dao::Database::open(path); });
    QDir().mkpath(path);
    r.text["a folder"] = failure([&] { dao::Database::open(path); });
    QDir(path).removeRecursively();
    return r;
}

// The labels a shown message window draws its lines in, with their texts.
struct Shown {
    QList<const QLabel*> labels;
};

// The text fits the label as drawn: one line within the width, or wrapped lines within the box.
bool fitsLabel(const QLabel* label, const QString& text, QString* why)
{
    const QFontMetrics fm(label->font());
    const QRect box = label->contentsRect();
    if (!label->wordWrap()) {
        *why = QStringLiteral("%1 px wide in %2").arg(fm.horizontalAdvance(text)).arg(box.width());
        return fm.horizontalAdvance(text) <= box.width();
    }
    const QRect need = fm.boundingRect(QRect(0, 0, box.width(), INT_MAX / 4), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    *why = QStringLiteral("%1 x %2 px in %3 x %4").arg(need.width()).arg(need.height()).arg(box.width()).arg(box.height());
    return need.width() <= box.width() && need.height() <= box.height();
}

// `shown` reads as `said` with each of its occurrences of `path` kept whole or shortened in its
// middle (its start, an ellipsis, its end; with `nameWhole` the end holds the file's whole name):
// every other character is there.
bool readsAs(const QString& shown, const QString& said, const QString& path, bool nameWhole, QString* why)
{
    QString pattern = QStringLiteral("^");
    const QStringList pieces = said.split(path);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            pattern += QStringLiteral("(.*?)");
        pattern += QRegularExpression::escape(pieces[i]);
    }
    pattern += QStringLiteral("$");
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(shown);
    if (!m.hasMatch()) {
        *why = QStringLiteral("shown \"%1\" for \"%2\"").arg(shown, said);
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    for (int k = 1; k <= m.lastCapturedIndex(); ++k) {
        const QString p = m.captured(k);
        if (p == path)
            continue;
        const qsizetype at = p.indexOf(kEllipsis);
        // Where no label is free the path may give way to its ellipsis alone, never a word.
        const bool middle = (at > 0 || (!nameWhole && at == 0)) && p.count(kEllipsis) == 1 && path.startsWith(p.left(at))
            && path.endsWith(p.mid(at + 1)) && (!nameWhole || p.endsWith(name));
        if (!middle) {
            *why = QStringLiteral("the path shown as \"%1\"").arg(p);
            return false;
        }
    }
    return true;
}

} // namespace

class MessageLinesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Reasons reasons_;

private slots:
    void initTestCase()
    {
        ui::registerDesignFonts();
        QVERIFY(dir_.isValid());
        reasons_ = makeReasons(dir_);
        QVERIFY(reasons_.folder.size() >= 200);
        // Each trouble said as the layer says it, with the path where the layer puts one.
        const std::map<QString, QString> expect = {
            {"held", "il file è bloccato da un altro programma."},
            {"damaged", "formato di database non riconosciuto."},
            {"not a database", "formato di database non riconosciuto."},
            {"read-only", "il file non può essere aperto in lettura e scrittura."},
            {"not found", "Impossibile trovare il file '" + reasons_.database + "'."},
            {"a folder", "è una cartella, non un file di database."},
            {"missing table", "Verificare che esista e che il nome sia stato digitato correttamente."},
            {"missing field", "Impossibile trovare il campo 'NumerazioneSingola'."},
            {"damaged table", "Il database 'QV2.mdb' è danneggiato (tabella 'Utenti')."},
        };
        for (const auto& [trouble, end] : expect)
            QVERIFY2(reasons_.text[trouble].endsWith(end), qPrintable(trouble + ": " + reasons_.text[trouble]));
    }

    // Every message with a long path or a database's reason, on the first and on the last line of
    // the window's lines (the last that leaves a line free for a text longer than any one line),
    // in both looks: every label's text fits its box, and the message reads whole, the path at
    // most shortened in its middle.
    void everyMessageFitsItsLines_data()
    {
        QTest::addColumn<int>("look");           // settings generation: 2 or 3
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("nameWhole");     // a shortened path keeps the file's name
        const QString heading = QStringLiteral("Archivio impostazioni non leggibile !");
        for (const int look : {2, 3}) {
            const int count = look == 2 ? 5 : 2;
            // Only a one-line label with no label free after it may have to cut into the file's name.
            auto add = [&](const QString& what, const QStringList& lines) {
                const bool nameWhole = look == 3 || lines.size() < count;
                QTest::addRow("gen %d, %s", look, qPrintable(what)) << look << lines << nameWhole;
            };
            add(QStringLiteral("the path alone, first line"), {reasons_.folder});
            add(QStringLiteral("the path alone, last line"), QStringList(count - 1, heading) << reasons_.database);
            for (const auto& [trouble, text] : reasons_.text) {
                add(trouble + QStringLiteral(", first line"), {text});
                // On the last line: a text that cannot fit one line even without its path needs the
                // line after it.
                const bool runsOn = !text.contains(reasons_.folder);
                const int before = count - 1 - (runsOn && look == 2 ? 1 : 0);
                add(trouble + QStringLiteral(", last line"), QStringList(before, heading) << text);
            }
            // As the programs say it: the console's start-up and the desk's.
            add(QStringLiteral("console's start-up, held"),
                QStringList{heading, reasons_.database, reasons_.text.at("held"),
                            QStringLiteral("Conferma per riprovare, Chiudi per uscire.")}.mid(0, count));
            add(QStringLiteral("desk's start-up, damaged"),
                QStringList{QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !"),
                            reasons_.text.at("damaged"), QStringLiteral("Verrà usata la numerazione standard.")}.mid(0, count));
        }
    }
    void everyMessageFitsItsLines()
    {
        QFETCH(int, look);
        QFETCH(QStringList, lines);
        QFETCH(bool, nameWhole);
        const settings::Generation& generation = look == 2 ? settings::kGeneration2 : settings::kGeneration3;
        testsupport::ScriptedDialogs dialogs;
        bool seen = false;
        dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* form = qobject_cast<MsgForm*>(d);
            QVERIFY(form);
            QStringList shown;
            for (const QLabel* label : form->Label2) {
                if (!label || !label->isVisible())
                    continue;
                QString why;
                QVERIFY2(fitsLabel(label, label->text(), &why),
                         qPrintable(QStringLiteral("%1 \"%2\": %3").arg(label->objectName(), label->text(), why)));
                shown << label->text();
            }
            // Nothing of the message is lost, nor the lines' order: lines carried on into the next
            // label read on, joined by the blank they were parted at.
            QString why;
            QVERIFY2(readsAs(shown.join(u' '), lines.join(u' '), reasons_.database, nameWhole, &why)
                         || readsAs(shown.join(u' '), lines.join(u' '), reasons_.folder, nameWhole, &why),
                     qPrintable(why));
            QVERIFY(shown.size() <= (look == 2 ? 5 : 2));
            seen = true;
            form->reject();
        });
        showMsgForm(dialogs, lines, false, nullptr, generation,
                    look == 2 ? MsgFormOwner::Office : MsgFormOwner::Settings);
        QVERIFY(seen);
    }

    // A message that already fits is shown as it is given, line for line, with no tooltip; a line
    // that had to be shortened keeps the whole message under the pointer.
    void shortMessagesStayAsGiven_data()
    {
        QTest::addColumn<int>("look");
        QTest::newRow("gen 2") << 2;
        QTest::newRow("gen 3") << 3;
    }
    void shortMessagesStayAsGiven()
    {
        QFETCH(int, look);
        const settings::Generation& generation = look == 2 ? settings::kGeneration2 : settings::kGeneration3;
        const QStringList lines{QStringLiteral("Percorso impostato correttamente !"),
                                QStringLiteral("Riavviare modulo Client Quevora 2 !")};
        testsupport::ScriptedDialogs dialogs;
        showMsgForm(dialogs, lines, false, nullptr, generation);
        QCOMPARE(testsupport::messageLines(dialogs).value(0), lines);

        const QStringList longLines{QStringLiteral("Impossibile scrivere il file:"), reasons_.database};
        dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* form = qobject_cast<MsgForm*>(d);
            QVERIFY(form);
            QCOMPARE(form->Label2[0]->toolTip(), QString());
            QVERIFY(form->Label2[1]->text() != reasons_.database);
            QCOMPARE(form->Label2[1]->toolTip(), longLines.join(u'\n'));
            form->reject();
        });
        showMsgForm(dialogs, longLines, false, nullptr, generation);
    }
};

QUEVORA_TEST(MessageLinesTest)

#include "MessageLinesTest.moc"
