/*
 * Shared drawing helpers for the mkmedia picture makers, plus a reader that loads the LayoutBase
 * table into pixel rectangles and visibility flags and checks the row count.
 */
#include "Drawing.h"

#include <QFile>
#include <QRadialGradient>

#include <sqlite3.h>

#include <cstdio>

namespace drawing {

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

void softCircle(QPainter& p, QPointF centre, double radius, QColor colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, colour);
    // Half the alpha at 60% of the radius and none at the edge, so the disc fades out instead of
    // ending sharply.
    g.setColorAt(0.6, withAlpha(colour, colour.alpha() / 2));
    g.setColorAt(1.0, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

QFont sans(int pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

bool readBaseLayout(const QString& database, int expectedRows, std::vector<LayoutRow>& rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        std::fprintf(stderr, "mkmedia: %s: cannot be opened\n", qPrintable(database));
        return false;
    }
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT \"Top\", \"Left\", Altezza, Larghezza, Visibile FROM LayoutBase ORDER BY rowid";
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(st) == SQLITE_ROW) {
        LayoutRow row;
        // Each stored value is divided by 15: Left and Top give x and y, Larghezza and Altezza
        // width and height; a Left of 1500 becomes x 100.
        row.rect = QRectF(sqlite3_column_double(st, 1) / 15.0, sqlite3_column_double(st, 0) / 15.0,
                          sqlite3_column_double(st, 3) / 15.0, sqlite3_column_double(st, 2) / 15.0);
        // Only -1 counts as visible; 1 or any other value reads as hidden.
        row.visible = sqlite3_column_int(st, 4) == -1;
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Rows are appended, so the count check assumes the vector arrived empty; a failed prepare
    // also ends here.
    if (!ok || int(rows.size()) != expectedRows) {
        std::fprintf(stderr, "mkmedia: %s: the base layout cannot be read\n", qPrintable(database));
        return false;
    }
    return true;
}

} // namespace drawing
