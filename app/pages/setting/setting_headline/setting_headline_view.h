// The body of the settings dialog: the bar of the four tab buttons ("基本信息",
// "账户设置", "显示设置", "版本信息"), a 1 px divider, and the page of the
// chosen tab, built anew whenever the headline rebuilds (a tab tapped, the
// language switched).
#pragma once

#include <QPointer>
#include <QWidget>

#include "pages/setting/setting_headline/setting_headline_logic.h"

class ButtonSegmentPage;
class QVBoxLayout;

class SettingHeadlinePage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 376;
  static constexpr int kBarHeight = 30;

  explicit SettingHeadlinePage(QWidget* parent = nullptr);

  SettingHeadlineLogic* logic() const { return logic_; }
  ButtonSegmentPage* bar() const { return bar_; }
  // The page of the shown tab.
  QWidget* tabPage() const { return tabPage_; }

  // The tab titles, translated now, in tab order.
  static QStringList titles();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();

  QPointer<SettingHeadlineLogic> logic_;
  ButtonSegmentPage* bar_;
  QVBoxLayout* body_;
  QWidget* tabPage_ = nullptr;
};
