// One item of the side navigation: its icon (the highlighted icon while
// chosen) drawn 30 px wide, and its title 10 px below it, centred in the
// rail's width. The item holds what its rail last gave it and nothing else.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include "services/bean/btn_info.h"

class SideNavigationItem : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kIconWidth = 30;
  static constexpr int kTitleGap = 10;
  static constexpr int kFontSize = 14;

  explicit SideNavigationItem(QWidget* parent = nullptr);

  // The rail's rebuild: the descriptor to show and whether it is the chosen one.
  void setItem(const BtnInfo& item, bool highlighted);

  bool isHighlighted() const { return highlighted_; }
  QString title() const { return item_.title; }
  // The asset path of the icon shown now.
  QString shownImage() const;
  QColor titleColor() const;
  // Width the title needs (its widest line).
  int titleWidth() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize iconSize() const;
  QRect titleBounds() const;

  BtnInfo item_;
  bool highlighted_ = false;
};
