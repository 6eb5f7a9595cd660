#pragma once
// The system's style, with check boxes that stay visible on a dark palette: some styles outline an
// unchecked box in a shade darker than the window, which on a dark list is no outline at all, and
// this program's lists are ticked box by box.
#include <QProxyStyle>

class TReadableCheckStyle : public QProxyStyle {
public:
    explicit TReadableCheckStyle(const QString& baseStyle);
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
