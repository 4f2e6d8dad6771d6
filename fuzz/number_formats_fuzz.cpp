// Feeds arbitrary text to the amount and number texts, as the house's amounts,
// prices and rates reach them (a JSON string or a number's text): the first
// byte picks the decimals, the rest is the text as UTF-8. Every money and
// price text of the terminal is built from these (AppTool's money texts group
// and lay out what they give). Checks what they promise:
// - a number that reads is written to any decimals as a text that reads back
//   as roundTo() of it, and its shortest text reads back as itself;
// - grouping only inserts ",": taking them out gives the text back;
// - an exact decimal reads back from its own text, and stepping it lands on
//   the step on the side asked.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/tool/decimal_format.h"
#include "common/tool/decimal_units.h"

namespace {

// A broken promise: says which one, then ends as a crash for the fuzzer.
void failed(int line) {
  std::fprintf(stderr, "check failed at %s:%d\n", __FILE__, line);
  std::abort();
}
#define check(ok) ((ok) ? void() : failed(__LINE__))

void formats(const QString& text, int decimals) {
  const std::optional<double> value = decimal::parse(text);
  const QString grouped = decimal::groupThousands(text);
  check(QString(grouped).remove(u',') == QString(text).remove(u','));
  if (!value) return;
  check(std::isfinite(*value));
  const std::string fixed = decimal::fixed(*value, decimals);
  const std::optional<double> back = decimal::parse(QString::fromStdString(fixed));
  check(back.has_value());
  check(*back == decimal::roundTo(*value, decimals));
  // No sign on a zero.
  check(!(fixed.front() == '-' && *back == 0));
  const std::string shortest = decimal::shortest(*value);
  check(decimal::parse(QString::fromStdString(shortest)) == *value);
  std::string groupedFixed;
  decimal::appendGrouped(groupedFixed, fixed);
  std::erase(groupedFixed, ',');
  check(groupedFixed == fixed);
}

void units(const QString& text, int decimals) {
  namespace du = decimal_units;
  const std::optional<qint64> exact = du::fromText(text);
  if (exact) {
    check(du::fromText(du::toText(*exact, du::kDecimals)) == *exact);
    check(du::fromText(du::toText(*exact, du::decimalsOf(*exact))) == *exact);
    const qint64 step = du::place(decimals % (du::kDecimals + 1));
    const qint64 down = du::toStep(*exact, step, du::Rounding::Down);
    const qint64 up = du::toStep(*exact, step, du::Rounding::Up);
    const qint64 half = du::toStep(*exact, step, du::Rounding::HalfAway);
    check(down <= *exact && *exact <= up);
    // A step past the ends of the range is clamped to them.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    if (*exact < kMax - step && *exact > -kMax + step) {
      check(down % step == 0 && up % step == 0);
      check(up - down <= step);
      check(half == down || half == up);
    }
    (void)du::multiply(*exact, *exact, step, du::Rounding::HalfAway);
    if (*exact > 0) (void)du::wholeTimes(du::kOne * 1000, *exact, *exact);
  }
  if (const std::optional<double> value = decimal::parse(text)) {
    if (const std::optional<qint64> near = du::fromDouble(*value)) (void)du::toDouble(*near);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  // 0 to 12 places, as money, prices and rates are shown, now and then far
  // more.
  const int decimals = bytes[0] < 240 ? bytes[0] % 13 : bytes[0] * 4;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1));
  formats(text, decimals);
  units(text, decimals);
  return 0;
}
