/*
 * Lays out a list report from the page size and resolution, then paints its pages with QPainter.
 * layout must run before paintPage. It stores the page rectangle, the resolution and the line
 * heights, and it derives the rows per page and the page count that paintPage reads. print opens a
 * painter on a printer and paints each page through paintAll. The renderer keeps references to the
 * project and the records, so both must outlive it.
 */
#include "platform/report/ReportRenderer.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace report {

namespace {

const QString kFamily = QStringLiteral("Tahoma");

// Sizes are given in points and turned into whole pixels at the device resolution, never below 1.
// For example, 9 pt at 300 dpi is 9·300/72 = 37.5, which rounds to 38 px.
QFont fontAt(double points, bool bold, double dpi)
{
    QFont f(kFamily);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, int(std::lround(points * dpi / 72.0))));
    f.setBold(bold);
    return f;
}

// Every alignment is also centred vertically in its cell.
Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

constexpr double kTitlePt = 16, kSubtitlePt = 10, kBodyPt = 9, kFootPt = 8;

// Paints every page of a renderer on a paged device with a painter open on it.
bool paintAll(Renderer& r, QPagedPaintDevice& device, QPainter& painter)
{
    // A painter that failed to open gives false before anything is laid out.
    if (!painter.isActive())
        return false;
    const QPageLayout pl = device.pageLayout();
    const double dpi = device.logicalDpiX();
    // Layout works in a rectangle at the origin, sized as the printable area in device pixels.
    const QRect paint = pl.paintRectPixels(int(std::lround(dpi)));
    r.layout(QRectF(0, 0, paint.width(), paint.height()), dpi);
    for (int page = 0; page < r.pageCount(); ++page) {
        // A new page is started before every page but the first; if that fails, painting stops
        // with false.
        if (page > 0 && !device.newPage())
            return false;
        r.paintPage(painter, page);
    }
    return true;
}

} // namespace

Renderer::Renderer(const Project& project, const std::vector<Record>& records, std::vector<Declaration> variables)
    : project_(project), records_(records), variables_(std::move(variables))
{
}

std::vector<double> Renderer::columnWidths() const
{
    std::vector<double> w;
    double total = 0;
    for (const Column& c : project_.columns) {
        // Widths are clamped again here, so a project built in memory with an out-of-range width
        // still prints.
        w.push_back(mm(std::clamp(c.widthMm, kMinColumnMm, kMaxColumnMm)));
        total += w.back();
    }
    // Columns are narrowed only when they overflow the page, all by the same factor. For example,
    // 250 mm of columns on a 180 mm page are each scaled by 0.72.
    if (total > page_.width() && total > 0)
        for (double& x : w)
            x *= page_.width() / total;
    return w;
}

int Renderer::layout(const QRectF& pageRect, double dpi)
{
    page_ = pageRect;
    // A resolution of zero or less is taken as 72 dpi, so mm() keeps a usable scale.
    dpi_ = dpi > 0 ? dpi : 72;
    titleH_ = QFontMetricsF(fontAt(kTitlePt, true, dpi_)).lineSpacing() * 1.2;
    subtitleH_ = project_.subtitle.isEmpty() ? 0 : QFontMetricsF(fontAt(kSubtitlePt, false, dpi_)).lineSpacing() * 1.3;
    headH_ = QFontMetricsF(fontAt(kBodyPt, true, dpi_)).lineSpacing() * 1.6;
    rowH_ = QFontMetricsF(fontAt(kBodyPt, false, dpi_)).lineSpacing() * 1.35;
    footH_ = QFontMetricsF(fontAt(kFootPt, false, dpi_)).lineSpacing() * 1.5;
    // Above the rows sit the title, the subtitle (height 0 when empty), a 3 mm gap and the heading
    // band. Below them sit the footer and a 2 mm margin.
    const double top = titleH_ + subtitleH_ + mm(3) + headH_;
    const double room = page_.height() - top - footH_ - mm(2);
    // At least one row fits per page even on a page that is too short, so the page count below
    // never divides by zero.
    rowsPerPage_ = std::max(1, int(std::floor(room / rowH_)));
    const int n = int(records_.size());
    pages_ = std::max(1, (n + rowsPerPage_ - 1) / rowsPerPage_);
    summaryOnOwnPage_ = false;
    if (!project_.summary.isEmpty() && n > 0) {
        // With 45 records at 20 per page there are 3 pages, with 5 rows on the last. If those
        // rows, the 2 mm gap and one summary line overflow the room, an extra page is added for
        // the summary.
        const int onLast = n - (pages_ - 1) * rowsPerPage_;
        if (onLast * rowH_ + mm(2) + rowH_ > room) {
            summaryOnOwnPage_ = true;
            ++pages_;
        }
    }
    return pages_;
}

void Renderer::paintPage(QPainter& p, int page) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double left = page_.left();
    const double width = page_.width();
    double y = page_.top();

    // With no records, placeholders are expanded against an empty record and the variables.
    const Record empty;
    const Record& first = records_.empty() ? empty : records_.front();
    const Record& last = records_.empty() ? empty : records_.back();

    p.setPen(Qt::black);
    p.setFont(fontAt(kTitlePt, true, dpi_));
    p.drawText(QRectF(left, y, width, titleH_), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               expandPlaceholders(project_.title, first, variables_));
    y += titleH_;
    if (subtitleH_ > 0) {
        p.setFont(fontAt(kSubtitlePt, false, dpi_));
        p.drawText(QRectF(left, y, width, subtitleH_), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   expandPlaceholders(project_.subtitle, first, variables_));
        y += subtitleH_;
    }
    y += mm(3);

    const std::vector<double> widths = columnWidths();
    const double pad = mm(1.5);
    double tableW = 0;
    for (double w : widths)
        tableW += w;

    // Column headings on a grey band.
    p.setFont(fontAt(kBodyPt, true, dpi_));
    p.fillRect(QRectF(left, y, tableW, headH_), QColor(0xE4, 0xE4, 0xE4));
    double x = left;
    for (size_t c = 0; c < widths.size(); ++c) {
        p.drawText(QRectF(x + pad, y, std::max(0.0, widths[c] - 2 * pad), headH_),
                   qtAlign(project_.columns[c].align) | Qt::TextSingleLine, project_.columns[c].heading);
        x += widths[c];
    }
    y += headH_;

    // The records of this page.
    const int n = int(records_.size());
    // On a page added only for the summary, from is at or past the record count, so that page
    // shows the headings and no rows.
    const int from = page * rowsPerPage_;
    const int to = std::min(n, from + rowsPerPage_);
    p.setFont(fontAt(kBodyPt, false, dpi_));
    QPen rule(QColor(0xC8, 0xC8, 0xC8));
    rule.setWidthF(std::max(1.0, mm(0.2)));
    for (int r = from; r < to; ++r) {
        x = left;
        for (size_t c = 0; c < widths.size(); ++c) {
            // A field missing from the record leaves its cell empty. Longer text is cut with an
            // ellipsis to the cell width minus padding.
            const Declaration* d = find(records_[size_t(r)], project_.columns[c].field);
            const QString text = d ? displayText(*d) : QString();
            const QRectF cell(x + pad, y, std::max(0.0, widths[c] - 2 * pad), rowH_);
            p.drawText(cell, qtAlign(project_.columns[c].align) | Qt::TextSingleLine,
                       QFontMetricsF(p.font(), p.device()).elidedText(text, Qt::ElideRight, cell.width()));
            x += widths[c];
        }
        y += rowH_;
        p.setPen(rule);
        p.drawLine(QPointF(left, y), QPointF(left + tableW, y));
        p.setPen(Qt::black);
    }

    // The summary after the last record.
    const bool lastPage = page == pages_ - 1;
    // The summary appears on the last page only, 2 mm below the last row, and its placeholders
    // take the last record's values.
    if (lastPage && !project_.summary.isEmpty()) {
        y += mm(2);
        p.setFont(fontAt(kBodyPt, true, dpi_));
        p.drawText(QRectF(left, y, width, rowH_), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   expandPlaceholders(project_.summary, last, variables_));
    }

    p.setFont(fontAt(kFootPt, false, dpi_));
    // Page numbers start at 1, and the total counts the summary page when there is one.
    p.drawText(QRectF(left, page_.bottom() - footH_, width, footH_), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages_));
    p.restore();
}

bool Renderer::print(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool ok = paintAll(*this, printer, painter);
    // end() is called even after a failed paint; either failure gives false.
    return painter.end() && ok;
}

} // namespace report
