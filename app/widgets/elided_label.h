// A one-line label that gives up its width before its neighbours do: it
// shows as much of its text as fits, ending in an ellipsis, with the whole
// text as its tooltip while cut. text() is what it shows; fullText() what
// it was given, within HouseText::kToolTipChars. Its text is often the house's
// (a stock's name): it shows it as written, never as markup, the tooltip
// too.
#pragma once

#include "platform/plain_text.h"

class ElidedLabel : public platform::PlainLabel {
  Q_OBJECT
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void setFullText(const QString& text);
  const QString& fullText() const { return full_; }

  // The whole text's width; at least its first character and the ellipsis.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();

  QString full_;
};
