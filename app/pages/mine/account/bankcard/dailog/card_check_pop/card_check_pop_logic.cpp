/*
 * Copies the opened card into the view's state and resolves its stored area ids to names in two
 * stages. The constructor finds the country name in the start-up lists at once;
 * initModifyNormalBank then asks for that country's provinces and matches province and city when
 * the answer comes, after which update(kView) makes the page redraw. queryId links the stages:
 * without it no request goes out.
 */
#include "pages/mine/account/bankcard/dailog/card_check_pop/card_check_pop_logic.h"

#include <QPointer>
#include <QWidget>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_logic.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "services/api/bank_card_api.h"
#include "widgets/td_dialog_layer.h"

// Each early return leaves the remaining fields at their defaults. A blank country keeps the
// default queryId of 1 and shows the mainland name.
CardCheckPopLogic::CardCheckPopLogic(const BankCardDialogInput& input) {
  state_.realName = input.realName;
  state_.isOtherBank = input.isOtherBank;
  if (!input.card) return;
  const BankCardListModel& card = *input.card;
  state_.cardNumber = card.cardNoEdit;
  state_.bankName = card.bankName;
  state_.kfBankName = card.branchName;
  state_.provinceId = card.province;
  state_.cityId = card.city;
  if (state_.isOtherBank) return;
  if (card.country.trimmed().isEmpty()) {
    state_.country = MyCardPopLogic::kMainland;
    return;
  }
  bool whole = false;
  const qint64 id = card.country.trimmed().toLongLong(&whole);
  if (!whole) {
    // Clears the default 1, so that a country such as "abc" does not fetch the areas of country 1.
    state_.queryId.reset();
    return;
  }
  state_.queryId = id;
  SplashLogic* splash = platform::Get::tryFind<SplashLogic>();
  // Without the start-up lists the country name stays empty, but queryId is set, so province and
  // city can still be looked up.
  if (!splash || !splash->state().loadInitConfig) return;
  for (const LoadCountryType& country : splash->state().loadInitConfig->countrytype) {
    if (country.id == id) {
      state_.country = country.name;
      break;
    }
  }
}

void CardCheckPopLogic::initModifyNormalBank() {
  if (state_.isOtherBank || !state_.queryId) return;
  ReqProvinceCity request;
  request.id = QString::number(*state_.queryId);
  BankCardApi::getProvinceCityList(
      this, request,
      [this](const api::JsonValue& data) {
        state_.provinceList.clear();
        if (data.is_array()) {
          for (const api::JsonValue& item : data) {
            auto province = ProvinceModel::fromJson(item);
            if (province) state_.provinceList.append(std::make_shared<const ProvinceModel>(std::move(province.value())));
          }
        }
        for (const auto& province : state_.provinceList) {
          // Ids are compared as text: a value of 12 matches a stored "12" but not "012". Without a
          // match the name stays empty.
          if (QString::number(province->value) != state_.provinceId) continue;
          state_.province = province->label;
          for (const CityModel& city : province->children) {
            if (QString::number(city.value) != state_.cityId) continue;
            state_.city = city.label;
            break;
          }
          break;
        }
        update({kView});
      },
      [](const QString& msg) { platform::Toaster::toast(msg); });
}

void CardCheckPopLogic::closeDialog(QWidget* context) {
  QPointer<QWidget> dialog(context);
  // Nothing after this line may touch members, since the registry lets go of this controller here;
  // the dialog is reached through the local pointer only.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
