#include "ListLayout.h"

#include <QDateTime>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

#include "TextFormat.h"

namespace ListLayout {

void FitColumns(QTreeView* view, int stretching, const std::vector<QString>& samples) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(24);
    const int columns = view->model() ? view->model()->columnCount() : 0;
    // Room for the cell margins, the sort arrow and the header's own frame.
    const int padding = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view) * 2 + 28;
    for (int column = 0; column < columns; ++column) {
        if (column < stretching) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            continue;
        }
        const size_t sample = size_t(column - stretching);
        const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
        int width = header->fontMetrics().horizontalAdvance(caption);
        if (sample < samples.size())
            width = std::max(width, view->fontMetrics().horizontalAdvance(samples[sample]));
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, width + padding);
    }
}

void ShowSortIndicator(QTreeView* view, int mode) {
    QHeaderView* header = view->header();
    const int columns = view->model() ? view->model()->columnCount() : 0;
    if (mode <= 0 || columns == 0) {
        header->setSortIndicatorShown(false);
        return;
    }
    header->setSortIndicatorShown(true);
    header->setSortIndicator(std::min((mode - 1) / 2, columns - 1),
                             mode % 2 == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void ShowSortIndicatorAt(QTreeView* view, int column, bool ascending) {
    QHeaderView* header = view->header();
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QString WidestSizeText() {
    return QString::fromStdString(SizeText(int64_t(1023.99 * 1024 * 1024 * 1024)));
}

QString WidestDateText() {
    // Two-digit day, month, hour and minute give the widest form of the user's format.
    return QString::fromStdString(
        DateText(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)).toSecsSinceEpoch()));
}

QString WidestCountText() {
    return QStringLiteral("99999999");
}

QRect FittedToScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty())
        return wanted;
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() + 1 - fitted.height()));
    return fitted;
}

QRect FirstStartBounds(const QSize& defaultSize, const QRect& available) {
    if (available.isEmpty())
        return QRect(QPoint(0, 0), defaultSize);
    const QSize size = QSize(available.width() * 2 / 3, available.height() * 2 / 3)
                           .expandedTo(defaultSize)
                           .boundedTo(available.size());
    QRect bounds(QPoint(0, 0), size);
    bounds.moveCenter(available.center());
    return bounds;
}

} // namespace ListLayout
