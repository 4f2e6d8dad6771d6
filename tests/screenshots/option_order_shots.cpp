/*
 * Renders the option order dialogs over the root window at 1000 x 700, then an enquiry form in a
 * window of its own, and saves one picture of each state. Fixed contracts, orders and quotes are
 * handed to the page constructors, while the finer state is set through the page's logic. That
 * logic is looked up in platform::Get, so a page is built before its logic is asked for. The
 * dialogs come first and the root gets its old size back before the enquiry form; a picture that
 * fails ends the run with -1.
 */
#include "screenshots/option_order_shots.h"

#include <QApplication>

#include "my_app.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/option/build_modify/build_modify_page.h"
#include "pages/trade/option/build_store/build_store_page.h"
#include "pages/trade/option/exercise_modify/exercise_modify_page.h"
#include "pages/trade/option/exercise_order/exercise_order_page.h"
#include "pages/trade/option/option_enquiry/option_enquiry_page.h"
#include "platform/get.h"
#include "platform/overlay.h"
#include "screenshots/shot_support.h"
#include "widgets/td_dialog_layer.h"

namespace {

using shots::save;

// The enquiry answer that both build-store shots start from; since each opener calls this anew,
// changes made in one dialog can't reach the next.
EnquiryList quote() {
  EnquiryList q;
  q.uids = 60001;
  q.stockId = 1001;
  q.stockName = QStringLiteral("港湾银行");
  q.stockCode = QStringLiteral("600001");
  q.principal = QStringLiteral("150");
  q.structs = QStringLiteral("100%");
  q.timeLimit = QStringLiteral("3M");
  q.exerciseDate = QStringLiteral("T+5");
  q.createDate = QStringLiteral("2026-12-15 09:30:00");
  q.optionStyleStr = QStringLiteral("欧式");
  q.optionCateStr = QStringLiteral("看涨");
  q.optionRate = QStringLiteral("5.80%");
  q.cny = QStringLiteral("HKD");
  return q;
}

// The contract behind the exercise dialogs. Its price of 12 lies above the opening price of 10, so
// an exercise has a gain to show.
TradeOptionModel contract() {
  TradeOptionModel c;
  c.id = 3002;
  c.commodity = QStringLiteral("港湾银行");
  c.code = QStringLiteral("600001");
  c.optionStyleStr = QStringLiteral("欧式");
  c.mType = 1;
  c.timeLimit = QStringLiteral("6M");
  c.structStr = QStringLiteral("8080");
  c.accountCurrency = QStringLiteral("HKD");
  c.cny = QStringLiteral("HKD");
  c.canNominalPrincipal = QStringLiteral("1250000");
  c.canNominalPrice = QStringLiteral("8");
  c.canNominalDate = QStringLiteral("2027-06-15");
  c.tradeDate = QStringLiteral("2026-12-15");
  c.openPrice = 10;
  c.price = 12;
  return c;
}

// An orderType of 1 gets the structure "100%" and other values get "8080", the same code
// contract() carries. So order(2, 1) matches the contract it is shown with in the exercise change.
UnderlyingListItem order(int orderType, int priceType) {
  UnderlyingListItem o;
  o.id = 7001;
  o.orderType = orderType;
  o.principal = QStringLiteral("2000000");
  o.principalEn = QStringLiteral("2000000");
  o.principalAppleEn = QStringLiteral("2000000");
  o.principalAppleXq = QStringLiteral("1250000");
  o.priceType = priceType;
  o.orderPrice = QStringLiteral("12.50");
  o.structs = orderType == 1 ? QStringLiteral("100%") : QStringLiteral("8080");
  o.cny = QStringLiteral("HKD");
  o.accountCurrency = QStringLiteral("HKD");
  o.stockName = QStringLiteral("港湾银行");
  o.stockCode = QStringLiteral("600001");
  o.optionStyleStr = QStringLiteral("欧式");
  o.optionCateStr = QStringLiteral("看涨");
  o.timeLimit = QStringLiteral("3M");
  o.createDate = QStringLiteral("2026-12-15 09:30:00");
  o.exerciseDate = QStringLiteral("T+5");
  o.optionRate = QStringLiteral("5.80%");
  return o;
}

// The enquiry form with a picked stock, three structures (one typed) and two
// periods ticked.
bool renderEnquiry(const QString& out, const QString& language) {
  OptionEnquiryPage page;
  page.show();
  // The page has to exist by now, as the lookup relies on the logic being registered.
  OptionEnquiryLogic& logic = platform::Get::find<OptionEnquiryLogic>();
  auto stock = std::make_shared<StockInfo>();
  stock->id = 1001;
  stock->name = QStringLiteral("港湾银行");
  stock->code = QStringLiteral("600001");
  stock->innerCode = QStringLiteral("600001_XSHG");
  stock->type = 3;
  logic.configureStock(stock);
  // Positions 0 and 4 are picked from the list; the third structure is the input field, switched
  // on by reloadInputStatus and then filled with 115.
  logic.reloadSelectStatus(OptionEnquiryState::kStructure, 0);
  logic.reloadSelectStatus(OptionEnquiryState::kStructure, 4);
  logic.reloadInputStatus(OptionEnquiryState::kStructure);
  logic.state().customStructController.setText(QStringLiteral("115"));
  logic.reloadSelectStatus(OptionEnquiryState::kPeriod, 1);
  logic.reloadSelectStatus(OptionEnquiryState::kPeriod, 3);
  logic.selectDate(1);
  // The result is kept instead of returned at once, so that the reset below also runs after a
  // failed save.
  const bool ok = save(&page, out, QStringLiteral("option_enquiry"), language);
  logic.reset();
  return ok;
}

}  // namespace

int renderOptionOrderShots(MyApp& root, const QString& out, const QString& language) {
  // Remembered because the dialogs are shot at a fixed size, while later pictures expect the root
  // as it was.
  const QSize before = root.size();
  root.resize(1000, 700);
  shots::waitOutToasts(0, 10000);
  // The openers are plain functions without captures. Nothing is built until shootDialogs calls
  // one, so a page comes into being in its own turn, with the toasts already gone.
  const shots::Dialog dialogs[] = {
      {"option_build_store",
       [] {
         TdDialogLayer::open(new BuildStorePage(quote()), false);
         platform::Get::find<BuildStoreLogic>().selectCurrency(0);
       }},
      {"option_build_store_average",
       [] {
         TdDialogLayer::open(new BuildStorePage(quote()), false);
         platform::Get::find<BuildStoreLogic>().selectOrderWayType(OptionOrderLogic::kAverage);
       }},
      {"option_build_modify", [] { TdDialogLayer::open(new BuildModifyPage(order(1, 1)), false); }},
      {"option_exercise_order",
       [] {
         TdDialogLayer::open(new ExerciseOrderPage(contract()), false);
         // Exercises 1,000,000 of the 1,250,000 the contract still has, so the amount stays within
         // its limit. The second contract() equals the one given to the page.
         platform::Get::find<ExerciseOrderLogic>().getEstimatedExerciseIncome(QStringLiteral("1000000"), contract());
       }},
      {"option_exercise_modify", [] { TdDialogLayer::open(new ExerciseModifyPage(order(2, 1), contract()), false); }},
  };
  const int written = shots::shootDialogs(root, out, language, dialogs);
  if (written < 0) return -1;
  root.resize(before);
  shots::settle();
  // The enquiry form is one picture on top of those shootDialogs counted: five dialogs and the
  // form make 6.
  return renderEnquiry(out, language) ? written + 1 : -1;
}
