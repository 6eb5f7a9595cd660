#pragma once
// How the report lists lay out: the name columns share the spare width, the value columns fit
// their widest value and caption, and the sorted column shows its indicator.
#include <QRect>
#include <QString>
#include <vector>

class QTreeView;

namespace ListLayout {

// Columns [0, stretching) take the spare width; each later column fits its caption and the
// sample of its widest value (samples[i - stretching]).
void FitColumns(QTreeView* view, int stretching, const std::vector<QString>& samples);

// Sort modes come in pairs per column, odd ascending and even descending (1, 2: the first column);
// 0 is no sort. Modes past the last column belong to the last one.
void ShowSortIndicator(QTreeView* view, int mode);
// The same for a list whose codes do not follow its columns: the column (none when negative).
void ShowSortIndicatorAt(QTreeView* view, int column, bool ascending);

// Samples of the widest texts of the value columns.
QString WidestSizeText();
QString WidestDateText();
QString WidestCountText();

// The bounds moved and shrunk as needed to lie wholly inside the available area of the screen.
QRect FittedToScreen(const QRect& wanted, const QRect& available);
// Where the window opens the first time: about two thirds of the screen's available area, never
// smaller than its default size nor larger than the area, centred in it.
QRect FirstStartBounds(const QSize& defaultSize, const QRect& available);

} // namespace ListLayout
