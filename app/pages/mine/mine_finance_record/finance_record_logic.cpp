/*
 * Loads the financing contracts, keeps the selected one and turns the head bar's presses into
 * dialogs and requests. A load replaces the rows and drops the selection; a click on a row sets it
 * and, for date-bound statuses, asks for the last trading date. The button getters work out their
 * answers from these values through finance_record_rules, so update() with kBar has to follow a
 * change to them. The action buttons pass through guarded() before a dialog opens. A termination
 * that succeeds fires RefreshFinanceRecord, which comes back here as a reload.
 */
#include "pages/mine/mine_finance_record/finance_record_logic.h"

#include <QPointer>
#include <QWidget>

#include "common/tool/app_tool.h"
#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "dialog/finance/finance_contract_change/contract_change_page.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "pages/mine/mine_finance_record/finance_record_rules.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/td_dialog_layer.h"

namespace rules = finance_record_rules;

namespace {

// Gives a reference into `reply`, or to a shared null when there is no "data" member. It must not
// be kept past the reply's handler.
const api::JsonValue& dataOf(const api::JsonValue& reply) {
  static const api::JsonValue none;
  return reply.is_object() && reply.contains("data") ? reply.at("data") : none;
}

// An amount of a termination reply as text with exactly 2 decimals; "--"
// when the server sent no number.
QString amount(const api::JsonValue& data, const char* key) {
  // A number sent as text, such as "12.5" in quotes, also gives "--": only a JSON number is
  // formatted.
  if (!data.is_object() || !data.contains(key) || !data.at(key).is_number()) return QStringLiteral("--");
  return AppTool::twoDecimalPoint(data.at(key).get<double>());
}

QString textOf(const api::JsonValue& data, const char* key) {
  if (!data.is_object() || !data.contains(key)) return {};
  const api::JsonValue& v = data.at(key);
  // Strings are taken out directly because dump() would keep their quotes. Another value shows its
  // JSON form, so the number 20240105 becomes "20240105"; a missing key and null give an empty
  // text.
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_null()) return {};
  return QString::fromStdString(v.dump());
}

void toastOf(const BaseResponse& reply) { platform::Toaster::toast(reply.msg); }

}  // namespace

FinanceRecordLogic::FinanceRecordLogic(Clock now) { setClock(std::move(now)); }

void FinanceRecordLogic::setClock(Clock now) {
  // An empty clock is replaced here, so now_ can be called without a test; the constructor goes
  // through this method too.
  now_ = now ? std::move(now) : [] { return QDateTime::currentDateTime(); };
}

void FinanceRecordLogic::onInit() {
  queryFinanceRecord(false);
  streamFinance_ = settingEventBus().on<RefreshFinanceRecord>(this, [this](const RefreshFinanceRecord&) {
    queryFinanceRecord(false);
  });
}

void FinanceRecordLogic::onClose() { streamFinance_.cancel(); }

void FinanceRecordLogic::queryFinanceRecord(bool withLoading) {
  MineApi::queryFinanceRecord(
      this, api::JsonValue::object(), withLoading,
      [this](const api::JsonValue& reply) {
        const api::JsonValue& data = dataOf(reply);
        // Stays empty when the reply has no data or null data, which empties the list; only data
        // that cannot be parsed leaves the old rows.
        QList<RespFinanceRecord> records;
        if (!data.is_null()) {
          auto read = Json::readList<RespFinanceRecord>(data);
          // A list the terminal cannot read is not taken: the rows stay.
          if (!read) {
            qWarning().noquote() << "financing records not read:" << read.error().toString();
            return;
          }
          records = *read;
        }
        state_.modelList = records;
        for (const RespFinanceRecord& record : state_.modelList) {
          if (record.statusVal == QLatin1String("effect")) {
            eventbus().fire(EventFinanceEffect{static_cast<int>(record.id)});
            break;
          }
        }
        // The rows are new: nothing is selected, and nothing of the old
        // selection may act on them.
        state_.selectedStatus.clear();
        state_.selectedRecord.reset();
        state_.lastTradeDate.clear();
        // A date request still under way carries the old number, so its reply is dropped: with
        // request 4 out, a load moves the counter to 5 and 4 no longer matches.
        ++state_.tradeDateQuery;
        update({kList, kBar});
      },
      toastOf);
}

void FinanceRecordLogic::onClickModel(int row) {
  if (row < 0 || row >= state_.modelList.size()) return;
  for (RespFinanceRecord& record : state_.modelList) {
    if (record.selected) {
      record.selected = false;
      break;
    }
  }
  RespFinanceRecord& chosen = state_.modelList[row];
  chosen.selected = true;
  state_.selectedStatus = chosen.statusVal;
  // A copy, not a pointer into modelList, which a load replaces. Whoever edits a row has to edit
  // this copy as well, as renewalChanged() does.
  state_.selectedRecord = chosen;
  // The date was the previous contract's.
  state_.lastTradeDate.clear();
  // Counted up even for a status that asks for no date, so a late reply for the row selected
  // before cannot set a date for this one.
  const int query = ++state_.tradeDateQuery;
  update({kList, kBar});
  if (!rules::needsLastTradeDate(chosen.statusVal)) return;
  const qint64 id = chosen.id;
  MineApi::queryLastTradeDate(
      this, api::JsonValue{{"id", id}},
      [this, query](const api::JsonValue& reply) {
        if (query != state_.tradeDateQuery) return;
        const api::JsonValue& data = dataOf(reply);
        state_.lastTradeDate = data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
        update({kBar});
      },
      [this, query](const BaseResponse& reply) {
        // A failure for a contract no longer selected says nothing of this one.
        if (query != state_.tradeDateQuery) return;
        update({kBar});
        platform::Toaster::toast(reply.msg);
      });
}

void FinanceRecordLogic::queryLastTradeDate(qint64 id, std::function<void(const api::JsonValue&)> onReply) {
  MineApi::queryLastTradeDate(this, api::JsonValue{{"id", id}}, std::move(onReply), toastOf);
}

QString FinanceRecordLogic::getFirstBtn() const { return rules::getFirstBtn(state_.selectedStatus); }

bool FinanceRecordLogic::getFirstBtnClick() const {
  return rules::getFirstBtnClick(state_.selectedStatus, judgeTradeDateOneDay());
}

bool FinanceRecordLogic::getSecondBtnClick() const { return rules::getSecondBtnClick(state_.selectedStatus); }

bool FinanceRecordLogic::getThirdBtnClick() const {
  return rules::getThirdBtnClick(state_.selectedStatus, judgeTradeDateOneDay());
}

// Reads the clock at each call, so the answer can turn false without a new reply, while the bar
// shows the answer of its last redraw.
bool FinanceRecordLogic::judgeTradeDateOneDay() const { return rules::wholeDayRule(state_.lastTradeDate, now_()); }

// The id is taken before the account check because its answer may come later. If contract 7 was
// pressed and 9 is selected by then, the ids differ and the action is dropped; otherwise it gets
// the record as selected at that moment.
void FinanceRecordLogic::guarded(std::function<void(const RespFinanceRecord&)> action) {
  if (!state_.selectedRecord) return;
  const qint64 id = state_.selectedRecord->id;
  AppTool::isAccountFreeze(this, [this, id, action = std::move(action)](bool frozen) {
    if (frozen) {
      AppTool::showFreezeTips();
      return;
    }
    // The selection may have changed (or a load cleared it) meanwhile.
    if (!state_.selectedRecord || state_.selectedRecord->id != id) return;
    action(*state_.selectedRecord);
  });
}

void FinanceRecordLogic::getFirstBtnAction(QWidget*) {
  const QString status = state_.selectedStatus;
  // Tests the rules again at the press, since the bar may have been drawn earlier. Of the statuses
  // that get through, "effect" and "stopSign" have an action here; "stop" is served by
  // viewConfirmation().
  if (!getFirstBtnClick()) return;
  if (status == QLatin1String("effect")) {
    guarded([this](const RespFinanceRecord&) { applyForStop(); });
  } else if (status == QLatin1String("stopSign")) {
    guarded([](const RespFinanceRecord& record) {
      TdDialogLayer::open(new FinanceAheadOverPage(record.id), false);
    });
  }
}

void FinanceRecordLogic::applyForStop() {
  if (state_.stopDetailLoading) return;
  // Set while the amounts are fetched. Both callbacks must clear it, or later presses would be
  // ignored; the application itself goes out only from the dialog's confirm button.
  state_.stopDetailLoading = true;
  MineApi::queryStopLevelDetail(
      this,
      [this](const api::JsonValue& reply) {
        state_.stopDetailLoading = false;
        const api::JsonValue& data = dataOf(reply);
        auto* dialog = new FinanceOverApply({}, amount(data, "currentMoney"), amount(data, "penaltyInterest"),
                                            amount(data, "drawTotal"));
        // The dialog may outlive this controller; the click handler then finds a null pointer and
        // does nothing.
        QPointer<FinanceRecordLogic> self(this);
        QPointer<QWidget> shown(dialog);
        QObject::connect(dialog->confirmButton(), &QAbstractButton::clicked, dialog, [self, shown] {
          if (self) self->stopLevelRecord(shown);
        });
        TdDialogLayer::open(dialog, true);
      },
      [this](const BaseResponse& reply) {
        state_.stopDetailLoading = false;
        toastOf(reply);
      });
}

void FinanceRecordLogic::stopLevelRecord(QWidget* overApply) {
  if (state_.stopSending) return;
  // Blocks a second application while one is out, whichever dialog sends it. A failure clears it
  // and enables the confirm button again for another try; success clears it and closes the dialog
  // if that still exists.
  state_.stopSending = true;
  QPointer<QWidget> dialog(overApply);
  if (auto* apply = qobject_cast<FinanceOverApply*>(overApply)) apply->setConfirmEnabled(false);
  MineApi::stopLevelRecord(
      this, api::JsonValue::object(),
      [this, dialog](const api::JsonValue&) {
        state_.stopSending = false;
        platform::Toaster::toast(translate(QStringLiteral("融资终止申请成功")));
        settingEventBus().fire(RefreshFinanceRecord{});
        // The application went through: its dialog goes, with the button
        // that sent it.
        if (dialog) TdDialogLayer::close(dialog);
      },
      [this, dialog](const BaseResponse& reply) {
        state_.stopSending = false;
        if (auto* apply = qobject_cast<FinanceOverApply*>(dialog.data())) apply->setConfirmEnabled(true);
        toastOf(reply);
      });
}

void FinanceRecordLogic::getSecondBtnAction() {
  if (!getSecondBtnClick() || !state_.selectedRecord) return;
  guarded([](const RespFinanceRecord& record) {
    // Tested inside guarded(), so on a frozen account the freeze notice comes in place of this
    // one.
    if (record.renewalType == RespFinanceRecord::kFixed) {
      platform::Toaster::toast(QStringLiteral("当前融资不可合同变更，详询客服!"));
      return;
    }
    TdDialogLayer::open(new ContractChangePage(record), false);
  });
}

void FinanceRecordLogic::getThirdBtnAction() {
  if (!rules::needsLastTradeDate(state_.selectedStatus) || !judgeTradeDateOneDay()) return;
  guarded([this](const RespFinanceRecord& record) {
    // Judged again at the press: the day may have turned since the bar was drawn.
    if (!judgeTradeDateOneDay()) return;
    if (record.renewalType == RespFinanceRecord::kFixed) {
      platform::Toaster::toast(QStringLiteral("当前融资不可更改到期方式，详询客服!"));
      return;
    }
    // The dialog answers later, perhaps when the controller is gone or another contract is
    // selected, hence the guarded pointer and the id held by value.
    QPointer<FinanceRecordLogic> self(this);
    const qint64 id = record.id;
    TdDialogLayer::open(new FinanceExpireWayPage(
                            [self, id](int way) {
                              if (self) self->renewalChanged(id, way);
                            },
                            record),
                        false);
  });
}

void FinanceRecordLogic::renewalChanged(qint64 id, int way) {
  const QString wording =
      translate(way == RespFinanceRecord::kRenewAutomatically ? QStringLiteral("自动续期") : QStringLiteral("到期终止"));
  for (RespFinanceRecord& record : state_.modelList)
    if (record.id == id) record.renewalTypeStr = wording;
  // The selected record is a separate copy and needs the wording too. The bar does not show it, so
  // only the rows are redrawn.
  if (state_.selectedRecord && state_.selectedRecord->id == id) state_.selectedRecord->renewalTypeStr = wording;
  update({kList});
}

void FinanceRecordLogic::viewConfirmation() {
  // Runs without the account check of guarded(). A reply without data still opens the dialog, with
  // empty texts and "--" for the amounts.
  if (state_.selectedStatus != QLatin1String("stop") || !state_.selectedRecord) return;
  MineApi::queryHisSignRecord(
      this, api::JsonValue{{"applyId", state_.selectedRecord->id}},
      [](const api::JsonValue& reply) {
        const api::JsonValue& data = dataOf(reply);
        TdDialogLayer::open(new FinanceOverConfirm(textOf(data, "realName"), textOf(data, "stopDate"),
                                                   amount(data, "currentMoney"), amount(data, "penaltyInterest"),
                                                   amount(data, "drawTotal")),
                            true);
      },
      toastOf);
}
