/*
 * Lets the base style draw first, then adds a thin square outline over check box indicators when
 * the palette's base colour is dark.
 */
#include "TReadableCheckStyle.h"

#include <QPainter>
#include <QStyleOption>

TReadableCheckStyle::TReadableCheckStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void TReadableCheckStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool checkBox = element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck;
    const bool darkPalette = option->palette.color(QPalette::Base).lightness() < 128;
    if (!checkBox || !darkPalette)
        return;
    // An outline in the text's colour, half strong: as visible as the text, quieter than it.
    QColor outline = option->palette.color(QPalette::Text);
    outline.setAlpha(option->state & State_Enabled ? 160 : 80);
    // The outline is a square of the shorter side, centred: an option of 20 by 16 gets a box of
    // 16.
    const int side = std::min(option->rect.width(), option->rect.height());
    QRect box(0, 0, side, side);
    box.moveCenter(option->rect.center());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(outline);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the shrunken
    // rectangle keeps the outline inside the box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->restore();
}
