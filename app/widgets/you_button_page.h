// A flat button: the title centred on a filled rounded box, optionally with a
// border; no shadow, no inner space, no minimum size. Pressing it runs the
// press callback.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

#include "common/color/fixed_colors.h"

class YouButtonPage : public QAbstractButton {
  Q_OBJECT
 public:
  struct Options {
    std::function<void()> onPressed;
    QColor background;
    // 0 makes the button as wide as its title plus 16 px on each side, and at
    // least 64 px (the dialogs' text buttons).
    int width = 0;
    int height = 26;
    int radius = 3;
    QString title = {};
    int fontSize = 14;
    QColor textColor;
    bool bold = false;
    bool border = false;
    QColor borderColor = TdFixedColors::buttonGold();
    int borderWidth = 1;
  };

  explicit YouButtonPage(Options options, QWidget* parent = nullptr);

  // For a retranslation or a rebuild; a fitted button takes the new width.
  void setTitle(const QString& title);
  QString title() const { return text(); }
  const Options& options() const { return options_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Options options_;
};
