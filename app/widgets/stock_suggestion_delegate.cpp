#include "widgets/stock_suggestion_delegate.h"

#include <QPainter>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "widgets/stock_suggestion_model.h"
#include "widgets/td_fonts.h"

StockSuggestionDelegate::StockSuggestionDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize StockSuggestionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), kRowHeight);
}

void StockSuggestionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  painter->save();
  const QRect row = option.rect;
  // A light veil over the card's colour for the row under the mouse and the
  // row the arrow keys reached.
  if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
    painter->fillRect(row, TdFixedColors::of(TdFixedColors::kPopupRowHighlight));

  const QFont font = TdFonts::font(14);
  const QFontMetrics metrics(font);
  painter->setFont(font);
  painter->setPen(TdColorConfig().COLOR_FFFFFF_2222222);

  const QString label = index.data(StockSuggestionModel::MarketLabelRole).toString();
  const int labelWidth = label.isEmpty() ? 0 : metrics.horizontalAdvance(label);
  const int codeLeft = row.left() + kLeadingGap;
  const int nameLeft = codeLeft + kCodeWidth;
  const int labelRight = row.right() + 1 - kTrailingGap;
  const int nameRight = labelRight - labelWidth - kLabelGap;

  const QString code = metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, kCodeWidth);
  const QString name =
      metrics.elidedText(index.data(StockSuggestionModel::NameRole).toString(), Qt::ElideRight,
                         qMax(0, nameRight - nameLeft));
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter->drawText(QRect(codeLeft, row.top(), kCodeWidth, row.height()), flags, code);
  painter->drawText(QRect(nameLeft, row.top(), qMax(0, nameRight - nameLeft), row.height()), flags, name);
  if (labelWidth > 0)
    painter->drawText(QRect(labelRight - labelWidth, row.top(), labelWidth, row.height()), flags, label);
  painter->restore();
}
