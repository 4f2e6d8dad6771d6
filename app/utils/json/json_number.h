// A JSON number kept exactly as it arrived: an integer stays an integer and a
// decimal stays a decimal, so a record written back gives the server's kind
// of number again (3 stays 3, 3.0 stays 3.0).
#pragma once

#include <QString>
#include <QtGlobal>
#include <concepts>
#include <limits>

class JsonNumber {
 public:
  // Integer: any whole number that fits qint64. Unsigned: only whole numbers
  // above the qint64 range. Real: a number written with a fraction or an
  // exponent (100.0 and 1e2 are Real).
  enum class Kind { Integer, Unsigned, Real };

  // The integer 0.
  constexpr JsonNumber() = default;

  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr JsonNumber(I value) {  // NOLINT: implicit on purpose, `JsonNumber n = 0;`
    if constexpr (std::is_unsigned_v<I>) {
      if (static_cast<quint64>(value) > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
        kind_ = Kind::Unsigned;
        unsigned_ = static_cast<quint64>(value);
        return;
      }
    }
    integer_ = static_cast<qint64>(value);
  }

  constexpr JsonNumber(double value) : kind_(Kind::Real), real_(value) {}  // NOLINT: implicit

  constexpr Kind kind() const { return kind_; }
  constexpr bool isInteger() const { return kind_ != Kind::Real; }
  constexpr bool isReal() const { return kind_ == Kind::Real; }

  // The value as a double (large integers may lose precision).
  double toDouble() const;
  // The value as a whole number: integers exactly, a real truncated toward
  // zero; values beyond qint64 saturate.
  qint64 toInt64() const;
  // The JSON text of the number: "3", "3.0", "12.5", "1e+21".
  QString toString() const;

  // Equal when kind and value are equal: 3 and 3.0 differ.
  friend constexpr bool operator==(const JsonNumber& a, const JsonNumber& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
      case Kind::Integer: return a.integer_ == b.integer_;
      case Kind::Unsigned: return a.unsigned_ == b.unsigned_;
      case Kind::Real: return a.real_ == b.real_;
    }
    return false;
  }

  // Raw members for the JSON layer; prefer the conversions above. Each is 0
  // for a number of another kind.
  constexpr qint64 integerValue() const { return kind_ == Kind::Integer ? integer_ : 0; }
  constexpr quint64 unsignedValue() const { return kind_ == Kind::Unsigned ? unsigned_ : 0; }
  constexpr double realValue() const { return kind_ == Kind::Real ? real_ : 0.0; }

 private:
  Kind kind_ = Kind::Integer;
  // One value, of the kind above: every listed stock holds four numbers.
  union {
    qint64 integer_ = 0;
    quint64 unsigned_;
    double real_;
  };
};
