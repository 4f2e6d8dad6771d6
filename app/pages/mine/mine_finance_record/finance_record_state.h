// What the financing contract list holds: the contracts as the server listed
// them, the selected one with its status and last trading date, and where
// the early-termination requests stand.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/btn_info.h"
#include "services/bean/resp_finance_record.h"

struct FinanceRecordState {
  QList<RespFinanceRecord> modelList;
  // `statusVal` of the selected row; "" while none is selected.
  QString selectedStatus;
  // The selected contract's last trading date; "" until its reply came, and
  // "" again at once on every new selection and load, so the whole-day rule
  // never judges a contract by another one's date.
  QString lastTradeDate;
  std::optional<RespFinanceRecord> selectedRecord;
  BtnInfo refreshBtn;

  // The number of the latest last-trading-date request: a reply that
  // carries another belongs to a contract no longer selected.
  int tradeDateQuery = 0;
  // One press asks once: the estimate is being fetched, the termination
  // application is on its way.
  bool stopDetailLoading = false;
  bool stopSending = false;

  FinanceRecordState() {
    refreshBtn.title = QStringLiteral("刷新");
    refreshBtn.image = QStringLiteral("assets/images/list_icon_refresh.png");
    refreshBtn.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    refreshBtn.size = QSize(18, 18);
    refreshBtn.alignment = Qt::AlignCenter;
  }
};
