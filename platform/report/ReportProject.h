#pragma once
// A report project: how a list of records is printed. It is kept in a small JSON text file
// (UTF-8), which the designer writes and any text editor can read:
//
//   {
//     "formato": "Quevora report 1",            -- this format, version 1
//     "tipo": 2,                                -- project kind: 2 = a list, one line per record
//     "titolo": "Statistica delle Chiamate",    -- first line of every page, large and bold
//     "sottotitolo": "Postazione {PostazioneNr}",  -- second line of every page
//     "riepilogo": "Tempo medio ... {TempoMedio} minuti",  -- one line after the last record
//     "orientamento": "verticale",              -- "verticale" (portrait) or "orizzontale" (landscape)
//     "colonne": [                              -- the printed columns, left to right
//       { "campo": "NumeroChiamato",            -- name of a declared field
//         "intestazione": "Numero Chiamato",    -- heading of the column
//         "larghezza": 30,                      -- width in millimetres (5..300)
//         "allineamento": "destra" }            -- "sinistra", "centro" or "destra"
//     ]
//   }
//
// "{Name}" in the title, the subtitle and the summary stands for the value of the field Name:
// of the first record in the title and subtitle, of the last one in the summary. Keys that a
// reader does not know are ignored; a missing key takes its default. Columns too wide for the
// page are narrowed in proportion.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace report {

inline constexpr int kProjectKindList = 2;

enum class Align { Left, Center, Right };

struct Column {
    QString field;
    QString heading;
    double widthMm = 30;
    Align align = Align::Left;
    bool operator==(const Column&) const = default;
};

struct Project {
    int kind = kProjectKindList;
    QString title;
    QString subtitle;
    QString summary;
    bool landscape = false;
    std::vector<Column> columns;
    bool operator==(const Project&) const = default;
};

inline constexpr double kMinColumnMm = 5;
inline constexpr double kMaxColumnMm = 300;
// Project files are small; anything larger is not a project.
inline constexpr qint64 kMaxProjectBytes = 1024 * 1024;

QByteArray toJson(const Project& project);
// nullopt, with the reason in `error`, when the text is not a project of this format.
std::optional<Project> fromJson(const QByteArray& text, QString* error = nullptr);

enum class LoadStatus { Ok, Missing, Unreadable, Malformed };
struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    Project project;      // Ok: the file's project
    QString error;
};
// Reads a project file (a regular file of at most kMaxProjectBytes).
LoadResult loadProject(const QString& path);
// Writes it atomically (the old file stays whole when the write fails).
bool saveProject(const QString& path, const Project& project);

} // namespace report
