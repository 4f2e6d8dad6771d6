/*
 * Shows one tab page at a time under a bar of buttons. A tap goes to the logic's changeIndex(),
 * whose update() reaches the watcher set in the constructor; rebuild() then reads the index back
 * from the logic's state, which alone decides the tab. A language change also ends in rebuild()
 * but leaves the index as it was.
 */
#include "pages/setting/setting_headline/setting_headline_view.h"

#include <QEvent>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/setting/set_button_segement.h"
#include "pages/setting/setting_account_safety/account_safety/account_safety_view.h"
#include "pages/setting/setting_basic/basic_info/basic_info_view.h"
#include "pages/setting/setting_display/setting_display/setting_display_view.h"
#include "pages/setting/setting_version/version_info/version_info_view.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/divider_line.h"

SettingHeadlinePage::SettingHeadlinePage(QWidget* parent)
    : QWidget(parent), logic_(&platform::Get::putIfAbsent<SettingHeadlineLogic>()) {
  setObjectName(QStringLiteral("settingHeadline"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new ButtonSegmentPage(titles(), [this](int index) {
    if (logic_) logic_->changeIndex(index);
  }, logic_->state().segSelectIndex, this);
  bar_->setFixedHeight(kBarHeight);
  column->addWidget(bar_);
  column->addWidget(DividerLine::horizontal(this));
  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(body_, 1);
  logic_->watch(this, {}, [this] { rebuild(); });
  rebuild();
}

QStringList SettingHeadlinePage::titles() {
  QStringList titles;
  for (const char* key : {"基本信息", "账户设置", "显示设置", "版本信息"}) titles << translate(QString::fromUtf8(key));
  return titles;
}

void SettingHeadlinePage::changeEvent(QEvent* event) {
  // rebuild() dereferences logic_ without a test, so a controller already gone has to be caught
  // here.
  if (event->type() == QEvent::LanguageChange && logic_) rebuild();
  QWidget::changeEvent(event);
}

void SettingHeadlinePage::rebuild() {
  const int index = logic_->state().segSelectIndex;
  bar_->setItems(titles(), index);
  if (tabPage_) {
    tabPage_->hide();
    // Deletion waits for the event loop because the rebuild may have been started by a widget on
    // this very page; hiding it keeps it from showing beside its successor.
    tabPage_->deleteLater();
  }
  switch (index) {
    case SettingHeadlineState::kBasicInfo: tabPage_ = new BasicInfoPage(this); break;
    case SettingHeadlineState::kAccountSafety: tabPage_ = new AccountSafetyPage(this); break;
    case SettingHeadlineState::kDisplay: tabPage_ = new SettingDisplayPage(this); break;
    default: tabPage_ = new VersionInfoPage(this); break;
  }
  body_->addWidget(tabPage_);
}
