// Pieces the settings tabs share: the column of a tab page and the outlined
// "修改" buttons.
#pragma once

#include <QAbstractButton>
#include <functional>

class QVBoxLayout;
class QWidget;

namespace SettingWidgets {

// The column of a tab page: 20 px side margins, 12 px at the top, rows
// 14 px apart.
QVBoxLayout* tabColumn(QWidget* page);

// "修改", outlined, 60 x 26.
QAbstractButton* modifyButton(QWidget* parent, std::function<void()> onPressed);

}  // namespace SettingWidgets
