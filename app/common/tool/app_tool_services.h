// What the shared tools need of other parts of the application: the toast of
// the overlay layer, the signed-in user's row of the local database, the
// preference store, the business API base and the start-up stock map.
// Found through the locator (Get::find<AppToolServices>(), registered by
// registerDefaultServices()); a test puts a subclass of its own with
// Get::put<AppToolServices>. The defaults behave as on a fresh installation
// until someone signs in.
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

class AppToolServices {
 public:
  virtual ~AppToolServices() = default;

  // Shows a short message over the window: the overlay's toast, or the
  // diagnostic output when there is no window. Toasts of one `kind` (by
  // default, of one text) coalesce (platform::Overlay::toast).
  virtual void showToast(const QString& text, const QString& kind);
  // A failed request's notice: the topmost dialog or loading indicator gives
  // way (it waited for the answer that will not come), then the toast.
  virtual void showFailureNotice(const QString& text);
  // Hands the signed-in user's `state` from the local database to `reply`,
  // now or later: nothing when the row or the field is missing. By default
  // the current user's row, answered at once.
  virtual void readUserState(std::function<void(std::optional<int> state)> reply);
  // A preference: the stored value, or an invalid QVariant when absent.
  virtual QVariant preference(const QString& key);
  // The business API base of this run ("scheme://host:port/"), from this
  // run's services configuration.
  virtual QString businessBaseUrl();
  // A stock of the start-up stock map by inner code. The shared tools cannot
  // reach the splash's map themselves; by default nothing is found.
  virtual std::optional<StockPriceKind> findStock(const QString& innerCode);

  // The registered services (the defaults when none are).
  static AppToolServices& instance();
  static void toast(const QString& text, const QString& kind = {}) { instance().showToast(text, kind); }
};
