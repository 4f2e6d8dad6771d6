/*
 * Fetches the current user's account state from the local database and passes it to reply before
 * read() returns; reply must be callable, as it runs even without a state.
 */
#include "utils/database/user_state_reader.h"

#include "platform/get.h"
#include "utils/database/db_manager.h"

void UserStateReader::read(std::function<void(std::optional<int> state)> reply) {
  // A missing row or a failed read gives nothing.
  const std::optional<DBUser> user = DBManager::getInstance().getUser();
  std::optional<int> state;
  if (user && user->state) state = static_cast<int>(*user->state);
  reply(state);
}

UserStateReader& UserStateReader::instance() {
  return platform::Get::findOrPut<UserStateReader>([] { return new UserStateReader; });
}
