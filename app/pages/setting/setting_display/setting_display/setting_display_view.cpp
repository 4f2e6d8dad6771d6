#include "pages/setting/setting_display/setting_display/setting_display_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/color/td_color_config.h"
#include "pages/setting/setting_display/widget/select_language_page.h"
#include "pages/setting/setting_widgets.h"
#include "platform/get.h"
#include "platform/translations.h"
#include "widgets/form_rows.h"
#include "widgets/td_fonts.h"

SettingDisplayPage::SettingDisplayPage(QWidget* parent)
    : QWidget(parent), logic_(&platform::Get::putIfAbsent<SettingDisplayLogic>()) {
  setObjectName(QStringLiteral("settingDisplayPage"));
  setFixedHeight(kHeight);
  // The stored preference is the truth: every build reads it again (the
  // store answers at once, so no progress indicator is needed).
  logic_->state().languageIndex = checkLanguage();
  auto* note = new QLabel(translate(QStringLiteral("提示：切换模式后，请重启应用获得更好体验。")), this);
  note->setObjectName(QStringLiteral("restartNote"));
  note->setWordWrap(true);
  note->setFont(TdFonts::font(12));
  note->setStyleSheet(QStringLiteral("color: %1;").arg(TdColorConfig().COLOR_67737D_8D9CAC.name()));
  choiceHolder_ = new QVBoxLayout;
  choiceHolder_->setContentsMargins(0, 0, 0, 0);

  auto* column = SettingWidgets::tabColumn(this);
  column->addWidget(FormRows::sectionTitle(translate(QStringLiteral("系统显示语言")), this));
  column->addLayout(choiceHolder_);
  column->addSpacing(20);
  column->addWidget(note);
  column->addStretch(1);

  rebuildChoice();
  logic_->watch(this, {}, [this] { rebuildChoice(); });
}

void SettingDisplayPage::rebuildChoice() {
  // The tap that chose a language may be running inside the old choice.
  if (choice_) {
    choice_->hide();
    choice_->deleteLater();
  }
  choice_ = new SelectLanguagePage(
      logic_->state().languageIndex,
      [this](int index) {
        if (logic_) logic_->getLanguageButton(index);
      },
      this);
  choiceHolder_->addWidget(choice_);
}
