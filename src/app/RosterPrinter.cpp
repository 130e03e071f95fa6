/*
 * Draws text lines onto a paged device with a single QPainter. The roster font is shrunk so the
 * widest line fits across the page, and a new page starts whenever the next line would pass the
 * bottom. When a progress callback is given, it is called about fifty times during drawing and
 * once more with 100 at the end.
 */
#include "app/RosterPrinter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "app/Widgets.h"

namespace ostravane {

namespace {

// Point size used whenever the widest line fits the page width.
constexpr double kPrintPoints = 10;
// Floor for shrinking: below this size, lines wider than the page run past its right edge.
constexpr double kSmallestPrintPoints = 6;
constexpr size_t kProgressReports = 50;

}  // namespace

bool PrintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines,
                const RosterProgress& progress) {
    QPainter painter;
    if (!painter.begin(&device)) return false;

    QFont font = RosterFont();
    font.setPointSizeF(kPrintPoints);
    size_t widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, line.size());
    const double pageWidth = painter.viewport().width();
    // Width estimate for a fixed-pitch font: the advance of 'M' times the longest line in bytes.
    // For example, wanted 1200 on a 960-wide page gives 10 × 960 / 1200 = 8 points.
    const double wanted =
        QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('M')) * static_cast<double>(widest);
    if (wanted > pageWidth) {
        font.setPointSizeF(std::max(kSmallestPrintPoints, kPrintPoints * pageWidth / wanted));
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = painter.viewport().height();

    // For 1000 lines the step is 20, which reports at rows 0, 20, …, 980: fifty reports. With
    // fewer than 50 lines the step is 1.
    const size_t step = std::max<size_t>(1, lines.size() / kProgressReports);
    double top = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (progress && i % step == 0) {
            progress(100.0 * static_cast<double>(i) / static_cast<double>(lines.size()));
        }
        // `top > 0` puts at least one line on each page, so a line taller than the page cannot
        // start empty pages forever.
        if (top > 0 && top + lineHeight > pageHeight) {
            device.newPage();
            top = 0;
        }
        // drawText takes a baseline, so the line's top is moved down by the ascent.
        painter.drawText(QPointF(0, top + metrics.ascent()), QString::fromStdString(lines[i]));
        top += lineHeight;
    }
    // Progress still reaches 100 when ending fails, and the failure shows only in the returned
    // value.
    const bool ended = painter.end();
    if (progress) progress(100);
    return ended;
}

}  // namespace ostravane
