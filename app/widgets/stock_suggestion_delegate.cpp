#include "widgets/stock_suggestion_delegate.h"

#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/td_fonts.h"

namespace {

// Draws `text` left-aligned in `box`. A line wider than its box (a label's
// box is its advance in whole pixels) is clipped to it, as
// QPainter::drawText() clips it: the ink past the box is not drawn.
void drawLine(QPainter& painter, TextLineCache& lines, const QRect& box, const QString& text) {
  if (text.isEmpty() || box.width() <= 0) return;
  if (lines.lineSize(text, box.width()).width() <= box.width()) return lines.draw(painter, box, text, Qt::AlignLeft);
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  lines.draw(painter, box, text, Qt::AlignLeft);
  painter.restore();
}

}  // namespace

StockSuggestionDelegate::StockSuggestionDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize StockSuggestionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight);
}

TextLineCache& StockSuggestionDelegate::texts() const {
  const QFont font = TdFonts::font(14);
  if (!texts_ || texts_->font() != font) {
    texts_.emplace(font);
    labelWidths_.clear();
  }
  return *texts_;
}

int StockSuggestionDelegate::labelWidth(const QString& label) const {
  if (label.isEmpty()) return 0;
  auto found = labelWidths_.constFind(label);
  if (found == labelWidths_.constEnd()) found = labelWidths_.insert(label, texts_->metrics().horizontalAdvance(label));
  return *found;
}

void StockSuggestionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  painter->save();
  const QRect row = option.rect;
  // A light veil over the card's colour for the row under the mouse and the
  // row the arrow keys reached.
  if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
    painter->fillRect(row, TdFixedColors::of(TdFixedColors::kPopupRowHighlight));

  TextLineCache& lines = texts();
  painter->setFont(lines.font());
  painter->setPen(TdColorConfig().COLOR_FFFFFF_2222222);

  const QString label = index.data(StockSuggestionModel::MarketLabelRole).toString();
  const int labelWide = labelWidth(label);
  const int codeLeft = row.left() + kLeadingGap;
  const int nameLeft = codeLeft + kCodeWidth;
  const int labelRight = row.right() + 1 - kTrailingGap;
  const int nameRight = labelRight - labelWide - kLabelGap;

  // The cache cuts a text that does not fit with an ellipsis, as
  // QFontMetrics::elidedText() does.
  const QString code = index.data(Qt::DisplayRole).toString();
  drawLine(*painter, lines, QRect(codeLeft, row.top(), kCodeWidth, row.height()), code);
  drawLine(*painter, lines, QRect(nameLeft, row.top(), qMax(0, nameRight - nameLeft), row.height()),
           index.data(StockSuggestionModel::NameRole).toString());
  if (labelWide > 0)
    drawLine(*painter, lines, QRect(labelRight - labelWide, row.top(), labelWide, row.height()), label);
  painter->restore();
}
