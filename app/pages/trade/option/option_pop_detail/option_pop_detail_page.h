// The contract detail dialog (360 wide): every term of one option contract,
// its pending exercise and its exercise records, and for a contract waiting
// for its signed agreement the PDF upload with "取消" and "确定". The
// positions open it in their form, the history in its own (no strike line);
// both as a dialog that a click beside it does not close.
#pragma once

#include "pages/trade/option/option_common/option_texts.h"
#include "pages/trade/option/option_pop_detail/option_pop_detail_logic.h"
#include "services/bean/trade_option_model.h"
#include "widgets/dialog_frame.h"

class QLabel;
class QScrollArea;
class QToolButton;

class OptionPopDetailPage : public DialogFrame {
  Q_OBJECT
 public:
  OptionPopDetailPage(const TradeOptionModel& contract, int status,
                      OptionTexts::DetailForm form = OptionTexts::DetailForm::Positions, QWidget* parent = nullptr);
  ~OptionPopDetailPage() override;

  OptionPopDetailLogic& logic() const { return logic_; }
  // The upload picture; none unless the contract waits for its agreement.
  QToolButton* uploadButton() const { return upload_; }
  QLabel* uploadText() const { return uploadText_; }
  YouButtonPage* confirmButton() const { return confirm_; }
  YouButtonPage* cancelButton() const { return cancel_; }
  // The label and value texts shown, top to bottom (section titles as a
  // label with an empty value).
  QList<OptionTexts::Line> shownLines() const;

 protected:
  void retranslate() override;

 private:
  QWidget* buildLines();
  // Puts freshly built lines into the scrolling area.
  void setLines(QScrollArea* scroll);
  void refreshUpload();

  OptionPopDetailLogic& logic_;
  TradeOptionModel contract_;
  int status_;
  OptionTexts::DetailForm form_;
  QWidget* lines_ = nullptr;
  QToolButton* upload_ = nullptr;
  QLabel* uploadText_ = nullptr;
  YouButtonPage* cancel_ = nullptr;
  YouButtonPage* confirm_ = nullptr;
};
