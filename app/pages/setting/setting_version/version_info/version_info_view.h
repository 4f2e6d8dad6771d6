// Tab 3 of the settings dialog, 346 high: "版本信息", then a row of
// "版本：" with the display version and "检查更新".
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_version/version_info/version_info_logic.h"

class QAbstractButton;
class QLabel;

class VersionInfoPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 346;

  explicit VersionInfoPage(QWidget* parent = nullptr);

  VersionInfoLogic* logic() const { return logic_; }
  QLabel* versionLabel() const { return version_; }
  QAbstractButton* checkButton() const { return check_; }

 private:
  QPointer<VersionInfoLogic> logic_;
  QLabel* version_;
  QAbstractButton* check_;
};
