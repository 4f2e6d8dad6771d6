/*
 * Lays out the login window and swaps the step page whenever the controller's loginStep changes.
 * The constructor registers the controller, builds the picture, the step holder and the title
 * strip, then shows the first step and starts listening. The strip floats over the layout instead
 * of being part of it, so it has to be raised and resized by hand.
 */
#include "pages/login/login_view.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/color/fixed_colors.h"
#include "common/image/td_theme_image.h"
#include "pages/login/widget/login_account_login_page.h"
#include "pages/login/widget/login_email_login_page.h"
#include "pages/login/widget/login_email_quick_login_page.h"
#include "platform/get.h"
#include "platform/window_frame.h"
#include "widgets/login_windows_buttons.h"
#include "widgets/td_pixmaps.h"

LoginPage::LoginPage()
    : logic_(platform::Get::put<LoginLogic>()), stepHolder_(new QWidget(this)), windowButtons_(nullptr) {
  setObjectName(QStringLiteral("loginPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("loginPicture"));
  const QPixmap background =
      TdPixmaps::load(TdThemeImage::instance().configImage(QStringLiteral("login_bg@2x")), devicePixelRatioF());
  picture->setPixmap(background);
  picture->setFixedSize(TdPixmaps::logicalSize(background));
  row->addWidget(picture, 0, Qt::AlignTop);
  auto* holderLayout = new QVBoxLayout(stepHolder_);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  // A plain child widget does not paint its palette's window colour unless auto-fill is on, so the
  // panel colour set below depends on this.
  stepHolder_->setAutoFillBackground(true);
  QPalette white = stepHolder_->palette();
  white.setColor(QPalette::Window, TdLoginColors::of(TdLoginColors::kPanel));
  stepHolder_->setPalette(white);
  row->addWidget(stepHolder_, 1);

  // Must exist before the first showStep(), which raises it.
  windowButtons_ = new LoginWindowButtons(this);
  windowButtons_->raise();

  showStep();
  logic_.state().loginStep.listen(this, [this] { showStep(); });
  platform::WindowFrame::instance().onReady(&LoginPage::onReady);
}

// Static and free of page members, so it needs no living page when the frame reports ready.
void LoginPage::onReady() {
  const auto& frame = platform::WindowFrame::instance();
  frame.setMinimumSize(kWindowWidth, kWindowHeight);
  frame.setSize(kWindowWidth, kWindowHeight);
  frame.center();
}

// Builds the page for the current step afresh; typed texts survive because they live in
// LoginState, not in the page.
void LoginPage::showStep() {
  if (step_) {
    // Hidden at once so that old and new pages never share the holder's space. Deletion waits for
    // the event loop, because the step change may have come from a handler of the old page that is
    // still running.
    step_->hide();
    step_->deleteLater();
  }
  switch (logic_.state().loginStep()) {
    case LoginState::kEmailStep: step_ = new TdEmailLoginPage(stepHolder_); break;
    case LoginState::kAccountStep: step_ = new TdAccountLoginPage(stepHolder_); break;
    default: step_ = new TdEmailQuickLoginPage(stepHolder_); break;
  }
  stepHolder_->layout()->addWidget(step_);
  step_->show();
  // A newly shown page must not cover the strip's buttons.
  windowButtons_->raise();
}

void LoginPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the strip, so its width follows the page here.
  windowButtons_->setGeometry(0, 0, width(), LoginWindowButtons::kHeight);
  windowButtons_->raise();
}
