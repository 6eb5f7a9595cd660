#include "TPieChart.h"

#include <QPainter>
#include <algorithm>

TPieChart::TPieChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(80, 36);
    // The slices keep their own colours; background, edges and legend follow the theme, so a dark
    // theme stays readable.
    setAutoFillBackground(false);
}

void TPieChart::Clear() {
    slices_.clear();
    update();
}

void TPieChart::AddSlice(const QString& label, float percent, const QColor& color) {
    slices_.push_back({label, percent, color});
    // Values ordered descending: the larger slice first.
    std::stable_sort(slices_.begin(), slices_.end(),
                     [](const Slice& a, const Slice& b) { return a.percent > b.percent; });
    update();
}

// The pie on the left, the legend beside it: the panel is wide and low.
void TPieChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = std::max(10, std::min(height() - 6, width() / 2 - 6));
    const QRect pie(4, (height() - side) / 2, side, side);
    double total = 0;
    for (const Slice& s : slices_)
        total += std::max(0.0f, s.percent);
    if (total <= 0)
        return; // nothing to show: an empty chart
    int start = 90 * 16;
    for (const Slice& s : slices_) {
        const int span = int(-360.0 * 16 * std::max(0.0f, s.percent) / total);
        painter.setBrush(s.color);
        painter.setPen(palette().color(QPalette::Window));
        painter.drawPie(pie, start, span);
        start += span;
    }
    const int lineHeight = fontMetrics().height() + 2;
    int y = (height() - lineHeight * int(slices_.size())) / 2;
    const int x = pie.right() + 8;
    for (const Slice& s : slices_) {
        painter.setBrush(s.color);
        painter.setPen(Qt::NoPen);
        painter.drawRect(x, y + (lineHeight - 8) / 2, 8, 8);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(x + 12, y + fontMetrics().ascent(),
                         QString("%1 %2%").arg(s.label).arg(double(s.percent), 0, 'f', 2));
        y += lineHeight;
    }
}
