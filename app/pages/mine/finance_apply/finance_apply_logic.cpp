/*
 * Drives the financing application panel: it gathers the account, the contract and the
 * configuration into one state object and announces changes under the panel key so that views
 * redraw. onInit() fills the state and subscribes to the events that alter it; picks made in the
 * popup lists come back as events rather than as return values. `applyId` decides the mode: from 1
 * upwards the pickers and replyFinance() do nothing. replyFinance() runs its checks first and
 * sends the application only when the last one passes.
 */
#include "pages/mine/finance_apply/finance_apply_logic.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "common/tool/app_tool.h"
#include "pages/main/main_logic.h"
#include "pages/mine/finance_apply/widget/my_pop_period_page.h"
#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/mine_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/pop_toast_manager.h"

namespace {
constexpr qint64 kStockAccount = 3;
}  // namespace

int FinanceApplyLogic::popHeight(qsizetype entries) {
  // 5 entries give 150 and 8 or more give 240; an empty list gives 0. The count is capped before
  // it is narrowed to int, so a huge count cannot overflow.
  return kRowHeight * static_cast<int>(std::min<qsizetype>(entries, kMaxRows));
}

// Writes the state without announcing it, so a caller that needs the view to follow must call
// update() or redraw itself. Without a registered shell the organisation type keeps its earlier
// value; with a shell but no user it is cleared.
void FinanceApplyLogic::readShell() {
  QString accountNo;
  if (MainLogic* main = platform::Get::tryFind<MainLogic>()) {
    const MainState& shell = main->state();
    if (shell.stockTradeAccount) accountNo = shell.stockTradeAccount->accountNo.value_or(QString());
    state_.organUserType = shell.dbUser ? shell.dbUser->organUserType : std::nullopt;
  }
  // Before the shell has read the user's rows, the stored row is the same.
  if (accountNo.isEmpty()) {
    // If this lookup finds nothing either, the number ends up empty and replaces whatever was held
    // before.
    if (const auto account = DBManager::getInstance().getTradeAccount(kStockAccount))
      accountNo = account->accountNo.value_or(QString());
  }
  state_.accountNo = accountNo;
}

void FinanceApplyLogic::onInit() {
  readShell();
  if (MainLogic* main = platform::Get::tryFind<MainLogic>()) {
    main->watch(this, {QStringLiteral("UserAccount")}, [this] {
      readShell();
      update({kPanel});
    });
  }
  const std::optional<DBUserTradeAccount> account = DBManager::getInstance().getTradeAccount(kStockAccount);
  // No stored account and an account without an application both give 0, which leaves the panel
  // open for an application.
  state_.applyId = account && account->applyId ? *account->applyId : 0;
  if (state_.applyId > 0) queryFinanceRecord(state_.applyId);

  // A contract in force turns the panel read-only; a later announcement of
  // the same contract (after a change of its ratio, say) shows its figures
  // afresh, so the panel never keeps a replaced ratio beside the list's.
  streamEffectFinance_ = eventbus().on<EventFinanceEffect>(this, [this](const EventFinanceEffect& event) {
    // An announcement is taken when no contract is held or when it names the held one: holding 12,
    // an event for 15 is ignored and one for 12 loads the record again.
    if (state_.applyId != 0 && state_.applyId != event.id) return;
    state_.applyId = event.id;
    queryFinanceRecord(state_.applyId);
  });
  streamPopPeriod_ = settingEventBus().on<EventPopPeriodResult>(this, [this](const EventPopPeriodResult& event) {
    PopToastManager::instance().dissmiss();
    // The text is what the panel shows; the id is what replyFinance() sends.
    state_.periodStr = event.content;
    state_.periodId = event.id;
    update({kPanel});
  });
  streamPopRatio_ = settingEventBus().on<EventPopRatioResult>(this, [this](const EventPopRatioResult& event) {
    PopToastManager::instance().dissmiss();
    state_.ratioStr = event.content;
    state_.ratioId = event.id;
    // The lines are found by the ratio's text, not by its id, so `ratioStr` has to be set first.
    state_.warnLineStr = ConfigurationItem::lineOf(state_.warnLineList, state_.ratioStr);
    state_.closeLineStr = ConfigurationItem::lineOf(state_.closeLineList, state_.ratioStr);
    update({kPanel});
  });
  queryConfigure();
  update({kPanel});
}

void FinanceApplyLogic::onClose() {
  streamPopPeriod_.cancel();
  streamPopRatio_.cancel();
  streamEffectFinance_.cancel();
}

void FinanceApplyLogic::queryFinanceRecord(qint64 id) {
  MineApi::queryFinanceRecord(
      this, api::JsonValue{{"id", id}}, false,
      [this, id](const api::JsonValue& reply) {
        // The held contract may have changed while the request was on its way; a reply for another
        // id is dropped.
        if (id != state_.applyId) return;
        const api::JsonValue none;
        // Binds to one of two existing values without copying, so `none` has to live as long as
        // `data`. A reply without "data" reads as null and empties the list, while data that
        // cannot be read leaves the former list in place.
        const api::JsonValue& data = reply.is_object() && reply.contains("data") ? reply.at("data") : none;
        QList<RespFinanceRecord> records;
        if (!data.is_null()) {
          auto read = Json::readList<RespFinanceRecord>(data);
          if (!read) {
            qWarning().noquote() << "financing record not read:" << read.error().toString();
            return;
          }
          records = *read;
        }
        state_.modelList = records;
        update({kPanel});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

void FinanceApplyLogic::queryConfigure() {
  MineApi::queryConfigure(
      this, api::JsonValue::object(),
      [this](const api::JsonValue& data) {
        state_.effectMonthList = ConfigurationItem::listOf(data, "effectMonthList");
        state_.levelRateList = ConfigurationItem::listOf(data, "levelRateList");
        state_.warnLineList = ConfigurationItem::listOf(data, "warnLineList");
        state_.closeLineList = ConfigurationItem::listOf(data, "closeLineList");
        update({kPanel});
      },
      [](const BaseResponse& reply) { platform::Toaster::toast(reply.msg); });
}

// Takes over `list`: it goes to the popup manager, or is deleted here when there is no context or
// no box of that name to anchor it.
void FinanceApplyLogic::showList(QWidget* context, const QString& key, QWidget* list, qsizetype entries) {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  auto* box = context ? context->findChild<QWidget*>(key) : nullptr;
  if (!box) {
    delete list;
    return;
  }
  // The position is relative to the window. Adding the box height puts the list right under the
  // box: a box at y 200 opens its list at 226.
  const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
  PopToastManager::instance().buildUI(list, context, at.x(), at.y() + kBoxHeight, popHeight(entries), 0, 0,
                                      kBoxWidth);
}

void FinanceApplyLogic::showPeriodList(QWidget* context) {
  if (state_.applyId >= 1) return;
  showList(context, kPeriodKey, new MyPopPeriodPage(state_.effectMonthList), state_.effectMonthList.size());
}

void FinanceApplyLogic::showRatioList(QWidget* context) {
  if (state_.applyId >= 1) return;
  showList(context, kRatioKey, new MyPopRatioPage(state_.levelRateList), state_.levelRateList.size());
}

void FinanceApplyLogic::replyFinance() {
  if (state_.submit != FinanceApplyState::Submit::Idle || state_.applyId >= 1) return;
  // Refreshes the account number and organisation type, so the check below and the request body
  // use current values. A type that is not known does not equal -1 and passes.
  readShell();
  if (state_.organUserType == -1) return;
  // Taken before the guard's answer, so a second press while it is asked
  // sends nothing either.
  state_.submit = FinanceApplyState::Submit::Sending;
  update({kPanel});
  AppTool::isAccountFreeze(this, [this](bool frozen) {
    // Releases the button before showing the reason. The lambda is copied into the failure
    // callback below, since that one runs after this scope has ended.
    const auto refuse = [this](const QString& text) {
      state_.submit = FinanceApplyState::Submit::Idle;
      update({kPanel});
      platform::Toaster::toast(text);
    };
    if (frozen) {
      state_.submit = FinanceApplyState::Submit::Idle;
      update({kPanel});
      AppTool::showFreezeTips();
      return;
    }
    if (state_.periodStr.isEmpty()) return refuse(translate(QStringLiteral("请选择有效周期")));
    if (state_.ratioStr.isEmpty()) return refuse(translate(QStringLiteral("请选择融资比例")));
    api::JsonValue body = api::JsonValue::object();
    body["businessType"] = "3";
    body["leverRate"] = state_.ratioId.toStdString();
    body["effectMonth"] = state_.periodId.toStdString();
    body["accountNo"] = state_.accountNo.toStdString();
    MineApi::submitFinancing(
        this, body,
        [this](const api::JsonValue&) {
          // `applyId` is left alone, so the panel stays open until a contract is announced through
          // the subscription in onInit().
          state_.submit = FinanceApplyState::Submit::Idle;
          update({kPanel});
          platform::Toaster::toast(translate(QStringLiteral("融资申请已提交")));
          settingEventBus().fire(RefreshFinanceRecord{});
        },
        [refuse](const BaseResponse& reply) { refuse(reply.msg); });
  });
}
