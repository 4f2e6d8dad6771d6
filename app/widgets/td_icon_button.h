// An image button that follows the mouse: it shows the descriptor's normal or
// selected image, and while the pointer is over it the hover or
// hover-while-selected image. Its tooltip is the descriptor's title when that
// is not empty; the cursor over it is the clicking hand. A click runs the tap
// callback.
//
// The descriptor must carry the image of every state the button can reach:
// normal and hover for a button that is never selected, all four for one
// that can be.
#pragma once

#include <QAbstractButton>
#include <functional>

#include "services/bean/btn_info.h"

class TdIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  TdIconButton(BtnInfo info, std::function<void()> onTap, QWidget* parent = nullptr);

  // The user's rebuild: takes the new descriptor and shows its selected or
  // normal image, whether or not the pointer is over the button; the hover
  // images return with the next enter.
  void setInfo(BtnInfo info);
  const BtnInfo& info() const { return info_; }

  // The asset path of the image shown now.
  QString currentImage() const { return current_; }

  // The descriptor's size when it gives one, else the images' size.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void showImage(const QString& image);

  BtnInfo info_;
  std::function<void()> onTap_;
  QString current_;
};
