// The option order detail dialog "详情" (360 wide, as high as its lines):
// the order's terms, amounts, prices and state, and for a trading order the
// server lets change, "修改", which opens the modify dialog of the order's
// kind. Opened by the order list as a dialog that a click beside it does not
// close; each dialog registers a fresh BuildDetailLogic.
#pragma once

#include <optional>

#include "pages/trade/option/option_common/option_texts.h"
#include "pages/trade/option/order/build_detail/build_detail_logic.h"
#include "services/bean/underlying_list_item.h"
#include "widgets/dialog_frame.h"

class BuildDetailPage : public DialogFrame {
  Q_OBJECT
 public:
  explicit BuildDetailPage(const UnderlyingListItem& item,
                           std::optional<BuildDetailArguments> arguments = std::nullopt, QWidget* parent = nullptr);
  ~BuildDetailPage() override;

  BuildDetailLogic& logic() const { return logic_; }
  // "修改"; none unless the order may be changed.
  YouButtonPage* modifyButton() const { return modify_; }
  QList<OptionTexts::Line> shownLines() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void retranslate() override;

 private:
  void buildLines();

  BuildDetailLogic& logic_;
  UnderlyingListItem item_;
  std::optional<BuildDetailArguments> arguments_;
  QWidget* lines_ = nullptr;
  YouButtonPage* modify_ = nullptr;
  bool ready_ = false;
};
