// A radio tile whose whole row is the click target. The group's value is
// owned by the tile's user, not the tiles: a click only reports the tile's
// value (and only when it differs from the group's, so re-clicking the
// chosen tile is silent), and the user pushes the new value back to every
// tile with setGroupValue. That keeps one source of truth for the choice.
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
