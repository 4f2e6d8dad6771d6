#include "pages/main/main_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/main/main_logic.h"
#include "pages/main/widget/main_status_bar.h"
#include "pages/main/widget/search_focus_guard.h"
#include "pages/main/widget/side_navigation.h"
#include "pages/main/widget/window_buttons.h"
#include "pages/market/market_page.h"
#include "pages/message/message_page.h"
#include "pages/mine/mine_page.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_page.h"
#include "pages/stock/stock_logic.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/trade_page.h"
#include "platform/get.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/divider_line.h"
#include "widgets/keep_alive_page.h"
#include "widgets/optioanl_list_view.h"

MainPage::MainPage(QWidget* parent)
    : QWidget(parent),
      pages_(buildPages()),
      logic_(platform::Get::put<MainLogic>()),
      state_(logic_.state()),
      alive_(&logic_),
      titleBar_(new WindowButtons(logic_, this)),
      navigation_(new SideNavigation(
          state_.itemList, state_.selectedIndex(),
          [logic = QPointer<MainLogic>(&logic_)](int index) {
            if (logic) logic->switchTap(index);
          },
          [logic = QPointer<MainLogic>(&logic_)] {
            if (logic) logic->setting();
          },
          this)),
      pageHost_(new QStackedWidget(this)),
      statusBar_(new MainStatusBar(logic_, this)) {
  setObjectName(QStringLiteral("mainPage"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, TdColorConfig().COLOR_1E1F22_F7F9FB);
  setPalette(palette);

  if (titleBar_->objectName().isEmpty()) titleBar_->setObjectName(QStringLiteral("windowButtons"));
  titleBar_->setFixedHeight(WindowButtons::kHeight);
  pageHost_->setObjectName(QStringLiteral("mainPageHost"));

  // The pages change only by the controller's jumps, without animation.
  for (QWidget* page : pages_) pageHost_->addWidget(page);
  pageHost_->setCurrentIndex(state_.pageController.page());
  connect(&state_.pageController, &platform::PageController::pageChanged, pageHost_,
          [host = pageHost_](int page) { host->setCurrentIndex(page); });

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(navigation_);
  body->addWidget(DividerLine::vertical(this));
  body->addWidget(pageHost_, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(titleBar_);
  column->addWidget(DividerLine::horizontal(this));
  column->addLayout(body, 1);
  column->addWidget(DividerLine::horizontal(this));
  column->addWidget(statusBar_);

  state_.selectedIndex.listen(this, [this] { rebuildNavigation(); });
  // Subscribed after the controller's own language handler (it subscribed
  // when it was registered), so the descriptors are rebuilt when this runs.
  languageSubscription_ = eventbus().on<EventLanguage>(this, [this](const EventLanguage&) { retranslate(); });
  new SearchFocusGuard(this, state_.searchFocusNode);
}

MainPage::~MainPage() = default;

QList<QWidget*> MainPage::buildPages() {
  // In page order: the stock page's and the trade screen's controllers look
  // the watchlist's up when they are created.
  auto* market = new MarketPage;
  auto* optional = new OptionalPage;
  auto* stock = new StockPage;
  OptionalLogic& watchlist = optional->logic();
  StockLogic& stockLogic = stock->logic();
  // The stock page's left panel is the compact watchlist: a click there
  // selects the row and shows its stock on the page.
  stock->setOptionalPanel(new OptionalListView(watchlist, [&watchlist, &stockLogic](const std::shared_ptr<StockInfo>& s) {
    watchlist.onStockClick(s);
    stockLogic.onStockClick(s);
  }));
  // The page's star adds or removes the stock: the watchlist follows.
  connect(&stockLogic, &StockLogic::optionalChanged, &watchlist, [&watchlist] { watchlist.getOptionalList(); });
  return {new KeepAlivePage(market),        new KeepAlivePage(optional),     new KeepAlivePage(stock),
          new KeepAlivePage(new TradePage), new KeepAlivePage(new MinePage), new KeepAlivePage(new MessagePage)};
}

void MainPage::rebuildNavigation() {
  if (alive_) navigation_->rebuild(state_.itemList, state_.selectedIndex());
}

void MainPage::retranslate() {
  if (!alive_) return;
  rebuildNavigation();
  statusBar_->refreshButtons();
  // The navigation's width follows its titles, and the pages kept behind
  // the shown one change their own widths unseen (a hidden page tells no
  // one): the whole frame is laid out again for the new language.
  for (int i = 0; i < pageHost_->count(); ++i) pageHost_->widget(i)->updateGeometry();
  pageHost_->updateGeometry();
  if (layout()) {
    layout()->invalidate();
    layout()->activate();
  }
}

void MainPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void MainPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (readyAnnounced_) return;
  readyAnnounced_ = true;
  // After the first frame.
  QTimer::singleShot(0, &logic_, [logic = &logic_] { logic->onReady(); });
}
