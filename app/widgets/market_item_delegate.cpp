/*
 * Paints quote table cells in two passes: first the row's ground with its separator lines, then
 * the content over it. paint() serves Qt's views and forwards to paintCell, which runs both passes
 * in that order. The name column gets a cut name and an optional tag, while the other columns go
 * through TextChangeAnimation with their flash progress. Both passes pick their colours from the
 * row's selection and have to agree on them.
 */
#include "widgets/market_item_delegate.h"

#include <QPainter>
#include <QtMath>

#include "common/color/fixed_colors.h"
#include "platform/translations.h"
#include "widgets/quote_table_source.h"
#include "widgets/td_fonts.h"

namespace {

// The name is cut at this width, or at the shorter one when the pool tag
// follows it.
constexpr int kNameWidth = 98;
// Shorter by 19, which is the gap of 5 plus the tag of 14, so a name with its tag takes no more
// room than a long name alone.
constexpr int kNameWidthWithTag = 79;
constexpr int kTagGap = 5;
constexpr int kTagSize = 14;

}  // namespace

// Each text cache belongs to one font: 14 for cell texts, 10 for the tag.
MarketItemDelegate::MarketItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), texts_(TdFonts::font(14)), tagTexts_(TdFonts::font(10)) {}

void MarketItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The cast is unchecked: the index must come from a MarketTableModel itself, not from a proxy
  // model in front of it.
  paintCell(*painter, option.rect, *static_cast<const MarketTableModel*>(index.model()), index.row(), index.column());
}

void MarketItemDelegate::paintCell(QPainter& painter, const QRect& r, const MarketTableModel& model, int row,
                                   int column) const {
  paintGround(painter, r, model, row);
  paintOnGround(painter, r, model, row, column);
}

void MarketItemDelegate::paintGround(QPainter& painter, const QRect& r, const MarketTableModel& model, int row) const {
  const bool selected = model.stock(row).isSelected;
  painter.fillRect(r, selected ? colors_.COLOR_283139_EFF6FC : colors_.COLOR_1E1F22_FFFFFF);
  const QColor& line = selected ? colors_.COLOR_3D5573_CFE3EB : colors_.COLOR_292D32_EEF1F3;
  // bottom() is the last pixel row inside the rectangle, so in a row 40 high starting at 0 the
  // line lies at y = 39.
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
  if (selected) painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
}

void MarketItemDelegate::paintOnGround(QPainter& painter, const QRect& r, const MarketTableModel& model, int row,
                                       int column) const {
  // Setting the font is skipped when the painter already has it, as when many cells are drawn in a
  // row.
  if (painter.font() != texts_.font()) painter.setFont(texts_.font());
  // Leaves out the last pixel row, so that a sweep does not cover the separator line.
  paintContent(painter, QRect(r.left(), r.top(), r.width(), r.height() - 1), model, row, column);
}

void MarketItemDelegate::paintContent(QPainter& painter, const QRect& cell, const MarketTableModel& model, int row,
                                      int column) const {
  const MarketTableModel::Cell c = model.cell(row, column);
  if (column == QuoteTable::kName) {
    const QRect box(cell.left() + kCellPadding, cell.top(), cell.width() - kCellPadding, cell.height());
    paintName(painter, box, c.text, c.color, model.stock(row).tradeState == 1, kNameWidth, kNameWidthWithTag);
    return;
  }
  const auto alignment = Qt::Alignment(model.source().columnTitles()[column].alignment);
  // The sweep is drawn with the ground paintCell just painted under it.
  const bool selected = model.stock(row).isSelected;
  // Must match what paintGround drew, top line included: the sweep images and copied texts carry
  // this ground in their pixels, and another colour would show as a patch. An unselected row has
  // no top line, hence 0.
  const TextChangeAnimation::Ground ground{
      selected ? colors_.COLOR_283139_EFF6FC.rgba() : colors_.COLOR_1E1F22_FFFFFF.rgba(),
      selected ? colors_.COLOR_3D5573_CFE3EB.rgba() : QRgb(0), sweeps_};
  TextChangeAnimation::paint(painter, texts_, cell, c.text, c.color, alignment, kCellPadding, c.flash, &ground);
}

void MarketItemDelegate::paintName(QPainter& painter, const QRect& box, const QString& name, const QColor& color,
                                   bool inPool, int width, int widthWithTag) const {
  // A narrow column cuts further: with the tag, a box 90 wide gives 79 and a box 60 wide gives 60.
  const int cut = std::min(inPool ? widthWithTag : width, box.width());
  painter.setPen(color);
  TextChangeAnimation::drawText(painter, texts_, QRect(box.left(), box.top(), cut, box.height()), name, Qt::AlignLeft);
  if (!inPool) return;
  // Measures the name with the same cut it was drawn with, so the tag follows the visible text. A
  // name 41.3 wide puts the tag 42 + 5 = 47 px from the box's left edge.
  const int x = box.left() + qCeil(texts_.layout(name, cut).size().width()) + kTagGap;
  paintTag(painter, QRectF(x, box.top() + (box.height() - kTagSize) / 2.0, kTagSize, kTagSize),
           TdFixedColors::of(TdFixedColors::kAccent), translate(QStringLiteral("池")));
}

void MarketItemDelegate::paintTag(QPainter& painter, const QRectF& tag, const QColor& color, const QString& text) const {
  // The tag changes font, pen, brush and antialiasing; restoring them gives the next cell the
  // painter as it was.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRoundedRect(tag, 2, 2);
  painter.setFont(tagTexts_.font());
  painter.setPen(TdFixedColors::of(TdFixedColors::kTextOnDark));
  TextChangeAnimation::drawText(painter, tagTexts_, tag.toRect(), text, Qt::AlignHCenter);
  painter.restore();
}
