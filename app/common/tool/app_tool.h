// Shared tools of the screens: money and number texts, the quantity rounding
// of the order forms, caret placement, e-mail masking, the frozen-account
// guard with its tip, and opening web pages in the system browser.
//
// Fixed-point rounding here always means decimal::fixed: the double's exact
// value rounded to n places, an exact half away from zero.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <concepts>
#include <functional>
#include <optional>
#include <utility>

class QLineEdit;

// A text for an input field with the caret (a collapsed selection) at `cursor`.
struct EditingValue {
  QString text;
  int cursor = 0;

  // Puts the text into the field and the caret where it belongs.
  void applyTo(QLineEdit& field) const;
};

// Size and palette colour of a text; the view resolves the key in the palette.
struct TextStyle {
  int pixelSize = 0;
  QString colorKey;
};

class AppTool {
 public:
  // Query parameters of an export link, in the order they are sent.
  using ExportParams = QList<std::pair<QString, QString>>;

  // Identifies this desktop client in export links (the HTTP envelope
  // carries a different channel identifier).
  static const QString kExportChannel;
  // The build number that export links carry as `versionNo`.
  static const QString kBuildNumber;

  // ---- Money and number texts ----

  // Money text. Without `toFixed`, the value's own text; with it, the value
  // (the empty text counting as 0) as its fixed-point text with that many
  // decimals. The part before the first "." then gets a "," before every
  // group of three digits; the part after it follows unchanged (anything
  // after a second "." is dropped). "1234567.891" -> "1,234,567.891";
  // ("1234567.891", 2) -> "1,234,567.89"; ("", 2) -> "0.00".
  // With `toFixed`, a text that is not a number (a grouped one included) and
  // a value that is not finite give "--".
  static QString formatMoney(const QString& value, std::optional<int> toFixed = std::nullopt);
  // A double's own text is its shortest text that reads back the same,
  // without exponent (1000.0 -> "1,000", 0.5 -> "0.5").
  static QString formatMoney(double value, std::optional<int> toFixed = std::nullopt);
  template <std::integral T>
  static QString formatMoney(T value, std::optional<int> toFixed = std::nullopt) {
    return formatInteger(static_cast<qint64>(value), toFixed);
  }

  // "--" when the text is empty or rounds to 0 at `toFixed` decimals (or is
  // not a number); else formatMoney(text, toFixed), a blank and `cny`:
  // "1234.5" -> "1,234.50 HKD".
  static QString getEndResultStr(const QString& text, const QString& cny = QStringLiteral("HKD"), int toFixed = 2);
  // As getEndResultStr, with the currency right after the number: "12.30CNH".
  static QString getOptionStr(const QString& text, const QString& currency = QString(), int toFixed = 2);
  // The currency comes before the decimals: a call that gives decimals alone
  // does not compile (a 0 would otherwise pass as an empty currency).
  static QString getEndResultStr(const QString& text, int toFixed) = delete;
  static QString getOptionStr(const QString& text, int toFixed) = delete;

  // The text without its "," read as a number and rounded to `decimals`
  // places; nothing when it is not a number, so the caller stops there.
  static std::optional<double> stringToDouble(const QString& text, int decimals);
  // `value` rounded to `decimals` places (the double its fixed-point text
  // reads back as).
  static double doubleToDouble(double value, int decimals);
  // The decimals come second: a swapped call does not compile.
  static double doubleToDouble(int decimals, double value) = delete;
  // The fixed-point text with 2 decimals; "--" for a value that is not finite.
  static QString twoDecimalPoint(double value);
  // An amount of money that the client may take out in full ("全部"): cut
  // toward zero to whole cents, never rounded up, so the amount shown is
  // never more than there is. The cut is made in the decimal the server sent
  // (the double's shortest text), where value * 100 would be off by one for
  // binary-inexact figures (0.29 stays 0.29); then 2 decimals and ","
  // groups: 1234.567 -> "1,234.56", 1.125 -> "1.12", -0.004 -> "0.00";
  // "--" for a value that is not finite.
  static QString cutToCents(double value);

  // ---- Order entry ----

  // The quantity an order form proposes for `count` with a lot of `lot`: a
  // whole number of lots stays (0 included); otherwise it is cut down to whole
  // lots, but never below one lot (250 -> 200, 150 -> 100, 50 -> 100, -50 ->
  // 100 with a lot of 100). A lot of 0 or -1 rounds nothing.
  static QString stockCount(qint64 count, qint64 lot);

  // The text with the caret before its first character.
  static EditingValue cursorLeft(const QString& text);
  // The text with the caret after its last character.
  static EditingValue cursorRight(const QString& text);
  // Size 14 in the colour of "#COLOR_C5CDD8_555555".
  static TextStyle fontStyle2();

  // ---- Account and identity ----

  // Masks the part before the first "@": longer than 2 characters, it keeps
  // its first and last character with "*****" between. The result is that
  // part, "@" and the part after the last "@"; a text without "@" gives the
  // masked part alone; the empty text gives "".
  static QString emailStar(const QString& email);

  // Answers, through `answer`, whether the signed-in user's account is frozen
  // (its `state` is 2; a missing row or state is not frozen). The answer is
  // dropped when `context` is given and has been destroyed by then.
  static void isAccountFreeze(QObject* context, std::function<void(bool frozen)> answer);
  // The toast "当前状态不能操作此功能！" in the current language.
  static void showFreezeTips();
  // The frozen-account guard: runs `action` unless the account is frozen, in
  // which case it shows the tip instead.
  static void runUnlessFrozen(QObject* context, std::function<void()> action);

  // ---- Browser ----

  // Opens `url` in the system browser. Answers nothing on success, else the
  // failure text "Could not launch " followed by the URL.
  static std::optional<QString> launchInWebViewOrVC(const QString& url);
  // Opens an export or download page of the business API (exportUrl with this
  // run's base and the session's token and user id).
  // The failure text and any diagnostic line show the URL without the token;
  // when no browser could be opened the user is told so by a toast.
  static std::optional<QString> launchExportWeb(const QString& path, const ExportParams& params = {});
  // The export link: base, path, "?", then key=value for the caller's
  // parameters followed by marketNo, versionNo, token and uid (a key that is
  // already there keeps its place and takes the new value), joined by "&".
  // Values are percent-encoded as URI components; keys are not.
  static QString exportUrl(const QString& baseUrl, const QString& path, ExportParams params, const QString& token,
                           const QString& uid);

 private:
  static QString formatInteger(qint64 value, std::optional<int> toFixed);
};

// The number of decimals of a stock's prices: 3 for stock type 6 and for
// market "103", 2 for every other stock and for an inner code that the
// start-up stock map lacks.
int getFixed(const QString& innerCode);
