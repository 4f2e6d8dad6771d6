// A strip of tab titles: one item per title, each title a translation key
// looked up when drawn (so the strip follows a language switch); the
// selected item has its own background, text colour and border, and bold
// text. A click on an item reports its index; the strip does not change its
// selection itself, its user passes the new one back (setSelected).
//
// Items sit side by side from the left edge, each `itemWidth` wide and
// `itemHeight` high; a strip narrower than its items scrolls with the wheel.
// An empty title list shows nothing; a selected index outside the list
// selects none. A press on any item, the selected one too, reports it.
#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "common/color/fixed_colors.h"

class ButtonSwitchPage : public QWidget {
  Q_OBJECT
 public:
  struct Style {
    QColor background;
    QColor textColor;
    QColor selectedBackground;
    QColor selectedTextColor;
    int itemWidth = 100;
    int itemHeight = 42;
    QColor borderColor = TdFixedColors::of(TdFixedColors::kSwitchBorder);
    int borderWidth = 1;
    int radius = 0;
    // The selected item's border; the plain border when invalid.
    QColor selectedBorderColor;
    int textSize = 14;
    int textSelectedSize = 14;
    // A 1-wide line on each item's right edge; none when invalid.
    QColor separatorColor;
  };

  ButtonSwitchPage(QStringList titles, int selectedIndex, std::function<void(int)> onChanged, Style style,
                   QWidget* parent = nullptr);

  void setTitles(QStringList titles);
  void setSelected(int index);
  // For strips whose items follow the window's width.
  void setItemWidth(int width);
  const QStringList& titles() const { return titles_; }
  int selected() const { return selected_; }
  // The item's box within the strip, scrolling included.
  QRect itemRect(int index) const;
  // The font the item's title is drawn in: the style's size, smaller where a
  // translation is too long for the item, so the title is never cut.
  QFont titleFont(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int contentWidth() const;

  QStringList titles_;
  int selected_;
  std::function<void(int)> onChanged_;
  Style style_;
  int scroll_ = 0;
};
