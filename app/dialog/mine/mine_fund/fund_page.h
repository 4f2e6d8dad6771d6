// The explanations of the account overview's figures: a dialog 500 wide and
// as high as its content, with the head bar "资金字段说明", a divider and
// eleven lines, each the figure's name (gold, in a 100-wide column), "：" and
// its definition, which wraps while the name stays at its first line. No
// state, no server call; a tap beside it or its close icon closes it.
#pragma once

#include <QList>

#include "widgets/dialog_frame.h"

class QLabel;

class FundPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 500;
  static constexpr int kNameWidth = 100;

  explicit FundPage(QWidget* parent = nullptr);

  QLabel* name(int line) const { return names_[line]; }
  QLabel* definition(int line) const { return definitions_[line]; }
  int lineCount() const { return int(names_.size()); }

 protected:
  void retranslate() override;

 private:
  QList<QLabel*> names_;
  QList<QLabel*> definitions_;
};
