// The personal bank-card dialog's controller. It starts from the bank-card
// tab's state (add, or change the selected card), hears the four pickers on
// the pop-up bus, asks for the areas of a country, checks the form in a fixed
// order and hands the request to the e-mail code dialog, which sends it.
//
// A country's areas belong to that country only: choosing another country
// drops the province and city lists at once, and an area reply for a country
// no longer chosen is dropped.
#pragma once

#include <QString>
#include <functional>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_state.h"
#include "pages/mine/account/bankcard/dailog/bank_card_dialog_input.h"
#include "platform/controller.h"
#include "services/bean/req_bank_card.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class MyCardPopLogic : public platform::Controller {
  Q_OBJECT
 public:
  // Update identifiers: the choices (drop-downs and the lower part), and the
  // outline of the other-bank details.
  static inline const QString kPicks = QStringLiteral("cardPopPicks");
  static inline const QString kHighlight = QStringLiteral("cardPopHighlight");
  // Anchor keys of the four drop-downs.
  static inline const QString kBankKey = QStringLiteral("cardPopBankKey");
  static inline const QString kCountryKey = QStringLiteral("cardPopCountryKey");
  static inline const QString kProvinceKey = QStringLiteral("cardPopProvinceKey");
  static inline const QString kCityKey = QStringLiteral("cardPopCityKey");

  static constexpr int kPickerWidth = 220;
  static constexpr int kRowHeight = 30;
  static constexpr int kBelowTop = 26;
  // "中国大陆", shown for a card stored without a country.
  static const QString kMainland;

  // Opens the e-mail code dialog with the built request; by default in the
  // dialog layer.
  using CodeOpener = std::function<void(const ReqAddBankCard&)>;

  explicit MyCardPopLogic(const BankCardDialogInput& input, CodeOpener openCode = {});

  MyCardPopState& state() { return state_; }

  void onInit() override;
  void onClose() override;

  // The height of a picker of `count` rows showing at most `maxRows`.
  static int pickerHeight(qsizetype count, int maxRows);

  void submitCard(QWidget* context);
  void closeDialog(QWidget* context);
  void showBankList(QWidget* context, const QString& key);
  void showCountryList(QWidget* context, const QString& key);
  void showProvinceList(QWidget* context, const QString& key);
  void showCityList(QWidget* context, const QString& key);
  void showOtherDetail(QWidget* context);
  void changeCardNumber(const QString& text);
  void changeBranchNameValue(const QString& text);
  void changeOtherInfoBorderColor(bool highlight);

  // The request the form builds now (no checks).
  ReqAddBankCard buildRequest() const;

 private:
  void lookUpProvince();
  void showPicker(QWidget* picker, QWidget* context, const QString& key, int height);

  CodeOpener openCode_;
  // The dialog changes a card (else it adds one).
  bool isModify_ = false;
  MyCardPopState state_;
  // The card being changed: its stored province and city ids.
  QString cardProvince_;
  QString cardCity_;
  int areaQuery_ = 0;
  Subscription subscriptionBankCard_;
  Subscription subscriptionCountry_;
  Subscription subscriptionProvince_;
  Subscription subscriptionCity_;
};
