/*
 * Small factories that give the settings tabs the same margins and the same button.
 */
#include "pages/setting/setting_widgets.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include "platform/translations.h"
#include "widgets/form_rows.h"

namespace SettingWidgets {

QVBoxLayout* tabColumn(QWidget* page) {
  // Passing the page installs the layout on it at once, so the page must not have a layout yet.
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(20, 12, 20, 0);
  column->setSpacing(14);
  return column;
}

QAbstractButton* modifyButton(QWidget* parent, std::function<void()> onPressed) {
  QAbstractButton* button =
      FormRows::outlinedButton(translate(QStringLiteral("修改")), {60, 26}, parent, std::move(onPressed));
  button->setObjectName(QStringLiteral("modifyButton"));
  return button;
}

}  // namespace SettingWidgets
