// The market button of the quote lists' button bars: an icon, a title, a
// selected look and, for a market with sub-markets, an arrow that points up
// while its list is open. A tap anywhere on it, the arrow included, runs the
// tap action. A 1 px divider follows the button, so buttons side by side
// start every kStride pixels.
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

#include "services/bean/btn_info.h"

class QHBoxLayout;

class TdChooseMarketBtn : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 150;
  static constexpr int kHeight = 32;
  static constexpr int kStride = kWidth + 1;

  // Shows `button`'s image, title and its selected, drop-down and open flags.
  TdChooseMarketBtn(const BtnInfo& button, QColor textColor, QColor selectedTextColor, std::function<void()> onTap,
                    QWidget* parent = nullptr);

  // The button bar of a quote list: one button per entry of `buttons`, in
  // the lists' title colours, named `namePrefix` and its index, then room to
  // the right. A tap runs `onTap` with the button's index; the buttons made
  // are appended to `made`.
  static QHBoxLayout* bar(const QList<BtnInfo>& buttons, const std::function<void(int)>& onTap,
                          const QString& namePrefix, QWidget* parent, QList<TdChooseMarketBtn*>& made);

  void setButton(const BtnInfo& button);
  const BtnInfo& button() const { return button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  BtnInfo button_;
  QColor textColor_;
  QColor selectedTextColor_;
  std::function<void()> onTap_;
};
