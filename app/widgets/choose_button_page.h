// A check-box style choice: a box of the given size holding a row of a
// 16 x 16 mark ("icon_select" when selected, else "icon_unselect"), a gap and
// the title in the form fields' colour. A click on the mark or on the title
// runs the tap callback; the control never changes its own flag, its user
// does (setSelected) in the callback.
#pragma once

#include <QWidget>
#include <functional>

class ChooseButtonPage : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::function<void()> onTap;
    QString title;
    bool selected = false;
    int width = 90;
    int height = 35;
    int gap = 6;
    int fontSize = 15;
  };

  explicit ChooseButtonPage(Options options, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return options_.selected; }
  void setTitle(const QString& title);
  QString title() const { return options_.title; }

  // The image shown as the mark, an asset path.
  QString markImage() const;
  // Where the mark and the title lie; clicks there run the callback.
  QRect markRect() const;
  QRect titleRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  static constexpr int kMarkSize = 16;
  bool hits(const QPoint& point) const;

  Options options_;
  bool pressed_ = false;
};
