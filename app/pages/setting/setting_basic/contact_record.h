// The signed-in user's record as the contact changes read and write it: the
// main window's copy (which the settings tabs show), kept equal to the local
// database's row and the preferences.
#pragma once

#include <functional>
#include <optional>

#include "utils/database/db_user.h"

namespace ContactRecord {

// The main window's user record; none while no main window is open or no
// user is signed in.
std::optional<DBUser> user();

// Applies `edit` to the main window's user record, writes the whole record
// to the database row and the preferences ("mobile", "email") at once, and
// announces it (RefreshBasicInfo). Nothing happens without a record.
void change(const std::function<void(DBUser&)>& edit);

}  // namespace ContactRecord
