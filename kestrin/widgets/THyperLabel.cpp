/*
 * Gives a label the behaviour of a link: a left click, a key and a screen reader's press all end
 * in the clicked signal, and whoever is connected to it decides what happens.
 */
#include "THyperLabel.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "THyperLabelAccessible.h"

THyperLabel::THyperLabel(const QString& address, QWidget* parent) : QLabel(address, parent) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setForegroundRole(QPalette::Link);
    // The initializer runs with the first label only, so the factory is installed once however
    // many labels follow.
    static const bool registered = [] {
        QAccessible::installFactory(THyperLabelAccessible::Factory);
        return true;
    }();
    (void)registered;
}

// The palette's own link colours, so a dark theme keeps the link readable.
void THyperLabel::enterEvent(QEnterEvent* event) {
    setForegroundRole(QPalette::LinkVisited);
    QLabel::enterEvent(event);
}

void THyperLabel::leaveEvent(QEvent* event) {
    setForegroundRole(QPalette::Link);
    QLabel::leaveEvent(event);
}

void THyperLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the label does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void THyperLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        emit clicked();
        // Not passed to QLabel, so the key does not travel on to the parent widget.
        return;
    }
    QLabel::keyPressEvent(event);
}

void THyperLabel::paintEvent(QPaintEvent* event) {
    // The text is painted first, so that the focus frame lies on top.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
