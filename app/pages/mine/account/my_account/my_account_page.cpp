/*
 * Lays out the account overview and keeps it bound to the current MainLogic. bind() finds the main
 * controller, reuses or registers a MyAccountLogic for it and watches two updates: a user change
 * runs rebuildAccount(), which replaces the header, banner, card and action bar, and an asset
 * change runs scheduleFigures(), which leads to redrawFigures() when the timer fires. The figure
 * table is built once and only gets new values.
 */
#include "pages/mine/account/my_account/my_account_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/color/account_colors.h"
#include "common/image/td_theme_image.h"
#include "pages/main/main_logic.h"
#include "pages/mine/account/my_account/account_figures.h"
#include "pages/mine/account/my_account/widget/my_account_for_page.h"
#include "pages/mine/account/my_account/widget/my_operation_page.h"
#include "pages/mine/account/my_account/widget/my_refresh_page.h"
#include "pages/mine/account/my_account/widget/my_title_show_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/td_fonts.h"
#include "widgets/td_pixmaps.h"

namespace {

// The annual-review strip: the warning text and the arrow at its right; a tap
// anywhere on it runs the review action.
class AnnualBanner : public QWidget {
 public:
  AnnualBanner(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("annualBanner"));
    setCursor(Qt::PointingHandCursor);
    auto* text = new QLabel(translate(QStringLiteral("完成信息确认，点击此处可重新进行资料更新")), this);
    text->setObjectName(QStringLiteral("annualBannerText"));
    text->setFont(TdFonts::font(12));
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, TdAccountColors::of(TdAccountColors::kWarningText));
    text->setPalette(palette);
    auto* arrow = new QLabel(this);
    arrow->setFixedSize(14, 14);
    arrow->setScaledContents(true);
    arrow->setPixmap(TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("icon_more")), 2));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    row->addWidget(text, 1);
    row->addWidget(arrow);
    for (QWidget* child : {static_cast<QWidget*>(text), static_cast<QWidget*>(arrow)})
      child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

const RateMap& rates() {
  // Static because the function returns a reference, which must outlive the call.
  static const RateMap none;
  auto* splash = platform::Get::tryFind<SplashLogic>();
  return splash ? splash->state().rateMaps : none;
}

}  // namespace

MyAccountPage::MyAccountPage(QWidget* parent)
    : QWidget(parent),
      userSlot_(new QVBoxLayout),
      table_(new MyTitleShowPage(nullptr, nullptr, this)),
      actionSlot_(new QVBoxLayout) {
  setObjectName(QStringLiteral("myAccountPage"));
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMs);
  connect(&frame_, &QTimer::timeout, this, [this] { redrawFigures(); });

  userSlot_->setContentsMargins(0, 0, 0, 0);
  actionSlot_->setContentsMargins(0, 0, 0, 0);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(userSlot_);
  column->addWidget(table_, 1);
  column->addLayout(actionSlot_);
  bind();
  // bind() builds the parts itself once it finds a main controller; without one they still have to
  // be built here.
  if (!bound()) rebuildAccount();
}

MyAccountPage::~MyAccountPage() {
  // Only a controller this page registered is taken out; one it found in the registry stays there.
  if (ownsLogic_) platform::Get::removeIfSame(logic_.data());
}

bool MyAccountPage::bound() const { return logic_ && main_; }

// Runs at construction and whenever the page is shown, so it returns early while the same main
// controller and its logic are still there; otherwise each show would rebuild the parts and add
// further watches.
void MyAccountPage::bind() {
  auto* main = platform::Get::tryFind<MainLogic>();
  if (!main || (bound() && main_ == main)) return;
  // A main window registered since replaces the one bound before.
  if (main_) main_->disconnect(this);
  // Must happen before logic_ is overwritten below, while it still names the controller this page
  // put in.
  if (ownsLogic_) platform::Get::removeIfSame(logic_.data());
  main_ = main;
  auto* registered = platform::Get::tryFind<MyAccountLogic>();
  // A registered controller that serves another main controller is not reused, since its actions
  // and state point at that one.
  ownsLogic_ = !registered || registered->main() != main;
  logic_ = ownsLogic_ ? &platform::Get::put<MyAccountLogic>(*main) : registered;
  main->watch(this, {main_update::kUserAccount}, [this] { rebuildAccount(); });
  main->watch(this, {main_update::kUnitAsset}, [this] { scheduleFigures(); });
  rebuildAccount();
}

// Replaces the parts rather than updating them, as they take login type and callbacks in their
// constructors. Without a bound main controller the login type falls back to kNoStockAccount and
// the card gets a default state.
void MyAccountPage::rebuildAccount() {
  const MainState* main = bound() ? &main_->state() : nullptr;
  const int loginType = main ? main->loginType : MainState::kNoStockAccount;
  delete userPart_;
  // header_, banner_ and card_ are children of userPart_ and died with it; banner_ stays null when
  // no banner is due.
  header_ = nullptr;
  banner_ = nullptr;
  card_ = nullptr;
  userPart_ = new QWidget(this);
  userPart_->setObjectName(QStringLiteral("accountUserPart"));
  auto* column = new QVBoxLayout(userPart_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The callbacks hold a QPointer of their own, so a press after the controller is gone does
  // nothing.
  QPointer<MyAccountLogic> logic = logic_;
  header_ = new MyRefreshPage(
      loginType,
      [logic] {
        if (logic) logic->refresh();
      },
      userPart_);
  column->addWidget(header_);
  const std::optional<DBUser>* user = main ? &main->dbUser : nullptr;
  if (user && *user && (*user)->annualState.value_or(0) != 0) {
    banner_ = new AnnualBanner(
        [logic] {
          if (logic) logic->annualReview();
        },
        userPart_);
    column->addWidget(banner_);
  } else {
    column->addSpacing(7);
  }
  column->addSpacing(8);
  if (main) {
    card_ = new MyAccountForPage(
        loginType,
        [logic] {
          if (logic) logic->openAccount();
        },
        *main, userPart_);
  } else {
    const MainState none;
    card_ = new MyAccountForPage(loginType, [] {}, none, userPart_);
  }
  column->addWidget(card_);
  userSlot_->addWidget(userPart_);

  delete actions_;
  const auto act = [logic](void (MyAccountLogic::*action)()) {
    return [logic, action] {
      if (logic) (logic.data()->*action)();
    };
  };
  actions_ = new MyOperationPage(loginType, main ? main->organUserType : 0,
                                 {act(&MyAccountLogic::deposit), act(&MyAccountLogic::cash), act(&MyAccountLogic::hh),
                                  act(&MyAccountLogic::transfer), act(&MyAccountLogic::statement),
                                  act(&MyAccountLogic::todayRate), act(&MyAccountLogic::assetDesc)},
                                 this);
  actionSlot_->addWidget(actions_);
  // The new card has not been given its principal yet, so the figures are written at once rather
  // than left to the timer.
  redrawFigures();
}

void MyAccountPage::scheduleFigures() {
  // A running timer is left alone: updates that arrive meanwhile share its redraw, and a steady
  // stream of them cannot put it off.
  if (!frame_.isActive()) frame_.start();
}

void MyAccountPage::redrawFigures() {
  // This redraw already takes the newest values, so a pending one is dropped.
  frame_.stop();
  ++figureRedraws_;
  const MainState* main = bound() ? &main_->state() : nullptr;
  const UnitAssetInfo* hkd = main ? main->hkdUnitAsset.get() : nullptr;
  const UnitAssetInfo* cnh = main ? main->cnhUnitAsset.get() : nullptr;
  table_->setAssets(hkd, cnh);
  if (card_) card_->setPrincipal(account_figures::totalPrincipalText(hkd, cnh, rates()));
}

void MyAccountPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Picks up a main controller that was registered while the page was hidden.
  bind();
}

void MyAccountPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && userPart_) rebuildAccount();
  QWidget::changeEvent(event);
}
