/*
 * Lays out four radio tiles that share one callback and differ by index. A tile reports its index
 * through the callback; the mark is set from outside through setSelectedIndex.
 */
#include "pages/trade/trade_new/view/trade_num_select.h"

#include <QEvent>
#include <QHBoxLayout>

#include "pages/trade/order_trade/common/focus_link.h"
#include "platform/translations.h"

namespace {

// The fraction's divisor is the index plus one: 1 gives "1/2", 3 gives "1/4".
QString title(int index) {
  return index == 0 ? translate(QStringLiteral("全部")) : QStringLiteral("1/%1").arg(index + 1);
}

}  // namespace

TradeQuickNumPage::TradeQuickNumPage(const std::array<platform::FocusNode*, kChoices>& focusNodes,
                                     std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("tradeQuickNumPage"));
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kMargin, 0, kMargin, 0);
  row->setSpacing(0);
  for (int i = 0; i < kChoices; ++i) {
    // The group value -1 equals no tile's index, so nothing is marked at first. onChanged is
    // copied, not moved, since the next tile needs it too.
    auto* tile = new RadioListTileSuper<int>(i, -1, onChanged, title(i), {}, this);
    tile->setObjectName(QStringLiteral("quickNum%1").arg(i));
    tile->setFocusPolicy(Qt::ClickFocus);
    FocusLink::link(tile, focusNodes[i]);
    choices_[i] = tile;
    row->addWidget(tile, 1);
  }
}

void TradeQuickNumPage::setSelectedIndex(int index) {
  for (RadioListTileSuper<int>* tile : choices_) tile->setGroupValue(index);
}

void TradeQuickNumPage::changeEvent(QEvent* event) {
  // Only the first title is a translated word; the fractions read the same in every language.
  if (event->type() == QEvent::LanguageChange) choices_[0]->setTitle(title(0));
  QWidget::changeEvent(event);
}
