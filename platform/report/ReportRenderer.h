#pragma once
// Lays a list project out on pages and paints it: on every page the title, the subtitle and the
// column headings, then as many records as fit, one per line; after the last record the summary;
// at the foot of every page "Pagina n di m".
#include "platform/report/ReportData.h"
#include "platform/report/ReportProject.h"

#include <QRectF>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace report {

class Renderer {
public:
    // `variables` fill placeholders that no field fills (the designer's sample).
    Renderer(const Project& project, const std::vector<Record>& records, std::vector<Declaration> variables = {});

    // Lays the pages out for a page of `pageRect` (device units, the printable area) on a device of
    // `dpi` dots per inch. Returns the number of pages (at least 1).
    int layout(const QRectF& pageRect, double dpi);
    int pageCount() const { return pages_; }

    // Paints one page (0-based) laid out by layout(); the painter is open on the device.
    void paintPage(QPainter& painter, int page) const;

    // Lays out and paints every page on a printer (or a PDF printer). False when it cannot paint.
    bool print(QPrinter& printer);


private:
    double mm(double v) const { return v * dpi_ / 25.4; }
    std::vector<double> columnWidths() const;   // device units, fitted to the page

    const Project& project_;
    const std::vector<Record>& records_;
    std::vector<Declaration> variables_;
    QRectF page_;
    double dpi_ = 72;
    int pages_ = 1;
    int rowsPerPage_ = 1;
    bool summaryOnOwnPage_ = false;
    double titleH_ = 0, subtitleH_ = 0, headH_ = 0, rowH_ = 0, footH_ = 0;
};

} // namespace report
