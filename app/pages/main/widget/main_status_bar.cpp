/*
 * Assembles the status row and connects it to MainLogic in both directions. The tickers pull their
 * records from the controller's state at each paint, while the two buttons hold copies of their
 * descriptors that refreshNetwork() and refreshButtons() must push again after a change. Clicks go
 * back to the controller as order() and onStockDoubleClick().
 */
#include "pages/main/widget/main_status_bar.h"

#include <QHBoxLayout>
#include <QPointer>

#include "pages/main/main_logic.h"
#include "pages/main/widget/index_ticker_bar.h"
#include "services/bean/stock_info.h"
#include "widgets/divider_line.h"
#include "widgets/td_click_image_and_title_btn.h"

namespace {

// Copies the descriptor as it is now; a later change of the state does not reach the button by
// itself.
TdClickImageAndTitleBtn::Options buttonOptions(const BtnInfo& info, std::function<void()> onTap) {
  TdClickImageAndTitleBtn::Options options;
  options.image = info.image;
  options.minSize = QSize(MainStatusBar::kButtonMinWidth, MainStatusBar::kHeight);
  options.title = info.title;
  options.titleColor = info.color;
  options.onTap = std::move(onTap);
  return options;
}

}  // namespace

// The callbacks hold a QPointer rather than logic_, because a paint or a click can still come
// after the controller has been deleted. The tickers then get an empty list and a click does
// nothing. The network button gets an empty onTap: it only shows a state.
MainStatusBar::MainStatusBar(MainLogic& logic, QWidget* parent)
    : QWidget(parent),
      logic_(logic),
      tickers_(new IndexTickerBar(
          [logic = QPointer<MainLogic>(&logic)] {
            return logic ? logic->state().indexInfos : QList<std::shared_ptr<StockInfo>>{};
          },
          this)),
      order_(new TdClickImageAndTitleBtn(buttonOptions(logic.state().orderBtn,
                                                       [logic = QPointer<MainLogic>(&logic)] {
                                                         if (logic) logic->order();
                                                       }),
                                         this)),
      network_(new TdClickImageAndTitleBtn(buttonOptions(logic.state().networkStatusBtn, {}), this)) {
  setObjectName(QStringLiteral("mainStatusBar"));
  setFixedHeight(kHeight);
  order_->setObjectName(QStringLiteral("statusOrderButton"));
  network_->setObjectName(QStringLiteral("statusNetworkButton"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Only the tickers stretch. Their minimum size hint is 0 x 0, so a narrow window drops tickers
  // instead of being held wide by them.
  row->addWidget(tickers_, 1);
  row->addWidget(DividerLine::vertical(this));
  row->addWidget(order_);
  row->addWidget(DividerLine::vertical(this));
  row->addWidget(network_);

  // A single click on a ticker runs the same handler as a double click on a stock.
  connect(tickers_, &IndexTickerBar::stockClicked, this,
          [logic = QPointer<MainLogic>(&logic_)](const std::shared_ptr<StockInfo>& stock) {
            if (logic) logic->onStockDoubleClick(stock);
          });
  // Only a repaint request: Qt merges the requests of a burst of quotes.
  logic_.watch(tickers_, {}, [bar = tickers_] { bar->update(); });
  logic_.watch(this, {main_update::kNetwork}, [this] { refreshNetwork(); });
}

// Reads through the logic_ reference without a check, so the controller must be alive. Image,
// title and colour are set together, or the button would show a mix of two states.
void MainStatusBar::refreshNetwork() {
  const BtnInfo& info = logic_.state().networkStatusBtn;
  network_->setImage(info.image);
  network_->setTitle(info.title);
  network_->setTitleColor(info.color);
}

// After construction this is the one place in the class that updates the order button, since
// neither watch in the constructor covers it.
void MainStatusBar::refreshButtons() {
  // Called by the main page, which checks that the controller still lives.
  const BtnInfo& order = logic_.state().orderBtn;
  order_->setImage(order.image);
  order_->setTitle(order.title);
  order_->setTitleColor(order.color);
  refreshNetwork();
}
