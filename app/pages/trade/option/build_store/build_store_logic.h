// The open-order dialog's controller: the quote it orders from, the
// trading-account currency that pays the premium with its available
// principal, the notional (editable only below a quote above 1,000,000) and
// the submission of the order.
#pragma once

#include <QStringList>
#include <optional>

#include "pages/trade/option/option_order/open_order_logic.h"
#include "services/bean/enquiry_list.h"
#include "services/bean/option_requests.h"

struct BuildStoreState {
  static const QStringList& currencies();
  // The trading-account currency; empty while none is chosen.
  QString currency;
  // The notional the quote allows, grouped by thousands.
  QString applicableText = QStringLiteral("--");
  std::optional<EnquiryList> quote;
};

class BuildStoreLogic : public OpenOrderLogic {
  Q_OBJECT
 public:
  using OpenOrderLogic::OpenOrderLogic;

  BuildStoreState& state() { return state_; }
  const BuildStoreState& state() const { return state_; }

  // The form from the quote: the notional it quotes, editable above
  // 1,000,000, then the premium.
  void updatePrice(const EnquiryList& quote);
  // An edit of the notional (or a new currency): regrouped and repriced once
  // a currency is chosen; before that "--" for the premium and the principal.
  void reloadOptionRate(const EnquiryList& quote, const QString& text);
  // A pick of the currency list: its available principal, then repricing.
  void selectCurrency(int index);
  // Checks the form and sends the order (after the premium question where
  // the premium may not be covered).
  void sure(const EnquiryList& quote);
  void continueOrder(const ReqEnquiryApply& request);

 protected:
  void ratesReloaded() override;

 private:
  BuildStoreState state_;
};
