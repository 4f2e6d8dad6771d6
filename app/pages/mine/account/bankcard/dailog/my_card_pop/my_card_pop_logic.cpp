/*
 * Holds the personal card form: it loads the stored card, opens the pickers, takes their choices
 * and hands a checked request to the e-mail code step. Pickers answer over the event bus; each
 * choice clears what depended on the old one, along the chain bank, country, province, city. The
 * three chosen flags, not the ids, decide whether the next picker opens and whether submitCard()
 * goes on. Area lists arrive asynchronously, and areaQuery_ numbers the requests so that an answer
 * overtaken by a newer request or another country is dropped.
 */
#include "pages/mine/account/bankcard/dailog/my_card_pop/my_card_pop_logic.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "pages/mine/account/bankcard/dailog/my_card_pop/my_email_code/my_email_code_page.h"
#include "pages/mine/account/bankcard/dailog/pop_widget/my_other_detail_pop_page.h"
#include "pages/mine/account/bankcard/dailog/pop_widget/my_pop_list_page.h"
#include "pages/splash/splash_logic.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/bank_card_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "widgets/outlined_box.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/td_dialog_layer.h"

namespace {

const QString kOtherBank = QStringLiteral("QTYH");

void toastKey(const char* key) { platform::Toaster::toast(translate(QString::fromUtf8(key))); }

void endEditing() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// A stored area id as a whole number; none when it is not one.
std::optional<qint64> wholeNumber(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Gives each entry its own shared copy, so an entry held by a picker or an event stays valid when
// the state's list is replaced.
template <class T>
QList<std::shared_ptr<const T>> shared(const QList<T>& entries) {
  QList<std::shared_ptr<const T>> out;
  out.reserve(entries.size());
  for (const T& entry : entries) out.append(std::make_shared<const T>(entry));
  return out;
}

// Anything but an array gives an empty list, and an entry that cannot be parsed is skipped without
// losing the rest.
QList<std::shared_ptr<const ProvinceModel>> provincesOf(const api::JsonValue& data) {
  QList<std::shared_ptr<const ProvinceModel>> provinces;
  if (!data.is_array()) return provinces;
  for (const api::JsonValue& item : data) {
    auto province = ProvinceModel::fromJson(item);
    if (province) provinces.append(std::make_shared<const ProvinceModel>(std::move(province.value())));
  }
  return provinces;
}

}  // namespace

const QString MyCardPopLogic::kMainland = QStringLiteral("中国大陆");

// Fills the picker lists and the holder's name for both uses, and stops there when adding. When
// changing, it copies the card and, for a listed bank, its area ids; the province and city names
// must wait for lookUpProvince().
MyCardPopLogic::MyCardPopLogic(const BankCardDialogInput& input, CodeOpener openCode)
    : openCode_(std::move(openCode)) {
  if (SplashLogic* splash = platform::Get::tryFind<SplashLogic>()) {
    if (const auto& lists = splash->state().loadInitConfig) {
      state_.bankCardList = shared(lists->banktype);
      state_.countryList = shared(lists->countrytype);
    }
  }
  state_.realName = input.realName;
  isModify_ = input.isModify;
  if (!input.isModify || !input.card) return;
  const BankCardListModel& card = *input.card;
  state_.cardId = card.id;
  state_.isOtherBank = input.isOtherBank;
  state_.cardNumber = card.cardNoEdit;
  state_.bankName = card.bankName;
  state_.bankCode = card.bankCode;
  state_.kfBankName = card.branchName;
  state_.accountController.setText(card.cardNoEdit);
  // For the other bank the branch name is the free-text detail, so it goes to the detail input,
  // and the area fields are left alone.
  if (state_.isOtherBank) {
    state_.detailController.setText(card.branchName);
    return;
  }
  state_.bankController.setText(card.branchName);
  // The card's own ids are kept apart from the state's, which the pickers overwrite, so the lookup
  // always compares with what was stored.
  cardProvince_ = card.province;
  cardCity_ = card.city;
  state_.provinceId = card.province;
  state_.cityId = card.city;
  if (card.country.trimmed().isEmpty()) {
    state_.queryId = 1;
    state_.country = kMainland;
  } else {
    state_.queryId = wholeNumber(card.country);
    // Returning here leaves countryChosen unset, so the user must pick a country before
    // submitting. A numeric id that is not in the list ends the same way, because its name stays
    // empty.
    if (!state_.queryId) return;
    for (const auto& country : state_.countryList) {
      if (country->id == *state_.queryId) {
        state_.country = country->name;
        break;
      }
    }
  }
  // The card's own country, once shown, counts as picked; its province and
  // city count once the lookup finds and shows them.
  state_.countryChosen = !state_.country.isEmpty();
}

void MyCardPopLogic::onInit() {
  // Only an existing card of a listed bank has area ids to resolve; a new card waits for the
  // user's picks.
  if (state_.cardId && !state_.isOtherBank) lookUpProvince();
  subscriptionBankCard_ = eventPopBus().on<EventPopBankResult>(this, [this](const EventPopBankResult& event) {
    // The popup is dismissed before the null check, so an event without an item closes it and
    // changes nothing else.
    PopToastManager::instance().dissmiss();
    if (!event.item) return;
    state_.bankName = event.item->name;
    state_.bankCode = event.item->code;
    // This switches the form between area fields and free detail, so both branch inputs and all
    // three chosen flags are reset below. Even if area ids remain in the state, submitCard()
    // refuses a listed bank until the areas are chosen again.
    state_.isOtherBank = event.item->code == kOtherBank;
    state_.country.clear();
    state_.province.clear();
    state_.city.clear();
    state_.kfBankName.clear();
    state_.bankController.clear();
    state_.detailController.clear();
    state_.countryChosen = state_.provinceChosen = state_.cityChosen = false;
    update({kPicks});
  });
  subscriptionCountry_ = eventPopBus().on<EventPopCountryResult>(this, [this](const EventPopCountryResult& event) {
    PopToastManager::instance().dissmiss();
    if (!event.item) return;
    state_.country = event.item->name;
    state_.queryId = event.item->id;
    state_.province.clear();
    state_.city.clear();
    // The areas were the other country's.
    state_.provinceList.clear();
    state_.cityList.clear();
    state_.provinceId.reset();
    state_.cityId.reset();
    // Outdates any area request still running. If request 1 is out when a country is picked, the
    // counter becomes 2, and answer 1 no longer matches and is ignored.
    ++areaQuery_;
    state_.countryChosen = true;
    state_.provinceChosen = state_.cityChosen = false;
    update({kPicks});
  });
  subscriptionProvince_ =
      eventPopBus().on<EventPopProvinceResult>(this, [this](const EventPopProvinceResult& event) {
        PopToastManager::instance().dissmiss();
        if (!event.item) return;
        state_.province = event.item->label;
        state_.provinceId = QString::number(event.item->value);
        // The cities come with the chosen province, so the city picker needs no request of its
        // own.
        state_.cityList = shared(event.item->children);
        state_.city.clear();
        state_.cityId.reset();
        state_.countryChosen = state_.provinceChosen = true;
        state_.cityChosen = false;
        update({kPicks});
      });
  subscriptionCity_ = eventPopBus().on<EventPopCityResult>(this, [this](const EventPopCityResult& event) {
    PopToastManager::instance().dissmiss();
    if (!event.item) return;
    state_.city = event.item->label;
    state_.cityId = QString::number(event.item->value);
    state_.countryChosen = state_.provinceChosen = state_.cityChosen = true;
    update({kPicks});
  });
}

void MyCardPopLogic::onClose() {
  subscriptionBankCard_.cancel();
  subscriptionCountry_.cancel();
  subscriptionProvince_.cancel();
  subscriptionCity_.cancel();
}

// Height of the shown rows, capped at maxRows: with a cap of 10, 3 entries give 3 rows and 25 give
// 10; an empty list gives 0. The minimum is taken before the cast, so a large count cannot
// overflow int.
int MyCardPopLogic::pickerHeight(qsizetype count, int maxRows) {
  return kRowHeight * static_cast<int>(std::min<qsizetype>(count, maxRows));
}

// Finds the names for the stored province and city ids without opening a picker, and shows no
// loading indicator. An id that is not in the answer leaves its name empty and its flag unset, so
// the user has to pick it.
void MyCardPopLogic::lookUpProvince() {
  if (!state_.queryId) return;
  const int query = ++areaQuery_;
  ReqProvinceCity request;
  request.id = QString::number(*state_.queryId);
  BankCardApi::getProvinceCityList(
      this, request,
      [this, query](const api::JsonValue& data) {
        if (query != areaQuery_) return;
        state_.provinceList = provincesOf(data);
        for (const auto& province : state_.provinceList) {
          if (QString::number(province->value) != cardProvince_) continue;
          state_.province = province->label;
          state_.provinceId = QString::number(province->value);
          state_.cityList = shared(province->children);
          // A flag is set only if the one above it is: without a chosen country neither province
          // nor city counts, even when their names were found.
          state_.provinceChosen = state_.countryChosen;
          for (const CityModel& city : province->children) {
            if (QString::number(city.value) != cardCity_) continue;
            state_.city = city.label;
            state_.cityChosen = state_.provinceChosen;
            break;
          }
          break;
        }
        update({kPicks});
      },
      [this, query](const QString& msg) {
        if (query != areaQuery_) return;
        platform::Toaster::toast(msg);
      });
}

// Takes over `picker`: it is deleted here when the dialog is gone or no box has the name `key`,
// and otherwise handed to the popup manager. The position is the box's top-left corner in window
// coordinates, moved down by kBelowTop.
void MyCardPopLogic::showPicker(QWidget* picker, QWidget* context, const QString& key, int height) {
  if (!context) {
    delete picker;
    return;
  }
  auto* box = context->findChild<OutlinedBox*>(key);
  if (!box) {
    delete picker;
    return;
  }
  const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
  PopToastManager::instance().buildUI(picker, context, at.x(), at.y() + kBelowTop, height, 0, 0, kPickerWidth);
}

void MyCardPopLogic::showBankList(QWidget* context, const QString& key) {
  endEditing();
  if (state_.otherInfoHighlight) {
    state_.otherInfoHighlight = false;
    update({kHighlight});
  }
  showPicker(new MyPopCardListPage(state_.bankCardList), context, key, pickerHeight(state_.bankCardList.size(), 10));
}

void MyCardPopLogic::showCountryList(QWidget* context, const QString& key) {
  endEditing();
  showPicker(new MyPopCardCountryPage(state_.countryList), context, key, pickerHeight(state_.countryList.size(), 10));
}

void MyCardPopLogic::showProvinceList(QWidget* context, const QString& key) {
  if (!state_.countryChosen) return toastKey("请选择国家/地区");
  // The flag is checked first because queryId may still hold an earlier country after a bank
  // change has cleared the visible one.
  endEditing();
  if (!state_.queryId) return;
  const int query = ++areaQuery_;
  ReqProvinceCity request;
  request.id = QString::number(*state_.queryId);
  Loading::show();
  // The answer may come after the dialog has closed; the pointer is then null and showPicker()
  // deletes the new picker.
  QPointer<QWidget> dialog(context);
  BankCardApi::getProvinceCityList(
      this, request,
      [this, query, dialog, key](const api::JsonValue& data) {
        // Dismissed before the stale check, because this request showed the indicator and must
        // take it away even if its answer is dropped.
        Loading::dismiss();
        if (query != areaQuery_) return;
        state_.provinceList = provincesOf(data);
        showPicker(new MyPopProvincePage(state_.provinceList), dialog, key,
                   pickerHeight(state_.provinceList.size(), 10));
      },
      [this, query](const QString& msg) {
        Loading::dismiss();
        if (query != areaQuery_) return;
        platform::Toaster::toast(msg);
      });
}

void MyCardPopLogic::showCityList(QWidget* context, const QString& key) {
  if (!state_.provinceChosen) return toastKey("请选择开户省");
  endEditing();
  // Uses the list left by the last province pick or by lookUpProvince(). At most 9 rows are
  // visible here, against 10 in the other pickers.
  showPicker(new MyPopCityPage(state_.cityList), context, key, pickerHeight(state_.cityList.size(), 9));
}

void MyCardPopLogic::showOtherDetail(QWidget* context) {
  endEditing();
  if (!context) return;
  QWidget* window = context->window();
  // Half of the leftover width and height centres the popup in the window; dividing by 2.0 keeps a
  // half pixel when the difference is odd.
  const double x = (window->width() - MyOtherDetailPopPage::kWidth) / 2.0;
  const double y = (window->height() - MyOtherDetailPopPage::kHeight) / 2.0;
  PopToastManager::instance().buildUI(new MyOtherDetailPopPage([] { PopToastManager::instance().dissmiss(); }),
                                      context, x, y, MyOtherDetailPopPage::kHeight, 0, 0,
                                      MyOtherDetailPopPage::kWidth);
}

void MyCardPopLogic::changeCardNumber(const QString& text) { state_.cardNumber = text; }

void MyCardPopLogic::changeBranchNameValue(const QString& text) { state_.kfBankName = text; }

void MyCardPopLogic::changeOtherInfoBorderColor(bool highlight) {
  if (!state_.isOtherBank) return;
  // Skips the update when nothing changes, so repeated calls cause no redraws.
  if (state_.otherInfoHighlight == highlight) return;
  state_.otherInfoHighlight = highlight;
  update({kHighlight});
}

ReqAddBankCard MyCardPopLogic::buildRequest() const {
  ReqAddBankCard request;
  if (state_.cardId) request.id = QString::number(*state_.cardId);
  request.cardNo = state_.cardNumber;
  request.bankCode = state_.bankCode;
  request.branchName = state_.kfBankName;
  // Area ids are sent for listed banks only. They may remain in the state after a switch to the
  // other bank, so they must be left out here.
  if (!state_.isOtherBank) {
    if (state_.queryId) request.country = QString::number(*state_.queryId);
    request.province = state_.provinceId;
    request.city = state_.cityId;
  }
  return request;
}

// Checks run from the number down the form, and the first failure shows its toast and ends the
// submit with the dialog still open. The other bank needs only number and detail text; a listed
// bank needs the whole area chain and a branch.
void MyCardPopLogic::submitCard(QWidget* context) {
  endEditing();
  if (state_.otherInfoHighlight) {
    state_.otherInfoHighlight = false;
    update({kHighlight});
  }
  if (blank(state_.cardNumber)) return toastKey("请输入卡号/账号");
  if (state_.isOtherBank) {
    if (blank(state_.kfBankName)) return toastKey("请输入详细信息");
  } else {
    if (state_.bankName.isEmpty()) return toastKey("请选择开户行");
    if (!state_.countryChosen) return toastKey("请选择国家/地区");
    if (!state_.provinceChosen) return toastKey("请选择开户省");
    if (!state_.cityChosen) return toastKey("请选择开户市");
    if (blank(state_.kfBankName)) return toastKey("请输入开户支行");
  }
  // The request, the opener and the mode are copied before closeDialog(), which takes this
  // controller out of the registry.
  const ReqAddBankCard request = buildRequest();
  CodeOpener openCode = openCode_;
  const bool isModify = isModify_;
  closeDialog(context);
  // This controller may be gone now: only locals from here on.
  if (openCode) return openCode(request);
  TdDialogLayer::open(new MyEmailCodePage(false, isModify, request, std::nullopt), false);
}

void MyCardPopLogic::closeDialog(QWidget* context) {
  QPointer<QWidget> dialog(context);
  // An open picker belongs to this form, so it is dismissed before the controller that handles its
  // choice is removed.
  PopToastManager::instance().dissmiss();
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
