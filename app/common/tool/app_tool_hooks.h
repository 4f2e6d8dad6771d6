// Where the shared tools get what other parts of the application own: the
// toast of the overlay layer, the signed-in user's row of the local database,
// the preference store, the business API base and the start-up stock map.
// Each owner installs its hook once at start-up; tests install their own.
// Until a hook is installed the tools use the owners' defaults (named below),
// which behave as on a fresh installation until someone signs in.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Of a cached stock, what decides the decimals of its prices.
struct StockPriceKind {
  std::optional<int> stockType;  // the stock's sub-type, when the list gave one
  QString marketNo;              // "101", "102", "103", ...
};

class AppToolHooks {
 public:
  // Shows a short message over the window. Without a hook: the overlay's
  // toast, or the diagnostic output when there is no window.
  using ShowToast = std::function<void(const QString& text)>;
  // Reads the signed-in user's `state` from the local database and hands it to
  // `reply`, now or later: nothing when the row or the field is missing.
  // Without a hook: DBManager's row of the current user, answered at once.
  using UserStateSource = std::function<void(std::function<void(std::optional<int> state)> reply)>;
  // Reads a preference: the stored value, or an invalid QVariant when absent.
  // Without a hook: the preference store.
  using PreferenceReader = std::function<QVariant(const QString& key)>;
  // The business API base of this run ("scheme://host:port/"). Without a
  // hook: the endpoint from this run's services configuration.
  using BaseUrlSource = std::function<QString()>;
  // Looks a stock up by inner code in the start-up stock map.
  using StockLookup = std::function<std::optional<StockPriceKind>(const QString& innerCode)>;

  static void setShowToast(ShowToast hook);
  static void setUserStateSource(UserStateSource hook);
  static void setPreferenceReader(PreferenceReader hook);
  static void setBusinessBaseUrl(BaseUrlSource hook);
  static void setStockLookup(StockLookup hook);
  // Tests: back to no hooks at all.
  static void reset();

  // Used by the tools.
  static void showToast(const QString& text);
  static void readUserState(std::function<void(std::optional<int> state)> reply);
  static QVariant preference(const QString& key);
  static QString businessBaseUrl();
  static std::optional<StockPriceKind> findStock(const QString& innerCode);
};
