// Reads the signed-in user's account `state` (2 = frozen) for the
// frozen-account guard. A service found through the locator: tests put one
// of their own (Get::put<UserStateReader>).
#pragma once

#include <functional>
#include <optional>

class UserStateReader {
 public:
  virtual ~UserStateReader() = default;

  // Hands the state to `reply`, now or later: nothing when the row or the
  // field is missing. By default the current user's row of the local
  // database, answered at once.
  virtual void read(std::function<void(std::optional<int> state)> reply);

  // The registered reader (the local database's when none is).
  static UserStateReader& instance();
};
