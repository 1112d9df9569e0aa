// The message window shows every message whole: a line that carries a long path or a database's
// reason fits the label it is drawn in, the file's name and the reason's words all there, in both
// looks, for any folder a site may keep its programs in.
#include "support/GivenTexts.h"
#include "support/Messages.h"
#include "support/PathMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "platform/dao/Dao.h"
#include "platform/ui/Fonts.h"
#include "settings_common/SettingsStore.h"
#include "settings_data/Generation.h"
#include "shared_windows/MsgForm.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <climits>

using testsupport::DatabaseTrouble;
using testsupport::SiteFolder;

namespace {

const QChar kEllipsis(0x2026);

// How whole a message must read on the window.
enum class Whole {
    // Every word; a path at most shortened in its middle: its start, an ellipsis, its end with the
    // whole name of its file (or last folder).
    PathMiddle,
    // As PathMiddle, where the lines leave a label free for the path alone: the path is whole when it
    // fits a label with the marks that cling to it; else it is shortened only as much as a label of
    // its own needs, never more to save a line.
    PathOwnLabel,
    // No label is free for a line that carries a path: besides, the words before the path may give
    // way, from their end on, up to the name; the name and the words after it stay whole.
    NameAndReason,
    // A folder whose last name alone is wider than a label: only the end of that name is left.
    PathEnd,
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

// Where the name of a path's file (or last folder) begins: at the separator before it (0 when the
// path has none).
qsizetype nameAt(const QString& path)
{
    return std::max<qsizetype>(0, testsupport::nameStart(path));
}

// How the shown text reads as the message: each occurrence of the path as shown, and, where the
// words before the path gave way, the stretch of the message left out (from `from` to `to`, the
// ellipsis at `at` in the shown text).
struct Reading {
    QStringList paths;
    qsizetype from = -1;
    qsizetype to = -1;
    qsizetype at = -1;
};

// `shown` (the labels' texts joined by blanks) reads as the lines (joined by blanks), each
// occurrence of `path` whole or shortened as `whole` allows: every other character is there.
bool readsAs(const QString& shown, const QStringList& lines, const QString& path, Whole whole, QString* why,
             Reading* reading = nullptr)
{
    Reading ignored;
    Reading& r = reading ? *reading : ignored;
    const QString said = lines.join(u' ');
    *why = QStringLiteral("shown \"%1\" for \"%2\"").arg(shown, said);
    if (path.isEmpty())
        return shown == said;
    QString pattern = QStringLiteral("^");
    const QStringList pieces = said.split(path);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            pattern += QStringLiteral("(.*?)");
        pattern += QRegularExpression::escape(pieces[i]);
    }
    pattern += QStringLiteral("$");
    const QString name = path.mid(nameAt(path));
    if (const QRegularExpressionMatch m = QRegularExpression(pattern).match(shown); m.hasMatch()) {
        bool middle = true;
        for (int k = 1; k <= m.lastCapturedIndex() && middle; ++k) {
            const QString p = m.captured(k);
            const qsizetype at = p.indexOf(kEllipsis);
            const bool inMiddle = whole == Whole::PathMiddle || whole == Whole::PathOwnLabel;
            middle = p == path
                || (p.count(kEllipsis) == 1 && path.startsWith(p.left(at)) && path.endsWith(p.mid(at + 1))
                    && (at > 0 || !inMiddle) && (p.endsWith(name) || whole == Whole::PathEnd));
            r.paths << p;
        }
        if (middle)
            return true;
        r.paths.clear();
    }
    if (whole == Whole::PathMiddle || whole == Whole::PathOwnLabel)
        return false;
    // One stretch left out, from the words before the path (in the path's own line) up to the
    // name: "Impossibile aprir…/QV2.mdb': il file ..."; with PathEnd up into the name.
    const qsizetype pathAt = said.lastIndexOf(path);
    qsizetype lineStart = 0;   // where the path's line begins
    for (const QString& line : lines) {
        if (lineStart + line.size() >= pathAt + path.size())
            break;
        lineStart += line.size() + 1;
    }
    const qsizetype nameStart = pathAt + nameAt(path);
    for (qsizetype e = shown.indexOf(kEllipsis); e >= 0; e = shown.indexOf(kEllipsis, e + 1)) {
        const QString before = shown.left(e), after = shown.mid(e + 1);
        const qsizetype a = before.size(), b = said.size() - after.size();
        if (said.startsWith(before) && said.endsWith(after) && lineStart <= a && a <= b
            && (b <= nameStart || (whole == Whole::PathEnd && b <= pathAt + path.size()))) {
            r.from = a;
            r.to = b;
            r.at = e;
            return true;
        }
    }
    return false;
}

// The widest advance of a character of `text`.
int widestCharacter(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QChar c : text)
        widest = std::max(widest, fm.horizontalAdvance(c));
    return widest;
}

// Every label of the window that shows a line: none wider than its box, each drawn as the text it
// holds (no tag or entity of a folder's name read as markup), together reading as the message, the
// file's name and the reason whole; a label whose text is not one of the lines given keeps the
// whole message in its tool tip, shown as written.
void checkShown(MsgForm* form, const QStringList& lines, const QString& path, Whole whole, const QString& name,
                const QString& reason, int most)
{
    QStringList shown;
    std::vector<const QLabel*> labels;
    for (const QLabel* label : form->Label2) {
        if (!label || !label->isVisible())
            continue;
        QString why;
        QVERIFY2(fitsLabel(label, label->text(), &why),
                 qPrintable(QStringLiteral("%1 \"%2\": %3").arg(label->objectName(), label->text(), why)));
        const QStringList drawn = testsupport::notShownAsWritten(label);
        QVERIFY2(drawn.isEmpty(), qPrintable(label->objectName() + QStringLiteral(": ") + drawn.join(QStringLiteral("; "))));
        if (!lines.contains(label->text()))
            QCOMPARE(testsupport::toolTipShown(label), lines.join(u'\n'));
        shown << label->text();
        labels.push_back(label);
    }
    QVERIFY2(shown.size() >= lines.size() && shown.size() <= most, qPrintable(shown.join(u'|')));
    const QString together = shown.join(u' ');
    QString why;
    Reading reading;
    QVERIFY2(readsAs(together, lines, path, whole, &why, &reading), qPrintable(why));
    const QString said = lines.join(u' ');
    if (whole == Whole::PathOwnLabel && !path.isEmpty()) {
        // The path with the marks that cling to it ("'/a/QV2.mdb':") never parts between labels.
        const qsizetype pathAt = said.indexOf(path);
        const qsizetype wordFrom = said.lastIndexOf(u' ', pathAt) + 1;
        qsizetype wordTo = said.indexOf(u' ', pathAt + path.size());
        if (wordTo < 0)
            wordTo = said.size();
        const QString marks = said.mid(wordFrom, pathAt - wordFrom) + said.mid(pathAt + path.size(), wordTo - pathAt - path.size());
        const QFontMetrics fm(labels.front()->font());
        int narrowest = INT_MAX;
        for (const QLabel* label : labels)
            narrowest = std::min(narrowest, label->contentsRect().width());
        QVERIFY(!reading.paths.isEmpty());
        for (const QString& p : std::as_const(reading.paths)) {
            if (fm.horizontalAdvance(marks + path) <= narrowest) {
                QVERIFY2(p == path, qPrintable(QStringLiteral("\"%1\" shortened to \"%2\" though a label free for it "
                                                              "shows it whole").arg(path, p)));
            } else {
                // Shortened as a label of its own needs: within a character or two of its width.
                const int least = narrowest - fm.horizontalAdvance(marks) - 2 * widestCharacter(fm, path);
                QVERIFY2(fm.horizontalAdvance(p) >= least,
                         qPrintable(QStringLiteral("\"%1\" shortened to \"%2\", %3 px, where a label free for it "
                                                   "shows %4 px of it").arg(path, p).arg(fm.horizontalAdvance(p)).arg(least)));
            }
        }
    }
    if (reading.at >= 0 && reading.from < said.indexOf(path)) {
        // The words before the path gave way: from their end, and only as far as they must. One
        // more of their characters before the ellipsis and its label would not hold its text.
        qsizetype start = 0;
        for (size_t i = 0; i < labels.size(); ++i) {
            const qsizetype end = start + shown[qsizetype(i)].size();
            if (reading.at >= start && reading.at < end) {
                const QString text = shown[qsizetype(i)];
                const qsizetype at = reading.at - start;
                const QString more = text.left(at) + said[reading.from] + text.mid(at);
                QVERIFY2(!fitsLabel(labels[i], more, &why),
                         qPrintable(QStringLiteral("\"%1\" leaves out more of the words before the path than it "
                                                   "must: \"%2\" fits").arg(text, more)));
            }
            start = end + 1;
        }
    }
    if (!name.isEmpty())
        QVERIFY2(together.contains(name), qPrintable(QStringLiteral("no \"%1\" in \"%2\"").arg(name, together)));
    QVERIFY2(together.contains(reason), qPrintable(QStringLiteral("no \"%1\" in \"%2\"").arg(reason, together)));
}

// Shows the lines in a fresh window of the look (generation 2 or 3) and checks it as checkShown.
void showAndCheck(int look, const QStringList& lines, const QString& path, Whole whole, const QString& name,
                  const QString& reason)
{
    const settings::Generation& generation = look == 2 ? settings::kGeneration2 : settings::kGeneration3;
    testsupport::ScriptedDialogs dialogs;
    bool seen = false;
    dialogs.modalResponders.push_back([&](QDialog* d) {
        auto* form = qobject_cast<MsgForm*>(d);
        QVERIFY(form);
        seen = true;
        checkShown(form, lines, path, whole, name, reason, generation.messageLines);
        form->reject();
    });
    showMsgForm(dialogs, lines, false, nullptr, generation, look == 2 ? MsgFormOwner::Office : MsgFormOwner::Settings);
    QVERIFY(seen);
}

const QString kHeading = QStringLiteral("Archivio impostazioni non leggibile !");

} // namespace

class MessageLinesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::registerDesignFonts();
        QVERIFY(testsupport::troubleFolder().size() >= 200);
        // Each trouble said as the layer says it, with the path where the layer puts one.
        const QString database = testsupport::troubleFolder() + QStringLiteral("/QV2.mdb");
        for (const DatabaseTrouble& t : testsupport::databaseTroubles()) {
            const QString text = t.error.description();
            QVERIFY2(text.contains(t.reason), qPrintable(t.what + QStringLiteral(": ") + text));
            const bool named = t.what != QLatin1String("missing table") && t.what != QLatin1String("missing field")
                && t.what != QLatin1String("damaged table") && t.what != QLatin1String("read-only");
            QVERIFY2(t.namesPath == named && text.contains(database) == named, qPrintable(t.what + QStringLiteral(": ") + text));
        }
    }

    // Every database reason with the 200-character path of the troubles' own folder, on the first
    // and on the last line of the window's lines, in both looks: every label's text fits its box,
    // and the message reads whole, the path at most shortened in its middle. Where the last line
    // has no label free after it, the words before the path may give way too, never the file's
    // name nor the reason.
    void everyMessageFitsItsLines_data()
    {
        QTest::addColumn<int>("look");           // settings generation: 2 or 3
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("whole");
        QTest::addColumn<QString>("reason");
        const QString folder = testsupport::troubleFolder();
        const QString database = folder + QStringLiteral("/QV2.mdb");
        for (const int look : {2, 3}) {
            const int count = look == 2 ? 5 : 2;
            auto add = [&](const QString& what, const QStringList& lines, const QString& path, Whole whole,
                           const QString& reason) {
                QTest::addRow("gen %d, %s", look, qPrintable(what)) << look << lines << path << int(whole) << reason;
            };
            add(QStringLiteral("the path alone, first line"), {folder}, folder,
                look == 2 ? Whole::PathOwnLabel : Whole::PathMiddle, QString());
            add(QStringLiteral("the path alone, last line"), QStringList(count - 1, kHeading) << database, database,
                Whole::NameAndReason, QString());
            for (const DatabaseTrouble& t : testsupport::databaseTroubles()) {
                const QString text = t.error.description();
                const QString path = t.namesPath ? database : QString();
                add(t.what + QStringLiteral(", first line"), {text}, path,
                    look == 2 ? Whole::PathOwnLabel : Whole::PathMiddle, t.reason);
                // On the last line: a text that cannot fit one line even without its path needs the
                // line after it.
                const int before = count - 1 - (!t.namesPath && look == 2 ? 1 : 0);
                add(t.what + QStringLiteral(", last line"), QStringList(before, kHeading) << text, path,
                    Whole::NameAndReason, t.reason);
            }
        }
    }
    void everyMessageFitsItsLines()
    {
        QFETCH(int, look);
        QFETCH(QStringList, lines);
        QFETCH(QString, path);
        QFETCH(int, whole);
        QFETCH(QString, reason);
        showAndCheck(look, lines, path, Whole(whole), path.isEmpty() ? QString() : QFileInfo(path).fileName(), reason);
    }

    // Every folder a site may keep its programs in, by every reason the database layer gives, in
    // both looks, as the desk, the console and both settings programs compose their messages: no
    // line wider than its label, the file's name and the reason on the lines shown, the message
    // whole but for its path shortened in the middle (and, where no label is free, the words
    // before the path). Folders written the Windows way keep their drive or share; folders whose
    // names hold tags, entities or ampersands are shown as written.
    void everyFolderAndReason_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("whole");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        const QFontMetrics narrowest(ui::designFont(9.75, true));
        for (const SiteFolder& f : testsupport::siteFolders() + testsupport::markupFolders() + testsupport::windowsFolders()) {
            auto add = [&](int look, const QString& how, const QString& trouble, const QStringList& lines,
                           const QString& path, Whole whole, const QString& name, const QString& reason) {
                QTest::addRow("gen %d, %s, %s, %s", look, qPrintable(how), qPrintable(trouble), qPrintable(f.what))
                    << look << lines << path << int(whole) << name << reason;
            };
            const QString database = f.file(QStringLiteral("QV2.mdb"));
            for (const DatabaseTrouble& t : testsupport::databaseTroubles()) {
                const QString text = t.text(f.path);
                const QString path = t.namesPath ? database : QString();
                const QString name = t.namesPath ? QStringLiteral("QV2.mdb") : QString();
                const bool held = t.what == QLatin1String("held");
                // The desk at its start, and the desk's refresh of the operators.
                add(2, QStringLiteral("desk's start"), t.what,
                    {QStringLiteral("Archivio impostazioni QV2.mdb non leggibile !"), text,
                     QStringLiteral("Verrà usata la numerazione standard.")},
                    path, Whole::PathOwnLabel, name, t.reason);
                add(2, QStringLiteral("desk's operators"), t.what,
                    {QStringLiteral("Operatori degli sportelli non leggibili da QV2.mdb !"),
                     QStringLiteral("Archivio QV2.mdb danneggiato o non valido !"), text,
                     QStringLiteral("Gli sportelli mostrano gli ultimi operatori letti.")},
                    path, Whole::PathMiddle, name, t.reason);
                // The console at its start: the database's path on a line of its own.
                add(2, QStringLiteral("console's start"), t.what,
                    {kHeading, database, text,
                     held ? QStringLiteral("Conferma per riprovare, Chiudi per uscire.")
                          : QStringLiteral("Verificare il percorso degli archivi.")},
                    database, Whole::PathMiddle, QStringLiteral("QV2.mdb"), t.reason);
                // Quevset2 reading its settings.
                add(2, QStringLiteral("Quevset2's start"), t.what,
                    settings_common::databaseProblemLines(settings::kGeneration2, t.errorIn(f.path), QStringLiteral("QV2.mdb"),
                                                          QStringLiteral("Configurazione"),
                                                          settings_common::Access::Reading),
                    path, Whole::PathMiddle, name, t.reason);
                add(2, QStringLiteral("alone"), t.what, {text}, path, Whole::PathOwnLabel, name, t.reason);
                if (t.namesPath)
                    add(2, QStringLiteral("last line, none free"), t.what, QStringList(4, kHeading) << text, path,
                        Whole::NameAndReason, name, t.reason);
                // Quevset3, whose two lines wrap: a layout that cannot be loaded, with nothing free.
                const QString text3 = QString(text).replace(QStringLiteral("QV2.mdb"), QStringLiteral("QV3.mdb"));
                const QString path3 = t.namesPath ? f.file(QStringLiteral("QV3.mdb")) : QString();
                const QString name3 = t.namesPath ? QStringLiteral("QV3.mdb") : QString();
                const QString reason3 = QString(t.reason).replace(QStringLiteral("QV2.mdb"), QStringLiteral("QV3.mdb"));
                add(3, QStringLiteral("Quevset3's layout"), t.what, {QStringLiteral("Impossibile caricare il Layout !"), text3},
                    path3, Whole::NameAndReason, name3, reason3);
                add(3, QStringLiteral("alone"), t.what, {text3}, path3, Whole::PathMiddle, name3, reason3);
            }
            // The console's text files: a counter's file it cannot write, the shared file missing
            // from the folder.
            const QString counterFile = f.file(QStringLiteral("NrTTx3.txt"));
            add(2, QStringLiteral("console's counter file"), QStringLiteral("not written"),
                {QStringLiteral("Numero non scritto !"), QStringLiteral("Impossibile scrivere il file:"), counterFile},
                counterFile, Whole::PathMiddle, QStringLiteral("NrTTx3.txt"), QStringLiteral("Impossibile scrivere il file:"));
            // A folder's last name wider than a label cannot be whole: its end is.
            const QString last = f.lastName();
            const bool lastFits = narrowest.horizontalAdvance(last) < 280;
            add(2, QStringLiteral("console's shared file"), QStringLiteral("missing"),
                {QStringLiteral("Numero non scritto !"), QStringLiteral("File Nr4All.txt non presente nella cartella:"), f.path},
                f.path, lastFits ? Whole::PathMiddle : Whole::PathEnd, lastFits ? last : QString(),
                QStringLiteral("File Nr4All.txt non presente nella cartella:"));
            for (const int look : {2, 3})
                add(look, QStringLiteral("the folder, last line"), QStringLiteral("none free"),
                    QStringList(look == 2 ? 4 : 1, kHeading) << f.path, f.path,
                    lastFits ? Whole::NameAndReason : Whole::PathEnd, lastFits ? last : QString(), kHeading);
        }
    }
    void everyFolderAndReason()
    {
        QFETCH(int, look);
        QFETCH(QStringList, lines);
        QFETCH(QString, path);
        QFETCH(int, whole);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        showAndCheck(look, lines, path, Whole(whole), name, reason);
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

        const QString database = testsupport::troubleFolder() + QStringLiteral("/QV2.mdb");
        const QStringList longLines{QStringLiteral("Impossibile scrivere il file:"), database};
        dialogs.modalResponders.push_back([&](QDialog* d) {
            auto* form = qobject_cast<MsgForm*>(d);
            QVERIFY(form);
            QCOMPARE(form->Label2[0]->toolTip(), QString());
            QVERIFY(form->Label2[1]->text() != database);
            QCOMPARE(form->Label2[1]->toolTip(), longLines.join(u'\n'));
            form->reject();
        });
        showMsgForm(dialogs, longLines, false, nullptr, generation);
    }
};

QUEVORA_TEST(MessageLinesTest)

#include "MessageLinesTest.moc"
