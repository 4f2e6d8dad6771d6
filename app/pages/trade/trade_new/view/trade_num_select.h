// The quantity shortcuts of the order forms: "全部", "1/2", "1/3" and "1/4"
// as radio choices spread over a 30 px row, the form's choice marked. Each
// choice holds its own focus node, so the forms' Tab key walks through them;
// choosing one hands its index to the form, which sets the quantity.
#pragma once

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

#include "widgets/radio_list_tile_super.h"

namespace platform {
class FocusNode;
}

class TradeQuickNumPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 30;
  static constexpr int kMargin = 10;
  static constexpr int kChoices = 4;

  TradeQuickNumPage(const std::array<platform::FocusNode*, kChoices>& focusNodes, std::function<void(int)> onChanged,
                    QWidget* parent = nullptr);

  // The marked choice; any other value than 0 to 3 marks none.
  void setSelectedIndex(int index);
  RadioListTileSuper<int>* choice(int index) const { return choices_[index]; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  std::array<RadioListTileSuper<int>*, kChoices> choices_{};
};
