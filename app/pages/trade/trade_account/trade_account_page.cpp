/*
 * Shows the login state and funds of the trading account and keeps them in step with the main
 * window. bind() finds the main window's controller, takes or creates the panel's own controller
 * and watches two updates: one redraws the account line, the other replaces the body with figures
 * or a prompt. It runs from the constructor and again on each show, so a main window that appears
 * later is picked up. The rebuild methods read the shared MainState through the panel's controller
 * and do nothing while unbound.
 */
#include "pages/trade/trade_account/trade_account_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/fixed_colors.h"
#include "common/color/td_color_config.h"
#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/setting/setting_account_safety/account_placeholder_page.h"
#include "pages/trade/trade_account/trade_account_logic.h"
#include "pages/trade/widget/trade_section_header.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/dialog_parts.h"
#include "widgets/td_icon_button.h"

namespace {

constexpr int kHeadHeight = 32;
constexpr int kAccountLineHeight = 36;
constexpr int kAccountGap = 10;
constexpr int kMarkGap = 15;
constexpr int kFigureLineHeight = 25;
constexpr int kCurrencyGap = 15;
// With the panel 260 high, the top line's 1, the head's 32, the account line's 36 and the gap's 10
// leave 181 for the body, just enough for this.
constexpr int kPromptHeight = 180;
constexpr int kSide = 10;
constexpr int kRefreshWidth = 20;
const QString kNone = QStringLiteral("--");

BtnInfo refreshInfo() {
  BtnInfo info;
  info.title = translate(QStringLiteral("刷新"));
  info.image = QStringLiteral("assets/images/list_icon_refresh.png");
  info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
  info.size = QSize(kRefreshWidth, kRefreshWidth);
  return info;
}

// One figure: the label at the left, the value at the right.
QWidget* figureLine(const QString& labelKey, const QString& value, const QColor& valueColor, QWidget* parent) {
  const TdColorConfig colors;
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("tradeTitlePage"));
  line->setFixedHeight(kFigureLineHeight);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(DialogParts::label(translate(labelKey), 14, colors.COLOR_8D9CAC_555555, line));
  row->addStretch(1);
  QLabel* shown = DialogParts::label(value, 14, valueColor, line, {.objectName = "tradeFigureValue"});
  row->addWidget(shown);
  return line;
}

// The member pointer picks the amount, so one helper serves both principals; an asset not there
// gives "--" rather than a zero.
QString money(const std::shared_ptr<UnitAssetInfo>& asset, double UnitAssetInfo::*field) {
  return asset ? AppTool::formatMoney((*asset).*field, 2) : kNone;
}

}  // namespace

TradeAccountPage::TradeAccountPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradeAccountPage"));
  setFixedHeight(kHeight);
  const TdColorConfig colors;

  auto* head = new TradeSectionHeader(QStringLiteral("账户"), kHeadHeight, this);
  head->setObjectName(QStringLiteral("tradeAccountRefresh"));
  // The controller holds the main window by plain reference, so a click must first make sure both
  // are still there.
  refresh_ = new TdIconButton(refreshInfo(), [this] {
    if (bound()) logic_->refresh();
  }, head);
  refresh_->setObjectName(QStringLiteral("tradeAccountRefreshButton"));
  // Stays hidden until rebuildAccount finds the account logged in, also when there is no main
  // window yet.
  refresh_->hide();
  head->row()->addWidget(refresh_);

  auto* account = new QWidget(this);
  account->setObjectName(QStringLiteral("tradeInformationPage"));
  account->setFixedHeight(kAccountLineHeight);
  accountLine_ =
      DialogParts::label(QString(), 14, colors.COLOR_EEEEEE_222222, account, {.objectName = "tradeAccountLine"});
  accountMark_ =
      DialogParts::label(QString(), 14, colors.COLOR_67737D_8D9CAC, account, {.objectName = "tradeAccountMark"});
  auto* accountRow = new QHBoxLayout(account);
  accountRow->setContentsMargins(kSide, 0, kSide, 0);
  accountRow->setSpacing(kMarkGap);
  accountRow->addWidget(accountLine_);
  accountRow->addWidget(accountMark_);
  accountRow->addStretch(1);

  bodySlot_ = new QVBoxLayout;
  bodySlot_->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout(this);
  // The 1 at the top and right keeps the children off the lines that paintEvent draws there.
  column->setContentsMargins(0, 1, 1, 0);
  column->setSpacing(0);
  column->addWidget(head);
  column->addWidget(account);
  column->addSpacing(kAccountGap);
  column->addLayout(bodySlot_, 1);
  bind();
}

// A controller taken over from another panel is left registered; only one put here is removed.
TradeAccountPage::~TradeAccountPage() {
  if (ownsLogic_) platform::Get::removeIfSame(logic_.data());
}

bool TradeAccountPage::bound() const { return logic_ && main_; }

void TradeAccountPage::bind() {
  auto* main = platform::Get::tryFind<MainLogic>();
  // Without a main window the next show tries again; with the same one still bound, returning here
  // avoids watching it twice.
  if (!main || (bound() && main_ == main)) return;
  // A main window registered since replaces the one bound before.
  if (main_) main_->disconnect(this);
  // An owned controller refers to the old main window, so it goes before a new one is put.
  if (ownsLogic_) platform::Get::removeIfSame(logic_.data());
  main_ = main;
  // The first registration over this main window stays (another panel's
  // controller is taken while its panel lives).
  auto* registered = platform::Get::tryFind<TradeAccountLogic>();
  // A registered controller is shared only if it serves this same main window; one over another
  // window would read the wrong state, so a new one is put and owned.
  ownsLogic_ = !registered || &registered->main() != main;
  logic_ = ownsLogic_ ? &platform::Get::put<TradeAccountLogic>(*main) : registered;
  main->watch(this, {main_update::kUserAccount}, [this] { rebuildAccount(); });
  main->watch(this, {main_update::kUnitAsset}, [this] { rebuildFigures(); });
  rebuildAccount();
  rebuildFigures();
}

void TradeAccountPage::rebuildAccount() {
  if (!bound()) return;
  const MainState& main = *logic_->state().mainState;
  const std::optional<DBUserTradeAccount>& row = main.stockTradeAccount;
  refresh_->setVisible(main.loginType == MainState::kStockAccountLoggedIn);
  switch (main.loginType) {
    case MainState::kStockAccountLoggedIn:
      accountLine_->setText(translate(QStringLiteral("证券账号")) + QLatin1Char(' ') +
                            (row && row->accountNo ? *row->accountNo : kNone));
      accountMark_->clear();
      break;
    case MainState::kStockAccountOpened:
      // An opened account is shown by its user id, not by its account number as in the case above.
      accountLine_->setText(QStringLiteral("证券 ") + (row && row->userId ? QString::number(*row->userId) : kNone));
      accountMark_->setText(QStringLiteral("(未登录)"));
      break;
    default:
      accountLine_->setText(QStringLiteral("证券"));
      accountMark_->setText(QStringLiteral("(未开户)"));
      break;
  }
  // The logged-in case leaves the mark empty; hiding it then also drops its spacing of 15 from the
  // row.
  accountMark_->setVisible(!accountMark_->text().isEmpty());
}

void TradeAccountPage::rebuildFigures() {
  if (!bound()) return;
  const MainState& main = *logic_->state().mainState;
  // Null the first time, which delete ignores. Deleting the old body also takes it out of
  // bodySlot_, and both branches below set body_ again, so it is not left dangling.
  delete body_;
  if (main.loginType == MainState::kStockAccountLoggedIn) {
    const TdColorConfig colors;
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("tradeAccountShowPage"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(kSide, 0, kSide, 0);
    column->setSpacing(0);
    // The two arrays run in parallel: entry 0 pairs the HKD asset with its heading, entry 1 the
    // CNH one.
    const std::shared_ptr<UnitAssetInfo>* assets[] = {&main.hkdUnitAsset, &main.cnhUnitAsset};
    const char* currencies[] = {"HKD", "CNH"};
    for (int i = 0; i < 2; ++i) {
      if (i > 0) column->addSpacing(kCurrencyGap);
      column->addWidget(DialogParts::label(QString::fromLatin1(currencies[i]), 14, colors.COLOR_FFFFFF_2222222, body_));
      column->addWidget(figureLine(QStringLiteral("当前本金"), money(*assets[i], &UnitAssetInfo::currentCash),
                                   TdFixedColors::accent(), body_));
      column->addWidget(figureLine(QStringLiteral("可用本金"), money(*assets[i], &UnitAssetInfo::fycash),
                                   colors.COLOR_EEEEEE_222222, body_));
    }
    column->addStretch(1);
  } else {
    const AccountPlaceholderPage::Look look{
        kPromptHeight, main.loginType == MainState::kStockAccountOpened ? QSize(110, 26) : QSize(100, 26), true};
    body_ = main.loginType == MainState::kStockAccountOpened ? AccountPlaceholderPage::unLoginAccountPage(this, look)
                                                              : AccountPlaceholderPage::unopenAccountPage(this, look);
    body_->setObjectName(QStringLiteral("tradeLoginPage"));
  }
  bodySlot_->addWidget(body_, 0, Qt::AlignTop);
}

void TradeAccountPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  bind();
}

void TradeAccountPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The button and the figure labels hold text translated when they were filled, so a new
    // language means filling them again.
    refresh_->setInfo(refreshInfo());
    rebuildAccount();
    rebuildFigures();
  }
  QWidget::changeEvent(event);
}

void TradeAccountPage::paintEvent(QPaintEvent*) {
  // Lines on the top and the right side.
  QPainter painter(this);
  const QColor line = TdColorConfig().COLOR_111111_EEF1F3;
  painter.fillRect(QRect(0, 0, width(), 1), line);
  painter.fillRect(QRect(width() - 1, 0, 1, height()), line);
}
