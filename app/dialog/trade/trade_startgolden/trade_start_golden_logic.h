// The deposit notice's controller. It loads the client's deposit cards (type
// "1") once and preselects the first; hears the card pop-up's choice on the
// finance bus; uploads each proof as soon as it is picked; and sends the
// notice after its checks.
//
// A proof box never shows a picture whose id is not the one sent: picking a
// new picture clears the box's id at once, only a successful upload of that
// very picture sets it, a failed upload empties the box (with the reply's
// message), and a reply to an earlier pick or to a removed picture is
// dropped. Only pictures are offered and uploaded: a picked file that does
// not read as an image is refused before anything is sent.
//
// One press sends one notice: "提交" takes no press while the notice is on its
// way or after it was taken; a refusal lets it be pressed again.
#pragma once

#include <QString>

#include "dialog/trade/trade_startgolden/trade_start_golden_state.h"
#include "platform/controller.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class TradeStartGoldenLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifiers: the form (cards, currencies, proofs) and the button.
  static inline const QString kForm = QStringLiteral("startGoldenForm");
  static inline const QString kSubmit = QStringLiteral("startGoldenSubmit");
  // The object name of the card field, where the card pop-up is anchored.
  static inline const QString kCardKey = QStringLiteral("startGoldenCardKey");
  static constexpr int kCardFieldHeight = 26;
  static constexpr int kPopWidth = 225;
  static constexpr int kRowHeight = 30;
  static constexpr int kMaxRows = 6;
  // What the picker offers.
  static inline const QStringList kPictureTypes = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                                   QStringLiteral("png")};

  TradeStartGoldenState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  void getQueryUserBank();
  void getRadioButton(int value);
  void getAccountButton(int value);
  // Regroups the amount's integer part after each edit.
  void moneyChanged(const QString& text);
  // Opens the card pop-up under the card field of the dialog `context`.
  void showGoldenCard(QWidget* context);
  // Picks a picture for box 1 or box 2 and uploads it.
  void showUploadPictureOne();
  void showUploadPictureTwo();
  // Empties box 1 or box 2.
  void showCancelPictureOne();
  void showCancelPictureTwo();
  // Runs the checks in order (the first failing one's message as a toast)
  // and sends the notice; `context` is the dialog, closed on success.
  void tradeStartGolden(QWidget* context);
  // Removes the controller from the locator, then closes the dialog.
  void showStartGoldenCancel(QWidget* context);

  // The height of the card pop-up for `cards` cards: 30 a row, at most six
  // rows (the list scrolls beyond).
  static int popHeight(qsizetype cards);

 private:
  // Box 1 (`second` false) or box 2.
  void pickPicture(bool second);
  void uploadPicture(bool second, const QString& path);
  void emptyBox(bool second);

  TradeStartGoldenState state_;
  Subscription streamStartGolden_;
};
