// The deposit notice, 360 wide and as high as its content: the head bar
// "发起入金", a divider, the instructions (with the link that opens the
// house's receiving account over this dialog), the card field, the currency
// remitted (HKD, USD, CNH), the amount, the account currency (HKD, CNH), the
// two proof boxes, the note on the time to credit and "提交".
//
// Constructing the view registers its controller unless one is registered
// (which then stays and is used); registering loads the cards. Only the close
// icon and a notice taken close it; a tap that no control takes ends the
// typing. A dialog closed another way still takes its controller with it.
#pragma once

#include <QPointer>

#include "dialog/trade/trade_startgolden/trade_start_golden_logic.h"
#include "widgets/dialog_frame.h"

class ChooseBoxPage;
class OutlinedBox;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

class TdTradeStartGoldenPage : public DialogFrame {
  Q_OBJECT
 public:
  static constexpr int kWidth = 360;

  explicit TdTradeStartGoldenPage(QWidget* parent = nullptr);
  ~TdTradeStartGoldenPage() override;

  TradeStartGoldenLogic* logic() const { return logic_; }
  // The first instructions paragraph, holding the link to the receiving
  // account.
  QLabel* instructions() const { return instructions_; }
  // Opens the receiving account over this dialog (what the link does).
  void showCompanyAccount();
  OutlinedBox* cardField() const { return cardField_; }
  QLabel* cardText() const { return cardText_; }
  // The tile of a currency remitted (2, 3, 4) or of an account currency
  // (1, 2).
  ChooseBoxPage* goldenTile(int value) const;
  ChooseBoxPage* accountTile(int value) const;
  QLineEdit* amount() const { return amount_; }
  // Proof box 1 (`second` false) or 2, and its remove icon.
  QWidget* pictureBox(bool second) const { return second ? boxTwo_ : boxOne_; }
  QAbstractButton* removeButton(bool second) const;
  YouButtonPage* submitButton() const { return submit_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void retranslate() override;

 private:
  QHBoxLayout* formRow(const char* labelKey, QWidget* content, Qt::Alignment labelAlignment = Qt::AlignVCenter);
  void redrawForm();
  void redrawSubmit();

  QPointer<TradeStartGoldenLogic> logic_;
  QLabel* instructions_ = nullptr;
  QLabel* second_ = nullptr;
  OutlinedBox* cardField_ = nullptr;
  QLabel* cardText_ = nullptr;
  QList<ChooseBoxPage*> goldenTiles_;
  QList<ChooseBoxPage*> accountTiles_;
  QLineEdit* amount_ = nullptr;
  QLabel* proofNote_ = nullptr;
  QWidget* boxOne_ = nullptr;
  QWidget* boxTwo_ = nullptr;
  QLabel* explanation_ = nullptr;
  YouButtonPage* submit_ = nullptr;
  QList<QPair<QLabel*, const char*>> rowLabels_;
  // The label column holds the longest label of the current language on
  // one line (the English ones are wider than a quarter); the fields take
  // what it leaves of the dialog's width.
  int fieldWidth_ = 0;
  QHBoxLayout* boxLine_ = nullptr;
  QWidget* boxes_ = nullptr;
  void placeLabels();
};
