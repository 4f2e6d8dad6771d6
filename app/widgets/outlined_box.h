// A fixed-size box that draws a rounded outline inside its edge, and holds
// whatever its owner lays out in it: the boxes of the dialog form controls.
// A transparent outline keeps the box's size and place.
#pragma once

#include <QColor>
#include <QWidget>

class OutlinedBox : public QWidget {
  Q_OBJECT
 public:
  OutlinedBox(QSize size, QColor outline, qreal radius, QWidget* parent = nullptr);

  void setOutline(const QColor& outline);
  QColor outline() const { return outline_; }
  qreal radius() const { return radius_; }

 signals:
  // A left press inside the box that no child took.
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor outline_;
  qreal radius_;
};
