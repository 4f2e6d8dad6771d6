/*
 * Keeps the last query for the sub-tabs and runs it through their load(), loudly for the user and
 * quietly for pushes. Exports and dates are built here too.
 */
#include "pages/trade/trade_history/history_tab_logic.h"

#include <QDate>

#include "common/tool/app_tool.h"
#include "platform/overlay.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/session/session.h"

HistoryTabLogic::HistoryTabLogic(QString exportPath) : exportPath_(std::move(exportPath)) {}

QString HistoryTabLogic::today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

bool HistoryTabLogic::canLoad() { return DBManager::getInstance().isStockLogin(); }

EventBus& HistoryTabLogic::eventbus() { return ::eventbus(); }

void HistoryTabLogic::query(const QString& text, const QString& start, const QString& end) {
  // Stored first, because load() takes no query and reads this one.
  lastQuery_ = {text, start, end};
  load(true);
}

void HistoryTabLogic::exportRecords(const QString& text, const QString& start, const QString& end) const {
  // Exports the values passed in, which may differ from the last query.
  AppTool::launchExportWeb(exportPath_,
                           {{QStringLiteral("dateStart"), start},
                            {QStringLiteral("dateEnd"), end},
                            {QStringLiteral("codeOrName"), text},
                            {QStringLiteral("userid"), QString::number(Session::credentials().uid())}});
}

void HistoryTabLogic::reloadQuietly() {
  // Closes an open overlay, if there is an overlay instance, before loading without the indicator.
  if (auto* overlay = platform::Overlay::instance()) overlay->dismiss();
  load(false);
}
