// The image-code box at the right end of an image-code field: 58 x 28 on a
// sand-coloured ground with corner radius 2, showing the code (nothing while
// the code is empty). A tap anywhere on it asks for a new code.
//
// The code is not cut at the box's edges: a layout wider than the box (wide
// letters at the larger sizes) runs past them, centred on the box. So the
// code is drawn by a control beside the box, over it, that lets the pointer
// through.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <functional>

class KxCheckCode;

class TdLoginImageCaptcha : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kWidth = 58;
  static constexpr int kHeight = 28;

  TdLoginImageCaptcha(std::function<void()> onTap, const QString& code, QWidget* parent = nullptr);
  ~TdLoginImageCaptcha() override;

  // Shows `code` with a new layout (or nothing when it is empty).
  void setCode(const QString& code);
  QString code() const { return code_; }
  KxCheckCode* checkCode() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Puts the code over the box, as wide as its layout (at least the box).
  void placeCode();

  QString code_;
  QPointer<KxCheckCode> checkCode_;
};
