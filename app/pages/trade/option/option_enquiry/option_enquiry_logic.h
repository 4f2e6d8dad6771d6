// The enquiry form's controller: fills the underlying from the search, the
// trade screen or a listed enquiry, keeps the ticks and fields, checks a
// submission and posts the enquiry.
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "pages/trade/option/option_enquiry/option_enquiry_state.h"
#include "platform/controller.h"
#include "services/bean/enquiry_list.h"
#include "utils/eventbus/event_bus.h"

class QWidget;

class OptionEnquiryLogic : public platform::Controller {
  Q_OBJECT
 public:
  OptionEnquiryState& state() { return state_; }
  const OptionEnquiryState& state() const { return state_; }

  void onInit() override;
  void onClose() override;

  // The stock of `innerCode` in the stock list; nothing changes when the
  // list lacks it.
  void clickStock(const QString& innerCode);
  // A stock picked in the search field (or by the Enter key).
  void getStockData(const std::shared_ptr<StockInfo>& stock);
  void configureStock(const std::shared_ptr<StockInfo>& stock);
  // The underlying's text was edited: the pick is gone with its code.
  void codeAndNameChange();
  void principalChange(const QString& text);
  void reloadSelectStatus(OptionEnquiryState::Kind kind, int index, bool isCustom = false);
  void reloadInputStatus(OptionEnquiryState::Kind kind) { reloadSelectStatus(kind, 0, true); }
  // Opens the pick list of the exercisable dates under `field`.
  void selectDateType(QWidget* field);
  void selectDate(int index);
  void enterKeyBoard();
  void reset();
  void commit();
  void reEnquiry(const EnquiryList& row);

 private:
  void send();
  void unfocusStockLater();

  OptionEnquiryState state_;
  Subscription hotKeySubscription_;
};
