// The image-code box at the right end of an image-code field: 58 x 28 on a
// sand-coloured ground with corner radius 2, showing the code (nothing while
// the code is empty). A tap anywhere on it asks for a new code.
#pragma once

#include <QAbstractButton>
#include <functional>

class KxCheckCode;

class TdLoginImageCaptcha : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int kWidth = 58;
  static constexpr int kHeight = 28;

  TdLoginImageCaptcha(std::function<void()> onTap, const QString& code, QWidget* parent = nullptr);

  // Shows `code` with a new layout (or nothing when it is empty).
  void setCode(const QString& code);
  QString code() const { return code_; }
  KxCheckCode* checkCode() const { return checkCode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString code_;
  KxCheckCode* checkCode_;
};
