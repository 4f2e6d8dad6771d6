/*
 * Edits the main window's record in place through a pointer, then stores and announces it; readers
 * get a copy.
 */
#include "pages/setting/setting_basic/contact_record.h"

#include "pages/main/main_logic.h"
#include "platform/get.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/setting_eventbus.h"

namespace ContactRecord {

namespace {

std::optional<DBUser>* record() {
  auto* main = platform::Get::tryFind<MainLogic>();
  return main ? &main->state().dbUser : nullptr;
}

}  // namespace

std::optional<DBUser> user() {
  std::optional<DBUser>* shown = record();
  return shown ? *shown : std::nullopt;
}

void change(const std::function<void(DBUser&)>& edit) {
  std::optional<DBUser>* shown = record();
  if (!shown || !*shown) return;
  edit(**shown);
  DBManager::getInstance().saveUserByDBUser(**shown);
  // Fired last, so a listener that reads the record finds the edit already made.
  settingEventBus().fire(RefreshBasicInfo{});
}

}  // namespace ContactRecord
