// A row of an image, a gap and a title, centred in a box of at least the given
// size with 10 px of inner space left and right. The whole box, its empty
// parts included, takes clicks. With a tap callback the cursor is the clicking
// hand; without one it is the normal cursor and clicks do nothing.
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
