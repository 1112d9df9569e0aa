/*
 * Builds a program folder for the display window's tests and loads LaMain over it with recording
 * doubles. `makeDatabase` creates the shipped tables and inserts the rows the test gives, which
 * usually come from `standardSettings`, `standardLayout` and `standardRow`. `load` builds a fresh
 * window and keeps pointers to the video and browser boxes it creates. `unload` destroys the
 * window and clears those pointers.
 */
#include "DisplayFixture.h"

#include "support/RecordingBrowserBox.h"
#include "support/RecordingMedia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QtTest>

namespace testsupport {

namespace {

// Column names are quoted and values are bound positionally in map key order. For example, {A:1,
// B:Null} gives INSERT INTO "T" ("A","B") VALUES (?,?) with 1 and NULL.
void insertRow(const ProgramFolder& folder, const QString& table, const Fields& row)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : row) {
        names << QLatin1Char('"') + name + QLatin1Char('"');
        marks << QStringLiteral("?");
        values << value;
    }
    folder.exec(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                    .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                values);
}

} // namespace

// Only folder, sound and clock are set here; the recording desk is given to LaMain in `load`.
DisplayFixture::DisplayFixture()
{
    program.ProgramFolder = folder_.path();
    program.WorkingDirectory = folder_.path();
    program.sound = &sound;
    program.clock = &clock;
}

DisplayFixture::~DisplayFixture()
{
    // The window is destroyed while the desk, sound and clock it was given still exist.
    unload();
}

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

// For n=5 this gives Top 1050, Left 600, DimFont 12, no bold or italic, Allineamento 2, Altezza
// 675, Larghezza 3075 and a transparent text background (5%4 is 1).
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
    // Rows 0 to 31 cycle through four text kinds in groups of four. For example, n=5 gives k=2 and
    // kind 1, so "Sportello 2", and n=31 gives "Stato 8". Rows from 32 keep "Testo n".
    if (n < 32) {
        const int k = n / 4 + 1;
        static const char* kinds[] = {"%1", "Sportello %1", "Operatore %1", "Stato %1"};
        r[QStringLiteral("Testo")] = QString::fromLatin1(kinds[n % 4]).arg(k);
    }
    return r;
}

std::vector<Fields> DisplayFixture::standardLayout(const std::map<int, Fields>& changes)
{
    std::vector<Fields> rows;
    for (int n = 0; n < 50; ++n) {
        Fields r = standardRow(n);
        // A change overrides or adds fields on its row; keys outside 0 to 49 are never looked up.
        if (auto it = changes.find(n); it != changes.end())
            for (const auto& [k, v] : it->second)
                r[k] = v;
        rows.push_back(r);
    }
    return rows;
}

void DisplayFixture::makeDatabase(const Fields& settings, const std::map<QString, std::vector<Fields>>& layouts)
{
    // The shipped tables, empty: Configurazione gets the one row given, each layout table named
    // the rows given, the others stay without rows.
    folder_.addDatabase(Shipped::QV2, From::SqlTables);
    // Each Fields map becomes one INSERT, so Configurazione gets exactly one row.
    insertRow(folder_, QStringLiteral("Configurazione"), settings);
    for (const auto& [table, rows] : layouts)
        for (const auto& row : rows)
            insertRow(folder_, table, row);
}

void DisplayFixture::writeFile(const QString& name, const QByteArray& bytes)
{
    folder_.put(name, bytes);
}

void DisplayFixture::removeFile(const QString& name)
{
    folder_.remove(name);
}

QString DisplayFixture::writePicture(const QString& name, const QColor& colour, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const QString p = path(name);
    // The image format follows the file name's suffix, and the full path is returned for use in
    // playlists or rows.
    img.save(p);
    return p;
}

LaMain& DisplayFixture::load()
{
    // Any previous window is destroyed and the box pointers are cleared before a new window is
    // built.
    unload();
    LaMainParts parts;
    // The factories record each box they create, so tests can reach the video and browser boxes
    // through the fixture.
    parts.makeVideoBox = [this](QWidget* parent) { return video = new RecordingVideoBox(parent); };
    parts.makeBrowserBox = [this](QWidget* parent) { return browser = new RecordingBrowserBox(parent); };
    window_ = std::make_unique<LaMain>(program, desk, parts);
    // The timers are stopped right after construction, before any event loop runs, so their
    // handlers fire only when a test calls them.
    window_->Timer2->stop();
    window_->Timer3->stop();
    window_->Timer4->stop();
    return *window_;
}

void DisplayFixture::unload()
{
    window_.reset();
    // The box pointers are cleared together with the window, so no stale pointer is left to a
    // test.
    video = nullptr;
    browser = nullptr;
}

}  // namespace testsupport
