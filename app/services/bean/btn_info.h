// A button descriptor: what a navigation item, tab, column head or icon button
// shows and stands for. A plain value owned by whoever made it; views change
// `isSelected`, `isDropDownOpen` and `color` in place and rebuild.
//
//   BtnInfo message;
//   message.title = translate("消息");
//   message.image = images.configImage("nav_icon_news");
//   message.hoverImage = images.configImage("nav_icon_news_hover");
//
// Callers set only what they use; the title is always given.
#pragma once

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>

struct BtnInfo {
  // The label, as a rule a translated phrase; also an icon button's tooltip.
  QString title;
  // Text colour; invalid when the view's own colour applies.
  QColor color;
  // What the button stands for: an int (a market filter) or a text (a column
  // key such as "序号").
  QVariant value;

  // Asset paths ("assets/images/NAME.png"): the normal image, the image while
  // selected, while the pointer is over it, and while both.
  QString image;
  QString selectedImage;
  QString hoverImage;
  QString hoverSelectedImage;

  bool isSelected = false;
  // A click opens a drop-down of `subItems` instead of acting at once.
  bool hasDropDown = false;
  bool isDropDownOpen = false;
  QList<BtnInfo> subItems;

  // Size of the cell or button; invalid when the view sizes it.
  QSize size;
  // Alignment of the label in its cell: centre, centre-left or centre-right.
  Qt::Alignment alignment = Qt::AlignCenter;
};
