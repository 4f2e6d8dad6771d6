// A centred column of an image, a gap and a title; the title is centred in a
// fixed width and wraps within it. The whole box takes clicks; the cursor is
// the clicking hand.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

class TdClickImageTopTitleBtn : public QAbstractButton {
  Q_OBJECT
 public:
  struct Options {
    QString image;  // asset path
    QString title;
    QColor titleColor;
    std::function<void()> onTap;
    int gap = 5;
    int fontSize = 12;
    int titleWidth = 73;
  };

  explicit TdClickImageTopTitleBtn(Options options, QWidget* parent = nullptr);

  void setImage(const QString& image);
  void setTitle(const QString& title);
  QString title() const { return options_.title; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect titleBounds() const;
  Options options_;
};
