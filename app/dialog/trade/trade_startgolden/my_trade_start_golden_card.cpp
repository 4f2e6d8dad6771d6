#include "dialog/trade/trade_startgolden/my_trade_start_golden_card.h"

#include "common/color/td_color_config.h"
#include "dialog/trade/trade_startgolden/trade_start_golden_logic.h"
#include "platform/translations.h"
#include "services/bean/resp_bankcard_list.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "widgets/td_fonts.h"

QString MyTradeStartGoldenCard::rowText(const BankCardListModel& card) {
  return card.bankName + QStringLiteral("  ") + translate(QStringLiteral("尾号")) + card.cardNoTail;
}

MyTradeStartGoldenCard::MyTradeStartGoldenCard(QList<std::shared_ptr<const BankCardListModel>> cards,
                                               QWidget* parent)
    : QListWidget(parent), cards_(std::move(cards)) {
  setObjectName(QStringLiteral("startGoldenCardList"));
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
  for (const std::shared_ptr<const BankCardListModel>& card : cards_) {
    auto* item = new QListWidgetItem(rowText(*card), this);
    item->setSizeHint(QSize(TradeStartGoldenLogic::kPopWidth, TradeStartGoldenLogic::kRowHeight));
  }
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = this->row(item);
    if (row >= 0 && row < cards_.size()) eventFinanceBus().fire(EventStartGoldenResult{cards_[row]});
  });
}
