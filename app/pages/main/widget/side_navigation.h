// The navigation rail at the left edge of the main window: the five main
// pages, one below the other, the chosen one in its highlighted icon and the
// accent colour (no marker behind it), then free space, the settings button
// and a 20 px gap at the foot.
//
// The rail holds no state: its host gives it the descriptors, the chosen
// index and two callbacks, and calls rebuild() whenever the chosen index or
// the language changes. Choosing an item always calls the selection callback,
// also for the item that is already chosen (the shell treats that as a
// re-tap).
#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "services/bean/btn_info.h"

class QAbstractButton;
class QVBoxLayout;
class SideNavigationItem;

class SideNavigation : public QWidget {
  Q_OBJECT
 public:
  using SelectCallback = std::function<void(int index)>;
  using SettingsCallback = std::function<void()>;

  static constexpr int kMinWidth = 50;
  static constexpr int kSettingsImageWidth = 36;
  static constexpr int kBottomGap = 20;

  SideNavigation(QList<BtnInfo> items, int selectedIndex, SelectCallback onSelect, SettingsCallback onSettings,
                 QWidget* parent = nullptr);

  // Shows `items` with item `selectedIndex` highlighted.
  void rebuild(const QList<BtnInfo>& items, int selectedIndex);

  int selectedIndex() const { return selectedIndex_; }
  // Items are named "sideNavItem<index>", the settings button "sideNavSettings".
  QList<SideNavigationItem*> items() const { return itemWidgets_; }
  QAbstractButton* settingsButton() const { return settings_; }

  // The rail may be squeezed below its items' height (the window is small
  // for a moment before the shell sizes it), so it never makes the window
  // grow.
  QSize minimumSizeHint() const override { return {width(), 0}; }

 private:
  void fitWidth();

  SelectCallback onSelect_;
  SettingsCallback onSettings_;
  int selectedIndex_ = -1;
  QVBoxLayout* itemColumn_;
  QList<SideNavigationItem*> itemWidgets_;
  QAbstractButton* settings_;
};
