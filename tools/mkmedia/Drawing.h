#pragma once
// What the picture makers of mkmedia share: a colour with another alpha, a soft light, the sans
// face they write in, and the base layout whose elements the demo backgrounds are drawn for.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace drawing {

QColor withAlpha(QColor c, int alpha);

// A disc of `colour` fading out to its edge.
void softCircle(QPainter& p, QPointF centre, double radius, QColor colour);

// DejaVu Sans at `pixels`, antialiased.
QFont sans(int pixels, bool bold);

// One row of a layout table: the element's place in pixels and whether it shows.
struct LayoutRow {
    QRectF rect;
    bool visible = false;
};

// The rows of "LayoutBase" in the database, in their stored order; false (with a line on the
// standard error) unless the file holds exactly `expectedRows` of them.
bool readBaseLayout(const QString& database, int expectedRows, std::vector<LayoutRow>& rows);

} // namespace drawing
