#include "widgets/bank_card_pop_list.h"

#include "common/color/td_color_config.h"
#include "platform/translations.h"
#include "services/bean/resp_bankcard_list.h"
#include "widgets/td_fonts.h"

QString BankCardPopList::rowText(const BankCardListModel& card) {
  return card.bankName + QStringLiteral("  ") + translate(QStringLiteral("尾号")) + card.cardNoTail;
}

BankCardPopList::BankCardPopList(QList<Card> cards, QSize rowSize, std::function<void(const Card&)> onPick,
                                 QWidget* parent)
    : QListWidget(parent), cards_(std::move(cards)) {
  const TdColorConfig colors;
  setFont(TdFonts::font(14));
  setFrameShape(QFrame::NoFrame);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; outline: none; }"
                               "QListWidget::item { padding-left: 10px; }"
                               "QListWidget::item:hover { background: %3; }")
                    .arg(colors.COLOR_2A2E34_F7F9FB.name(), colors.COLOR_EEEEEE_222222.name(),
                         colors.COLOR_393F48_E3EDF5.name()));
  for (const Card& card : cards_) {
    auto* item = new QListWidgetItem(rowText(*card), this);
    item->setSizeHint(rowSize);
  }
  connect(this, &QListWidget::itemClicked, this, [this, onPick = std::move(onPick)](QListWidgetItem* item) {
    const int row = this->row(item);
    if (row >= 0 && row < cards_.size() && onPick) onPick(cards_[row]);
  });
}
