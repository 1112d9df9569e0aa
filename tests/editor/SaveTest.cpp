// The save: the rows of the layout table read back with plain SQL and compared field by field with
// what the editor window showed; the fields the save leaves alone; a failure that keeps the old
// rows; a save killed half-way leaves old rows or new rows, never a mix; the window's position.
#define QTEST_QPA_MOUSE_HANDLING
#include "EditorFixture.h"
#include "support/TestMain.h"
#include "support/TimeScale.h"

#include "settings_common/LayoutLoader.h"
#include "settings_data/LayoutMap.h"
#include "tests/support/SqliteFile.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QRandomGenerator>
#include <QTest>
#include <sqlite3.h>

#include <algorithm>

using namespace settings_common;
using testsupport::EditorFixture;
using testsupport::quietGrabWarnings;

namespace {

const QStringList kFields = {"DescCampo", "Top", "Left", "Testo", "NomeFont", "DimFont", "FontBold", "FontItalic",
                             "ColoreSfondo", "ColoreTesto", "Allineamento", "Altezza", "Larghezza", "Visibile",
                             "PercorsoImmagine", "SfondoTestoTrasparente"};

using Table = QList<QVariantList>;

// Every row and field of a table, in stored order, straight from SQLite.
Table readTable(const QString& path, const QString& table)
{
    Table rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(path));
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                               .arg(QStringLiteral("\"") + kFields.join(QStringLiteral("\", \"")) + QStringLiteral("\""), table)
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < kFields.size(); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL: row << QVariant(); break;
            case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
            default: row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)))); break;
            }
        }
        rows << row;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

QStringList messageLines(const testsupport::ScriptedDialogs& d)
{
    QStringList lines;
    if (d.shown.empty() || d.shown.back().windowName != QLatin1String("MsgForm"))
        return lines;
    for (const QString& t : d.shown.back().texts)
        if (!t.isEmpty() && !t.startsWith(QLatin1String("Messaggio x te")) && t != QLatin1String("C&hiudi")
            && t != QLatin1String("&Conferma"))
            lines << t;
    return lines;
}

QVariant yesNo(bool b) { return QVariant(qlonglong(b ? -1 : 0)); }
QVariant number(float f) { return QVariant(double(f)); }
QVariant colour(uint32_t c) { return QVariant(qlonglong(int32_t(c))); }

// The values a row should hold after the save: the element's for every field the save writes,
// the old row's for the others.
QVariantList expectedRow(Form1& f, int row, const QVariantList& old)
{
    QVariantList r = old;
    auto text = [&](const EditorElement* e, bool scrolling) {
        const ElementProps& p = e->props();
        r[1] = number(p.Top); r[2] = number(p.Left);
        if (!scrolling) r[3] = p.Caption;
        r[4] = p.FontName; r[5] = number(p.FontSize); r[6] = yesNo(p.FontBold); r[7] = yesNo(p.FontItalic);
        r[8] = colour(p.BackColor); r[9] = colour(p.ForeColor);
        if (!scrolling) r[10] = qlonglong(p.Alignment);
        r[11] = number(p.Height); r[12] = number(p.Width); r[13] = yesNo(p.Visible);
        r[15] = yesNo(p.BackStyle == 0);
    };
    auto box = [&](const EditorElement* e, bool size) {
        const ElementProps& p = e->props();
        r[1] = number(p.Top); r[2] = number(p.Left);
        if (size) { r[11] = number(p.Height); r[12] = number(p.Width); }
        r[13] = yesNo(p.Visible);
    };
    if (row < 32) text(f.Text1[row], false);
    else if (row < 40) box(f.Command2[row - 32], true);
    else if (row < 44) text(f.Text9[row - 40], false);
    else if (row == 44) box(f.IM1, true);
    else if (row == 45) box(f.wb1, false);
    else if (row == 46) box(f.MP1, true);
    else if (row == 47) r[14] = f.Label2->text();
    else if (row == 48) text(f.Text2, true);
    else if (row == 49) r[8] = colour(f.document().BackColor());
    else if (row < 75) {
        const int n = row - 49;
        box(f.Image1[n], true);
        r[14] = f.document().DecorationPicturePath(n);
        r[6] = yesNo(f.document().DecorationOrderWord(n) == QLatin1String("avanti"));
    } else if (row < 83) text(f.Text1[row - 43], false);
    else if (row < 85) box(f.Command2[row - 75], true);
    else if (row == 85) box(f.WB2, true);
    else if (row == 86) { box(f.LeNews, false); r[13] = yesNo(false); }
    else box(f.YT, true);
    return r;
}

void compareTables(const Table& actual, const Table& expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int row = 0; row < actual.size(); ++row)
        for (int c = 0; c < kFields.size(); ++c) {
            QVariant a = actual[row][c], e = expected[row][c];
            // Singles are stored through single precision: compare as floats.
            if (a.typeId() == QMetaType::Double || e.typeId() == QMetaType::Double) {
                a = QVariant(float(a.toDouble()));
                e = QVariant(float(e.toDouble()));
            }
            QVERIFY2(a == e, qPrintable(QStringLiteral("row %1 %2: %3 instead of %4")
                                            .arg(row).arg(kFields[c], a.toString(), e.toString())));
        }
}

} // namespace

class SaveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { quietGrabWarnings(); }

    // Opened and saved at once: every row goes back exactly as it was read (a Null caption and a
    // Null background colour as Null, an alignment no label takes as stored), the news box hidden.
    void openAndSaveWritesBackWhatWasRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("Layout1") << "Layout1";
        QTest::newRow("LayoutBase") << "LayoutBase";
        QTest::newRow("Layout10") << "Layout10";
    }
    void openAndSaveWritesBackWhatWasRead()
    {
        QFETCH(QString, table);
        EditorFixture fx;
        {
            testsupport::SqliteFile db(fx.database());
            db.run(QStringLiteral("UPDATE %1 SET Testo = NULL WHERE rowid = 6").arg(table));
            db.run(QStringLiteral("UPDATE %1 SET ColoreSfondo = NULL WHERE rowid = 50").arg(table));
            db.run(QStringLiteral("UPDATE %1 SET Visibile = -1 WHERE rowid = 87").arg(table));
            db.run(QStringLiteral("UPDATE %1 SET Allineamento = 2 WHERE rowid = 2").arg(table));
            db.run(QStringLiteral("UPDATE %1 SET Allineamento = 7 WHERE rowid = 3").arg(table));
        }
        const Table before = readTable(fx.database(), table);
        const Table others = readTable(fx.database(), QStringLiteral("Layout2"));
        QVERIFY(fx.open(table));
        QCOMPARE(fx.form->Text1[5]->props().Caption, QString());
        QVERIFY(fx.form->LeNews->props().Visible);
        QTest::mouseClick(fx.form->SSPanel1->BTN[16], Qt::LeftButton);
        QCOMPARE(fx.dialogs.shown.back().windowName, QStringLiteral("MsgForm"));
        QVERIFY(fx.dialogs.shown.back().texts.contains(QStringLiteral("Memorizzazione effettuata !")));
        QCOMPARE(messageLines(fx.dialogs), QStringList{QStringLiteral("Memorizzazione effettuata !")});
        const Table after = readTable(fx.database(), table);
        Table expected = before;
        expected[86][13] = qlonglong(0);           // the news box is stored hidden
        QCOMPARE(fx.form->Text1[1]->props().Alignment, int16_t(2));
        QCOMPARE(fx.form->Text1[2]->props().Alignment, int16_t(0));   // 7: the label keeps its own (left)
        QCOMPARE(fx.form->document().BackColor(), 0u);                          // Null: black
        compareTables(after, expected);
        compareTables(readTable(fx.database(), QStringLiteral("Layout2")), others);
    }

    // A layout saved once holds every row as the editor writes it; the news box stored visible
    // afterwards (by another program) is stored hidden again by the next save, though nothing
    // else of its row changed, and every other row goes back exactly as read.
    void newsBoxStoredHiddenWhenItsRowIsAsRead_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("Layout1") << "Layout1";
        QTest::newRow("Layout10") << "Layout10";
    }
    void newsBoxStoredHiddenWhenItsRowIsAsRead()
    {
        QFETCH(QString, table);
        const int newsRow = settings::layout::kNewsBoxRow;
        EditorFixture fx;
        QVERIFY(fx.open(table));
        QTest::mouseClick(fx.form->SSPanel1->BTN[16], Qt::LeftButton);
        fx.close();
        {
            testsupport::SqliteFile db(fx.database());
            db.run(QStringLiteral("UPDATE %1 SET Visibile = -1 WHERE rowid = %2").arg(table).arg(newsRow + 1));
        }
        const Table before = readTable(fx.database(), table);
        QCOMPARE(before[newsRow][13], QVariant(qlonglong(-1)));
        QVERIFY(fx.open(table));
        QTest::mouseClick(fx.form->SSPanel1->BTN[16], Qt::LeftButton);
        QVERIFY(fx.dialogs.shown.back().texts.contains(QStringLiteral("Memorizzazione effettuata !")));
        Table expected = before;
        expected[newsRow][13] = qlonglong(0);
        compareTables(readTable(fx.database(), table), expected);
    }

    // A layout changed in every kind of element, saved: 88 x 16 fields as the window showed them.
    void savedFieldsAreWhatTheWindowShowed()
    {
        EditorFixture fx;
        QVERIFY(fx.open(QStringLiteral("Layout3")));
        const Table before = readTable(fx.database(), QStringLiteral("Layout3"));
        Form1& f = *fx.form;
        // Move every element somewhere of its own, hide a few, restyle the texts.
        int i = 0;
        for (EditorElement* e : f.elements()) {
            ++i;
            ElementProps p = e->props();
            p.Left = 15.f * i + 0.5f;
            p.Top = 30.f * i;
            p.Width = 600 + i;
            p.Height = 300 + i;
            p.Visible = i % 3 != 0;
            if (e->isText()) {
                p.Caption = QStringLiteral("Testo %1 àè").arg(i);
                p.FontName = i % 2 ? QStringLiteral("DejaVu Sans") : QStringLiteral("Tahoma");
                p.FontSize = 8.25f + i;
                p.FontBold = i % 2;
                p.FontItalic = i % 5 == 0;
                p.BackColor = 0x00102030u + i;
                p.ForeColor = 0x80000012u;
                p.Alignment = int16_t(i % 3);
                p.BackStyle = int16_t(i % 2);
            }
            f.document().setProps(e->element(), p);
        }
        f.document().setBackgroundPathCaption(QStringLiteral("/sfondi/nuovo.jpg"));
        f.document().setBackColor(0x00FF00FFu);
        for (int n = 1; n <= 25; ++n) {
            f.document().setDecorationPicture(n, n % 4 ? QStringLiteral("/deco/%1.gif").arg(n) : QString());
            f.document().setDecorationInFront(n, n % 2);
        }
        testsupport::edit(f, f.wb1, [](ElementProps& p) { p.Width = 9000; p.Height = 9000; });
        QTest::mouseClick(f.SSPanel1->BTN[16], Qt::LeftButton);
        QVERIFY(fx.dialogs.shown.back().texts.contains(QStringLiteral("Memorizzazione effettuata !")));
        // The weather box takes its fixed size before the rows are written.
        QCOMPARE(f.wb1->Width(), 6760.f);
        QCOMPARE(f.wb1->Height(), 5055.f);
        Table expected;
        for (int row = 0; row < 88; ++row)
            expected << expectedRow(f, row, before[row]);
        compareTables(readTable(fx.database(), QStringLiteral("Layout3")), expected);
        // And the rows come back onto a fresh editor as they were shown.
        const std::vector<ElementProps> shown = [&] {
            std::vector<ElementProps> v;
            for (EditorElement* e : f.elements()) v.push_back(e->props());
            return v;
        }();
        QVERIFY(fx.open(QStringLiteral("Layout3")));
        const auto all = fx.form->elements();
        for (size_t k = 0; k < all.size(); ++k) {
            const ElementProps& a = all[k]->props();
            const ElementProps& e = shown[k];
            QCOMPARE(a.Left, e.Left);
            QCOMPARE(a.Top, e.Top);
            QCOMPARE(a.Visible, all[k] == fx.form->LeNews ? false : e.Visible);
            if (all[k]->isText() && all[k] != fx.form->Text2) {
                QCOMPARE(a.Caption, e.Caption);
                QCOMPARE(a.FontSize, e.FontSize);
                QCOMPARE(a.Alignment, e.Alignment);
                QCOMPARE(a.BackStyle, e.BackStyle);
            }
        }
        QCOMPARE(fx.form->document().BackColor(), 0x00FF00FFu);
        QCOMPARE(fx.form->Label2->text(), QStringLiteral("/sfondi/nuovo.jpg"));
        QCOMPARE(fx.form->document().DecorationOrderWord(3), QStringLiteral("avanti"));
        QCOMPARE(fx.form->document().DecorationOrderWord(4), QStringLiteral("dietro"));
        QCOMPARE(fx.form->document().DecorationPicturePath(4), QString());
        QCOMPARE(fx.form->document().DecorationPicturePath(5), QStringLiteral("/deco/5.gif"));
    }

    // Generation 2: the 50 rows of QV2.mdb, the scrolling text's transparency left as stored.
    void generation2Save()
    {
        EditorFixture fx(settings::kGeneration2);
        QVERIFY(fx.open(QStringLiteral("Layout2")));
        {
            testsupport::SqliteFile db(fx.database());
            db.run(QStringLiteral("UPDATE Layout2 SET SfondoTestoTrasparente = -1 WHERE rowid = 49"));
        }
        const Table before = readTable(fx.database(), QStringLiteral("Layout2"));
        QCOMPARE(before.size(), 50);
        Form1& f = *fx.form;
        testsupport::put(f, f.Text1[31], 1500, 3000, 4000, 600);
        testsupport::put(f, f.Command2[7], 4500, 3000, 1725, 1815);
        testsupport::edit(f, f.Text2, [](ElementProps& p) { p.BackStyle = 1; p.Top = 9000; });
        f.SaveLayoutRows();
        QVERIFY(fx.dialogs.shown.back().texts.contains(QStringLiteral("Memorizzazione effettuata !")));
        const Table after = readTable(fx.database(), QStringLiteral("Layout2"));
        QCOMPARE(after.size(), 50);
        QCOMPARE(after[31][2].toDouble(), 1500.0);
        QCOMPARE(after[31][12].toDouble(), 4000.0);
        QCOMPARE(after[39][2].toDouble(), 4500.0);
        QCOMPARE(after[48][1].toDouble(), 9000.0);
        QCOMPARE(after[48][15], before[48][15]);   // transparency of the scrolling text kept
        QCOMPARE(after[48][3], before[48][3]);
        QCOMPARE(after[48][10], before[48][10]);
    }

    // A table that cannot take every row keeps all its old rows, and the message says so.
    void failedSaveKeepsTheOldRows()
    {
        EditorFixture fx;
        QVERIFY(fx.open(QStringLiteral("Layout4")));
        {
            testsupport::SqliteFile db(fx.database());
            db.run(QStringLiteral("DELETE FROM Layout4 WHERE rowid = (SELECT MAX(rowid) FROM Layout4)"));
        }
        const Table before = readTable(fx.database(), QStringLiteral("Layout4"));
        testsupport::put(*fx.form, fx.form->Text1[0], 99, 99, 999, 999);
        QTest::mouseClick(fx.form->SSPanel1->BTN[16], Qt::LeftButton);
        const QStringList texts = messageLines(fx.dialogs);
        QCOMPARE(texts.value(0), QStringLiteral("Layout non salvato !"));
        QCOMPARE(texts.size(), 2);   // and why
        compareTables(readTable(fx.database(), QStringLiteral("Layout4")), before);
        QVERIFY(fx.form->isVisible());
    }

    // Killed at any moment, a save leaves the table with all its old rows or all its new ones.
    void killedSaveIsOldOrNew()
    {
        EditorFixture fx;
        const QString table = QStringLiteral("Layout5");
        {
            // One mark in every row before the first save too, so that any whole state reads as one.
            testsupport::SqliteFile db(fx.database());
            db.run(QStringLiteral("UPDATE Layout5 SET \"Top\" = 7"));
        }
        auto* rng = QRandomGenerator::global();
        int kills = 0, mixed = 0;
        QSet<QString> states;
        // The kill falls at a random time within the first few saves: 120 ms, or three saves where
        // a save takes longer (a loaded machine, a build with the checkers), as the first round
        // measures.
        qint64 killWithinMs = 120;
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-loop"), fx.folder(), table});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(testsupport::scaled(20000)));   // "ready": the window is open, saves follow
            QElapsedTimer sinceReady;
            sinceReady.start();
            QTest::qWait(int(rng->bounded(qint64(5), killWithinMs)));
            if (round == 0) {
                // Once at least, the kill comes after a few whole saves (a "." each).
                qsizetype saves = child.readAll().count('.');
                while (saves < 2 && child.waitForReadyRead(testsupport::scaled(20000)))
                    saves += child.readAll().count('.');
                killWithinMs = std::max<qint64>(killWithinMs, 3 * sinceReady.elapsed() / std::max<qsizetype>(saves, 1));
            }
            child.kill();
            child.waitForFinished();
            ++kills;
            // Every row a save writes carries the same mark: one Top for all of them.
            const Table rows = readTable(fx.database(), table);
            QCOMPARE(rows.size(), 88);
            QSet<QString> tops;
            for (int row = 0; row < 88; ++row)
                if (row != 47 && row != 49)
                    tops << rows[row][1].toString();
            mixed += tops.size() != 1;
            QVERIFY2(tops.size() == 1, qPrintable(QStringList(tops.values()).join(QLatin1Char(' '))));
            states << *tops.begin();
        }
        QCOMPARE(mixed, 0);
        QVERIFY(kills == 12);
        QVERIFY2(states.size() > 1, "the saves never reached the file before the kill");
        testsupport::SqliteFile db(fx.database());
        QCOMPARE(db.integer(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 88);
    }

    // " Salva Posizione Finestra" stores the window's place, the second screen's too.
    void storeWindowPosition()
    {
        EditorFixture fx;
        QVERIFY(fx.open());
        Form1& f = *fx.form;
        QTest::mouseClick(f.SSPanel1->BTN[14], Qt::LeftButton);
        QTest::mouseClick(f.SSPanel1->BTN[15], Qt::LeftButton);
        testsupport::SqliteFile db(fx.database());
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        QCOMPARE(db.integer(QStringLiteral("SELECT MisuraFormLeft FROM Configurazione")).toInt(), screenWidth * 15 + 20);
        QCOMPARE(db.integer(QStringLiteral("SELECT MisuraFormTop FROM Configurazione")).toInt(), 0);
        QCOMPARE(fx.dialogs.count(QStringLiteral("modal")), 0);   // no message
        f.MoveTwips(1500, 3000);
        QTest::mouseClick(f.SSPanel1->BTN[15], Qt::LeftButton);
        QCOMPARE(db.integer(QStringLiteral("SELECT MisuraFormLeft FROM Configurazione")).toInt(), 1500);
        QCOMPARE(db.integer(QStringLiteral("SELECT MisuraFormTop FROM Configurazione")).toInt(), 3000);
        // The next opening puts the editor there.
        QVERIFY(fx.open());
        QCOMPARE(fx.form->LeftTwips(), 1500.0);
        QTRY_COMPARE(fx.form->pos(), QPoint(100, 200));
    }

    // The position store saves the window's own place at the moment of the command, wherever the
    // window was moved to since it opened (here by the program's caller, as a window manager moves
    // it for a title-bar drag): the older editor's menu "Salva posizione finestra" and the current
    // editor's " Salva Posizione Finestra" alike.
    void storeWindowPositionAfterAMove_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QPoint>("moveTo");
        QTest::newRow("generation 2, 151,110") << 2 << QPoint(151, 110);
        QTest::newRow("generation 3, 151,110") << 3 << QPoint(151, 110);
        QTest::newRow("generation 2, corner") << 2 << QPoint(0, 0);
        QTest::newRow("generation 3, corner") << 3 << QPoint(0, 0);
    }
    void storeWindowPositionAfterAMove()
    {
        QFETCH(int, generation);
        QFETCH(QPoint, moveTo);
        EditorFixture fx(generation == 2 ? settings::kGeneration2 : settings::kGeneration3);
        testsupport::SqliteFile db(fx.database());
        db.run(QStringLiteral("UPDATE Configurazione SET MisuraFormLeft = 1500, MisuraFormTop = 3000"));
        QVERIFY(fx.open());
        Form1& f = *fx.form;
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTRY_COMPARE(f.pos(), QPoint(100, 200));
        auto store = [&] {
            if (generation == 2)
                f.S1->trigger();
            else
                QTest::mouseClick(f.SSPanel1->BTN[15], Qt::LeftButton);
        };
        auto stored = [&] {
            return QPoint(db.integer(QStringLiteral("SELECT MisuraFormLeft FROM Configurazione")).toInt(),
                          db.integer(QStringLiteral("SELECT MisuraFormTop FROM Configurazione")).toInt());
        };
        // Not moved: the place it opened at.
        store();
        QCOMPARE(stored(), QPoint(1500, 3000));
        // Moved once the window system has placed it.
        QTRY_VERIFY_WITH_TIMEOUT(!f.PlacementSettling(), 10000);
        f.move(moveTo);
        QTRY_COMPARE(f.pos(), moveTo);
        store();
        QCOMPARE(stored(), moveTo * 15);
        QCOMPARE(fx.dialogs.count(QStringLiteral("modal")), 0);   // no message
        // Moved again, then stored again.
        f.move(moveTo + QPoint(7, 3));
        QTRY_COMPARE(f.pos(), moveTo + QPoint(7, 3));
        store();
        QCOMPARE(stored(), (moveTo + QPoint(7, 3)) * 15);
    }
};

// The child of the kill test: opens the editor on the table and saves it over and over, each save
// with every element at a Top of its own, until it is killed.
int saveLoopChild(const QString& folder, const QString& table)
{
    testsupport::ScriptedDialogs dialogs;
    SettingsProgram program(settings::kGeneration3);
    program.ProgramFolder = folder;
    program.dialogs = &dialogs;
    Form1 form(program);
    if (!FillEditorFromTable(form, table, 2).outcome.ok())
        return 2;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int i = 1;; ++i) {
        for (EditorElement* e : form.elements())
            testsupport::edit(form, e, [i](ElementProps& p) { p.Top = float(15 * i); });
        form.SaveLayoutRows();
        dialogs.shown.clear();
        std::fputs(".", stdout);
        std::fflush(stdout);
    }
}

QUEVORA_TEST(SaveTest)

#include "SaveTest.moc"
