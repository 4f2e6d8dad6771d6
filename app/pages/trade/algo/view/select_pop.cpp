/*
 * Keeps translation keys in a string list model and translates each one only while its row is
 * painted. The model therefore stays the same in every language, and a click can be reported as a
 * plain row number. The delegate fixes the row height and draws the text; the view supplies the
 * background and the scrolling.
 */
#include "pages/trade/algo/view/select_pop.h"

#include <QEvent>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include "pages/trade/trade_new/manager/color_tool.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"

namespace {

constexpr int kTextSize = 12;
constexpr int kTextLeft = 10;

// A row: the key's translation, 10 px from the left, vertically centred.
class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The base paint is not called, so the style draws no hover, selection or focus mark, only text
  // over the viewport's colour. The view uses one painter for its rows, so save and restore keep
  // this font and pen from reaching the next one.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setFont(TdFonts::font(kTextSize));
    painter->setPen(TradeColorTool().leftTextColor());
    painter->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      translate(index.data().toString()));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base measures the untranslated key, so the width follows the key and not the text drawn.
    return {QStyledItemDelegate::sizeHint(option, index).width(), AlgoSelectPop::kRowHeight};
  }
};

}  // namespace

AlgoSelectPop::AlgoSelectPop(const QStringList& itemKeys, std::function<void(int)> onSelect, QWidget* parent)
    : QListView(parent) {
  setObjectName(QStringLiteral("algoSelectPop"));
  setModel(new QStringListModel(itemKeys, this));
  setItemDelegate(new RowDelegate(this));
  // Lets the view measure one row and reuse the result, which suits the constant row height.
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, TradeColorTool().popBgColor());
  viewport()->setPalette(palette);
  viewport()->setAutoFillBackground(true);
  connect(this, &QAbstractItemView::clicked, this, [onSelect = std::move(onSelect)](const QModelIndex& index) {
    // Calling an empty std::function throws, hence the test. The row is the position in itemKeys
    // from 0: the third key gives 2.
    if (onSelect) onSelect(index.row());
  });
}

void AlgoSelectPop::changeEvent(QEvent* event) {
  // Rows are translated as they are drawn: a language switch only redraws.
  if (event->type() == QEvent::LanguageChange) viewport()->update();
  QListView::changeEvent(event);
}
