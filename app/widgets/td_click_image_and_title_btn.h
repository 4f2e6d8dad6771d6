// An image-and-title button whose whole box is the click target, not just
// the painted parts, so small icons stay easy to hit. Contents are centred
// with 10 px of side padding. Without a tap callback it is inert: normal
// cursor, clicks ignored, so a disabled action never looks clickable.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

class TdClickImageAndTitleBtn : public QAbstractButton {
  Q_OBJECT
 public:
  struct Options {
    QString image;  // asset path
    QSize minSize;
    QString title;
    QColor titleColor;
    std::function<void()> onTap;  // none: the button is inert
    int gap = 6;
    int fontSize = 14;
  };

  explicit TdClickImageAndTitleBtn(Options options, QWidget* parent = nullptr);

  // The user's rebuild of the shown parts (the network state swaps both).
  void setImage(const QString& image);
  void setTitle(const QString& title);
  void setTitleColor(const QColor& color);

  QString image() const { return options_.image; }
  QString title() const { return options_.title; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kSidePadding = 10;
  Options options_;
};
