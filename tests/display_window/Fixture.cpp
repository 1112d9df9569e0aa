/*
 * Builds a throwaway environment for display-window tests inside a temporary folder: a SQLite
 * database file named QV2.mdb holding a Configurazione settings row and any number of layout
 * tables, plus arbitrary files and solid-colour pictures. standardSettings, standardRow and
 * standardLayout supply default row data, and makeDatabase writes that data through insertRow,
 * which prepares a quoted INSERT and binds each value according to its QVariant type. load
 * constructs a LaMain over the fixture's program and desk objects with recording video and browser
 * boxes. unload, which the destructor also runs, discards that window.
 */
#include "Fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Column types such as SHORT, SINGLE, YESNO and MEMO are accepted by SQLite as declared names and
// only give each column a type affinity.
const char* kSettingsTable =
    "CREATE TABLE Configurazione (ID INTEGER PRIMARY KEY, MisuraFormWH SHORT, MisuraFormLeft SINGLE, "
    "MisuraFormTop SINGLE, qualelayout SHORT, meteo TEXT(255), MeteoCode TEXT(50), playlistFoto TEXT(255), "
    "playlistVideo TEXT(255), tempo LONG, tempochiamata LONG, avviso YESNO, StringaScorrevole MEMO, "
    "dindon TEXT(255), cartellaMP3 TEXT(255), NumerazioneSingola YESNO)";

// Top and Left are double-quoted here and in insertRow so they are always treated as plain column
// names.
const char* kLayoutColumns =
    "(ID INTEGER PRIMARY KEY, DescCampo TEXT(50), \"Top\" SINGLE, \"Left\" SINGLE, Testo TEXT(255), "
    "NomeFont TEXT(50), DimFont SINGLE, FontBold YESNO, FontItalic YESNO, ColoreSfondo LONG, ColoreTesto LONG, "
    "Allineamento SHORT, Altezza SINGLE, Larghezza SINGLE, Visibile YESNO, PercorsoImmagine TEXT(255), "
    "SfondoTestoTrasparente YESNO)";

// SQLITE_DONE and SQLITE_ROW count as success because step results also pass through here; any
// other code ends the whole test run through qFatal, with the given label and SQLite's message.
void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        qFatal("fixture database: %s: %s", what, sqlite3_errmsg(db));
}

// Parameter index i is 1-based, as SQLite requires.
void bind(sqlite3_stmt* st, int i, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        // A true value is stored as -1 and false as 0, so a boolean column reads back as -1 or 0.
        sqlite3_bind_int(st, i, v.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(st, i, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, i, v.toDouble());
        break;
    default: {
        // Every other type, QString included, is bound as UTF-8 text; SQLITE_TRANSIENT makes
        // SQLite copy the bytes before t is destroyed at the end of this block.
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

void insertRow(sqlite3* db, const QString& table, const Fields& row)
{
    QStringList names, marks;
    // Both loops walk the same row in the same order, so the n-th quoted name lines up with the
    // n-th placeholder and the n-th bound value.
    for (const auto& [name, value] : row) {
        names << QLatin1Char('"') + name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                               .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr), db, sql.constData());
    int i = 1;
    for (const auto& [name, value] : row)
        bind(st, i++, value);
    // A single step runs the INSERT, and the statement is finalized immediately because it is
    // never reused.
    check(sqlite3_step(st), db, "insert");
    sqlite3_finalize(st);
}

} // namespace

DisplayFixture::DisplayFixture()
{
    // On failure the QVERIFY2 return ends the constructor early, before program is pointed at the
    // folder.
    QVERIFY2(dir_.isValid(), "temporary folder");
    program.ProgramFolder = dir_.path();
    program.WorkingDirectory = dir_.path();
    program.sound = &sound;
    program.clock = &clock;
}

DisplayFixture::~DisplayFixture()
{
    unload();
}

QString DisplayFixture::path(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

// A single settings row with a five-second tempo and an eight-second tempochiamata; meteo and both
// playlist columns are stored as NULL.
Fields DisplayFixture::standardSettings()
{
    return {
        {QStringLiteral("MisuraFormWH"), 1},
        {QStringLiteral("MisuraFormLeft"), 0.0},
        {QStringLiteral("MisuraFormTop"), 0.0},
        {QStringLiteral("qualelayout"), 1},
        {QStringLiteral("meteo"), QVariant()},
        {QStringLiteral("playlistFoto"), QVariant()},
        {QStringLiteral("playlistVideo"), QVariant()},
        {QStringLiteral("tempo"), 5000},
        {QStringLiteral("tempochiamata"), 8000},
        {QStringLiteral("avviso"), true},
        {QStringLiteral("StringaScorrevole"), QStringLiteral("Benvenuti")},
        {QStringLiteral("dindon"), QStringLiteral("/chimes/ding.wav")},
        {QStringLiteral("NumerazioneSingola"), false},
    };
}

// Every value is derived from n. For example, n = 2 gives Top 600, Left 510, DimFont 18, bold but
// not italic, and Allineamento 2.
Fields DisplayFixture::standardRow(int n)
{
    // Every row distinct, so a row applied to the wrong element shows.
    Fields r{
        {QStringLiteral("DescCampo"), QStringLiteral("riga %1").arg(n)},
        {QStringLiteral("Top"), 300.0 + 150 * n},
        {QStringLiteral("Left"), 450.0 + 30 * n},
        {QStringLiteral("Testo"), QStringLiteral("Testo %1").arg(n)},
        {QStringLiteral("NomeFont"), QStringLiteral("Tahoma")},
        {QStringLiteral("DimFont"), 12.0 + (n % 5) * 3},
        {QStringLiteral("FontBold"), n % 2 == 0},
        {QStringLiteral("FontItalic"), n % 3 == 0},
        {QStringLiteral("ColoreSfondo"), 0x00102030 + n},
        {QStringLiteral("ColoreTesto"), 0x00A0B0C0 + n},
        {QStringLiteral("Allineamento"), n % 3},
        {QStringLiteral("Altezza"), 600.0 + 15 * n},
        {QStringLiteral("Larghezza"), 3000.0 + 15 * n},
        {QStringLiteral("Visibile"), true},
        {QStringLiteral("PercorsoImmagine"), QVariant()},
        {QStringLiteral("SfondoTestoTrasparente"), n % 4 == 1},
    };
    // Only the first 32 rows cycle through four text patterns, with k rising every four rows: n =
    // 5 gives "Sportello 2" and n = 7 gives "Stato 2". From row 32 upward the text stays "Testo
    // n".
    if (n < 32) {
        const int k = n / 4 + 1;
        static const char* kinds[] = {"%1", "Sportello %1", "Operatore %1", "Stato %1"};
        r[QStringLiteral("Testo")] = QString::fromLatin1(kinds[n % 4]).arg(k);
    }
    return r;
}

// Returns 50 standard rows numbered 0 to 49. For each row number in changes, the given fields
// replace the defaults, and any new field names are added to that row.
std::vector<Fields> DisplayFixture::standardLayout(const std::map<int, Fields>& changes)
{
    std::vector<Fields> rows;
    for (int n = 0; n < 50; ++n) {
        Fields r = standardRow(n);
        if (auto it = changes.find(n); it != changes.end())
            for (const auto& [k, v] : it->second)
                r[k] = v;
        rows.push_back(r);
    }
    return rows;
}

void DisplayFixture::makeDatabase(const Fields& settings, const std::map<QString, std::vector<Fields>>& layouts)
{
    const QByteArray file = path(QStringLiteral("QV2.mdb")).toUtf8();
    // The old file is deleted so that each call creates its tables from scratch instead of failing
    // on tables that already exist.
    QFile::remove(QString::fromUtf8(file));
    sqlite3* db = nullptr;
    check(sqlite3_open(file.constData(), &db), db, "open");
    check(sqlite3_exec(db, kSettingsTable, nullptr, nullptr, nullptr), db, "settings table");
    insertRow(db, QStringLiteral("Configurazione"), settings);
    for (const auto& [table, rows] : layouts) {
        // The table name comes straight from the map key, and every row of that layout goes into
        // its own table with the shared layout columns.
        const QByteArray sql = ("CREATE TABLE \"" + table.toUtf8() + "\" " + kLayoutColumns);
        check(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), db, "layout table");
        for (const auto& row : rows)
            insertRow(db, table, row);
    }
    sqlite3_close(db);
}

void DisplayFixture::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(path(name));
    // Truncate makes a second write replace the earlier content rather than leaving a longer tail
    // behind.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void DisplayFixture::removeFile(const QString& name)
{
    QFile::remove(path(name));
}

QString DisplayFixture::writePicture(const QString& name, const QColor& colour, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString p = path(name);
    // QImage::save picks the image format from the file name's suffix. The full path is returned
    // so the test can store it, for example in PercorsoImmagine.
    img.save(p);
    return p;
}

LaMain& DisplayFixture::load()
{
    // Any earlier window is destroyed first, so only one LaMain exists at a time.
    unload();
    LaMainParts parts;
    // The factories record each box they create, so tests can inspect the video and browser boxes
    // through video and browser.
    parts.makeVideoBox = [this](QWidget* parent) { return video = new media::RecordingVideoBox(parent); };
    parts.makeBrowserBox = [this](QWidget* parent) { return browser = new web::RecordingBrowserBox(parent); };
    window_ = std::make_unique<LaMain>(program, desk, parts);
    // Timer2, Timer3 and Timer4 are stopped right after construction so none of them fires on its
    // own while a test runs.
    window_->Timer2->stop();
    window_->Timer3->stop();
    window_->Timer4->stop();
    return *window_;
}

void DisplayFixture::unload()
{
    // The recorded box pointers are cleared along with the window, so nothing refers to boxes that
    // belonged to an unloaded window.
    window_.reset();
    video = nullptr;
    browser = nullptr;
}
