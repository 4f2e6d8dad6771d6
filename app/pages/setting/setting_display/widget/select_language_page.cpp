/*
 * Builds two radio tiles that share one starting index and one callback, leaving it to the caller
 * to act on a choice.
 */
#include "pages/setting/setting_display/widget/select_language_page.h"

#include <QHBoxLayout>

#include "common/color/fixed_colors.h"
#include "widgets/radio_list_tile_super.h"

SelectLanguagePage::SelectLanguagePage(int index, std::function<void(int)> onChoose, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("selectLanguage"));
  setFixedHeight(30);
  const RadioListTileBase::Options options{.activeColor = TdFixedColors::accent()};
  // These values match applySavedLanguage(), which reads a stored 0 as zh_CN and anything else as
  // en_US.
  chinese_ = new RadioListTileSuper<int>(0, index, onChoose, QStringLiteral("简体中文"), options, this);
  english_ = new RadioListTileSuper<int>(1, index, onChoose, QStringLiteral("English"), options, this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addSpacing(60);
  row->addWidget(chinese_);
  row->addWidget(english_);
  row->addSpacing(120);
  row->addStretch(1);
}
