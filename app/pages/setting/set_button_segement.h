// The tab bar of the settings dialog: one item 132 x 30 per title, in a row
// from the left, each centring its 16 px icon, a 3 px gap and the title at
// 14 px. The selected item shows its selected icon, its title in the price
// gold and a highlighted background; a tap on any item, the selected one
// included, calls back with its index.
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "common/color/fixed_colors.h"

// The icon names of the four tabs, unselected and selected, in tab order.
extern const QStringList imageList;
extern const QStringList selectImgList;

class ButtonSegmentPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kItemWidth = 132;
  static constexpr int kItemHeight = 30;
  static constexpr QRgb kHighlight = TdFixedColors::kPriceGold;

  // `titles` are shown as given (already translated).
  ButtonSegmentPage(QStringList titles, std::function<void(int)> onTap, int selectedIndex,
                    QWidget* parent = nullptr);

  void setItems(QStringList titles, int selectedIndex);
  const QStringList& titles() const { return titles_; }
  int selectedIndex() const { return selected_; }
  QRect itemRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QStringList titles_;
  std::function<void(int)> onTap_;
  int selected_;
};
