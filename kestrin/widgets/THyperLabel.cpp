#include "THyperLabel.h"

#include <QMouseEvent>

THyperLabel::THyperLabel(const QString& address, QWidget* parent) : QLabel(address, parent) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setColor(Qt::blue);
}

void THyperLabel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void THyperLabel::enterEvent(QEnterEvent* event) {
    setColor(Qt::red);
    QLabel::enterEvent(event);
}

void THyperLabel::leaveEvent(QEvent* event) {
    setColor(Qt::blue);
    QLabel::leaveEvent(event);
}

void THyperLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
