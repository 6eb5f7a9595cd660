#pragma once
#include <QLabel>

// A web address shown as a link: underlined, in the palette's link colour, its visited-link colour
// while the pointer is over it. It takes the keyboard focus (Tab) and opens with Enter or Space.
class THyperLabel : public QLabel {
    Q_OBJECT
public:
    explicit THyperLabel(const QString& address, QWidget* parent = nullptr);
    // Opens the link as a click does (a screen reader's press action).
    void Activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
