/*
 * Owns the dialog's range and rows and fills them from server replies. Both registration and an
 * accepted range end in getStatementList, which stamps its query with the next number for the
 * reply handlers to check. Mailing runs independently of the list under the sending flag, raised
 * before the request and lowered by either reply. A change of state is followed by update(), from
 * which the view redraws.
 */
#include "dialog/mine/mine_statement/mine_statement_logic.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "platform/get.h"
#include "platform/toaster.h"
#include "platform/translations.h"
#include "services/api/statement_api.h"
#include "utils/session/session.h"
#include "widgets/td_dialog_layer.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

}  // namespace

MineStatementLogic::MineStatementLogic() {
  const QDateTime now = QDateTime::currentDateTime();
  // Today and the 29 days before it span 29 whole days, one below the refusal limit: on 30 January
  // the range starts on 1 January.
  state_.startDate = now.addSecs(-29 * 24 * 3600).date().toString(kDateFormat);
  state_.endDate = now.date().toString(kDateFormat);
}

void MineStatementLogic::onInit() { getStatementList(); }

void MineStatementLogic::getStatementList() {
  ReqStatement request;
  request.token = Session::current().token();
  request.startDate = state_.startDate;
  request.endDate = state_.endDate;
  const int seq = ++querySeq_;
  StatementApi::getStatementList(
      this, request,
      [this, seq](const api::JsonValue& data) {
        // With queries 1 and 2 under way querySeq_ is 2, so reply 1 is dropped whichever arrives
        // first.
        if (seq != querySeq_) return;
        QList<RespStatement> rows;
        if (data.is_array()) {
          for (const api::JsonValue& item : data) {
            auto row = RespStatement::fromJson(item);
            // An unreadable row shows as a row without a date.
            rows.append(row ? std::move(row.value()) : RespStatement{});
          }
        }
        state_.modelList = std::move(rows);
        update();
      },
      [this, seq](const BaseResponse& reply) {
        // The failure of an outdated query stays silent too.
        if (seq != querySeq_) return;
        platform::Toaster::toast(reply.msg);
      });
}

void MineStatementLogic::updateTime(const platform::DateRange& range) {
  // Checked before anything is written, so a refused range leaves the dates and the list as they
  // were.
  if (platform::wholeDays(range) >= kRefusedSpanDays) {
    platform::Toaster::toast(translate(QStringLiteral("时间跨度不能超过30天")));
    return;
  }
  state_.startDate = range.start.toString(kDateFormat);
  state_.endDate = range.end.toString(kDateFormat);
  update();
  getStatementList();
}

void MineStatementLogic::sendModel(int index) {
  // One mailing at a time, and the row must exist in the current list, which a reload may have
  // shortened.
  if (state_.sending || index < 0 || index >= state_.modelList.size()) return;
  ReqSendBill request;
  request.date = state_.modelList[index].date;
  state_.sending = true;
  update();
  StatementApi::sendBill(
      this, request,
      [this](const api::JsonValue&) {
        state_.sending = false;
        update();
        platform::Toaster::toast(translate(QStringLiteral("结单已发送至您的邮箱")));
      },
      [this](const BaseResponse& reply) {
        state_.sending = false;
        update();
        platform::Toaster::toast(reply.msg);
      });
}

void MineStatementLogic::closePage(QWidget* context) {
  QPointer<QWidget> dialog = context;
  // Only the local pointer is used after the removal, no member; it reads null if the dialog is
  // already gone.
  platform::Get::removeIfSame(this);
  if (dialog) TdDialogLayer::close(dialog);
}
