// A radio tile: a radio and its title in one row, with no inner space and no
// gap between them. The radio shows whether the tile's value is the group's
// value, in the active colour when it is. A click on the tile or the radio
// calls the change callback with the tile's value, but only when that value
// is not already the group's: clicking the chosen tile does nothing. The tile
// never changes the group's value itself; its user does so in the callback
// and passes the new value to every tile of the group (setGroupValue).
//
//   auto* chinese = new RadioListTileSuper<int>(0, language, onLanguage, translate("中文"));
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "common/color/fixed_colors.h"

// The untyped part of the tile: looks and clicks.
class RadioListTileBase : public QWidget {
  Q_OBJECT
 public:
  enum class Placement { Leading, Trailing };
  struct Options {
    QColor activeColor = TdFixedColors::accent();
    Placement radioPlacement = Placement::Leading;
  };

  void setTitle(const QString& title);
  QString title() const { return title_; }

  // The radio's square: its reduced tap target, the circle drawn in its middle.
  QRect radioRect() const;
  QRect titleRect() const;

  virtual bool isChosen() const = 0;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  RadioListTileBase(QString title, Options options, QWidget* parent);
  virtual void tapped() = 0;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  static constexpr int kRadioBox = 32;
  QString title_;
  Options options_;
  bool pressed_ = false;
};

template <class T>
class RadioListTileSuper : public RadioListTileBase {
 public:
  RadioListTileSuper(T value, T groupValue, std::function<void(T)> onChanged, QString title, Options options = {},
                     QWidget* parent = nullptr)
      : RadioListTileBase(std::move(title), options, parent),
        value_(std::move(value)),
        groupValue_(std::move(groupValue)),
        onChanged_(std::move(onChanged)) {}

  const T& value() const { return value_; }
  const T& groupValue() const { return groupValue_; }
  // The user's rebuild after the group's value changed.
  void setGroupValue(T groupValue) {
    groupValue_ = std::move(groupValue);
    update();
  }

  bool isChosen() const override { return value_ == groupValue_; }

 protected:
  void tapped() override {
    if (!isChosen() && onChanged_) onChanged_(value_);
  }

 private:
  T value_;
  T groupValue_;
  std::function<void(T)> onChanged_;
};
