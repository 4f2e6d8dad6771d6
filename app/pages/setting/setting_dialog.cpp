#include "pages/setting/setting_dialog.h"

#include <QVBoxLayout>

#include "pages/setting/setting_account_safety/account_safety/account_safety_logic.h"
#include "pages/setting/setting_basic/basic_info/basic_info_logic.h"
#include "pages/setting/setting_display/setting_display/setting_display_logic.h"
#include "pages/setting/setting_headline/setting_headline_logic.h"
#include "pages/setting/setting_headline/setting_headline_view.h"
#include "pages/setting/setting_session.h"
#include "pages/setting/setting_version/version_info/version_info_logic.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/base_dialog_title_bar.h"

namespace {

// The dialog whose controllers are registered: the last one opened. A dialog
// that is still on its way out when a new one opens leaves them alone.
SettingDialog* g_current = nullptr;

void removeControllers() {
  using platform::Get;
  Get::remove<SettingHeadlineLogic>();
  Get::remove<BasicInfoLogic>();
  Get::remove<AccountSafetyLogic>();
  Get::remove<SettingDisplayLogic>();
  Get::remove<VersionInfoLogic>();
}

}  // namespace

SettingDialog::SettingDialog(QWidget* parent) : DialogFrame(SettingSession::kDialogName, parent) {
  // Every opening starts with fresh controllers, even while the last dialog
  // waits for its deletion.
  if (g_current) removeControllers();
  g_current = this;
  setFixedSize(kWidth, kHeight);
  titleBar_ = new BaseDialogTitleBar(translate(QStringLiteral("设置")), [this] { closeDialog(); }, this);
  headline_ = new SettingHeadlinePage(this);
  headline_->setFixedHeight(SettingHeadlinePage::kHeight);
  column()->addWidget(titleBar_);
  column()->addSpacing(1);
  column()->addWidget(headline_);
  column()->addStretch(1);
}

SettingDialog::~SettingDialog() {
  // The tab pages go with their parent after this body; they reach their
  // controllers through QPointers.
  if (g_current != this) return;
  g_current = nullptr;
  removeControllers();
}

QAbstractButton* SettingDialog::closeButton() const { return titleBar_->closeButton(); }

QString SettingDialog::title() const { return titleBar_->title(); }

void SettingDialog::retranslate() { titleBar_->setTitle(translate(QStringLiteral("设置"))); }
