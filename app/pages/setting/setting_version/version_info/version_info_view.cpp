/*
 * Builds the version tab and keeps its label in step with the logic's state. The label is filled
 * once on building and again on each update(), while a press of the button goes to checkUpdate(),
 * which reports outside this page.
 */
#include "pages/setting/setting_version/version_info/version_info_view.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/setting/setting_widgets.h"
#include "platform/get.h"
#include "platform/plain_text.h"
#include "platform/translations.h"
#include "widgets/form_rows.h"
#include "widgets/td_fonts.h"

VersionInfoPage::VersionInfoPage(QWidget* parent)
    : QWidget(parent), logic_(&platform::Get::putIfAbsent<VersionInfoLogic>()) {
  setObjectName(QStringLiteral("versionInfoPage"));
  setFixedHeight(kHeight);
  version_ = new platform::PlainLabel(this);
  version_->setObjectName(QStringLiteral("versionText"));
  version_->setFont(TdFonts::font(14));
  version_->setStyleSheet(QStringLiteral("color: %1;").arg(TdColorConfig().COLOR_FFFFFF_2222222.name()));
  // The caption is translated once, here; after a language switch it is the headline's rebuild,
  // with a new page, that brings the new wording.
  check_ = FormRows::goldButton(translate(QStringLiteral("检查更新")), {80, 32}, this, [this] {
    if (logic_) logic_->checkUpdate();
  });
  check_->setObjectName(QStringLiteral("checkUpdate"));
  auto* row = new QHBoxLayout;
  row->addSpacing(30);
  row->addWidget(version_);
  row->addSpacing(60);
  row->addWidget(check_);
  row->addStretch(1);
  auto* column = SettingWidgets::tabColumn(this);
  column->addWidget(FormRows::sectionTitle(translate(QStringLiteral("版本信息")), this));
  column->addLayout(row);
  column->addStretch(1);

  const auto show = [this] {
    if (logic_) version_->setText(translate(QStringLiteral("版本")) + QStringLiteral("：") + logic_->state().versionText);
  };
  // An update() made before the watch below begins does not reach this page, so the label is first
  // filled by hand.
  show();
  logic_->watch(this, {}, show);
}
