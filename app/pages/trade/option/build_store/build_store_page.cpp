/*
 * Shows one quote in the shared open-order dialog and adds a currency button to it. The
 * constructor registers the controller, loads the quote into it, creates the button and then
 * builds the form around them. A currency pick goes to the controller, and refresh copies the
 * controller's currency back to the button.
 */
#include "pages/trade/option/build_store/build_store_page.h"

#include "pages/trade/option/option_order/option_pick_list.h"
#include "platform/get.h"
#include "platform/translations.h"

namespace {
constexpr int kCurrencyWidth = 160;
}  // namespace

BuildStorePage::BuildStorePage(const EnquiryList& quote, QWidget* parent)
    : OpenOrderDialog(QStringLiteral("buildStorePage"), "订单申请", platform::Get::put<BuildStoreLogic>(), parent),
      logic_(platform::Get::find<BuildStoreLogic>()) {
  logic_.updatePrice(quote);
  // Created before build, which takes the button as a part of the form. The callback reads
  // currency_ when the button is pressed, by which time it is assigned.
  currency_ = dropButton("optionCurrencyButton", kCurrencyWidth, [this] {
    // The list shows the same currencies() that selectCurrency indexes, so the picked position can
    // be passed on unchanged.
    OptionPickList::open(currency_, BuildStoreState::currencies(), kCurrencyWidth,
                         [this](int index) { logic_.selectCurrency(index); });
  });
  build({.stock = quote.stockName + u' ' + quote.stockCode,
         .optionStyle = quote.optionStyleStr,
         .optionCate = quote.optionCateStr,
         .timeLimit = quote.timeLimit,
         .structs = quote.structs,
         .cny = quote.cny,
         .createDate = quote.createDate,
         .exerciseDate = quote.exerciseDate,
         .optionRate = quote.optionRate},
        currency_, /*currencyTip=*/true,
        [this](const QString& digits) {
          // The quote is read from the controller at each edit instead of being captured, so the
          // form works with the one stored last.
          if (logic_.state().quote) logic_.reloadOptionRate(*logic_.state().quote, digits);
        },
        [this] {
          if (logic_.state().quote) logic_.sure(*logic_.state().quote);
        });
}

BuildStorePage::~BuildStorePage() { platform::Get::removeIfSame(&logic_); }

QString BuildStorePage::accountCurrency() const { return logic_.state().currency; }

QString BuildStorePage::applicableNotional() const { return logic_.state().applicableText; }

void BuildStorePage::refresh() {
  // The currency is empty until one is picked; the second text is the prompt to choose.
  currency_->setTexts(logic_.state().currency, translate(QStringLiteral("请选择")));
  OpenOrderDialog::refresh();
}
