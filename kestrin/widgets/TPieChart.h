#pragma once
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

// A pie chart of a few slices, the larger first, each with its label and percentage.
class TPieChart : public QWidget {
    Q_OBJECT
public:
    struct Slice {
        QString label;
        float percent;
        QColor color;
    };
    explicit TPieChart(QWidget* parent = nullptr);
    void Clear();
    void AddSlice(const QString& label, float percent, const QColor& color);
    const std::vector<Slice>& Slices() const { return slices_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Slice> slices_;
};
