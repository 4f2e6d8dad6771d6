// A small seeded random generator whose sequence is the same on every
// machine and library (the standard distributions are not), so a seed always
// gives the same market.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace sandbox {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // A seed made of several parts (run seed, instrument id, purpose, day...).
  static std::uint64_t mix(std::initializer_list<std::uint64_t> parts) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t part : parts) {
      h ^= part + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      h = finalize(h);
    }
    return h;
  }

  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return finalize(state_);
  }

  // Uniform in [0, 1).
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
  double uniform(double low, double high) { return low + (high - low) * uniform(); }

  // Uniform integer in [low, high].
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + std::int64_t(next() % std::uint64_t(high - low + 1));
  }

  // Approximately standard normal (sum of four uniforms): cheap enough for
  // millions of random-walk steps, and a random walk needs nothing finer.
  double normal() {
    return (uniform() + uniform() + uniform() + uniform() - 2.0) * 1.7320508075688772;
  }

 private:
  static std::uint64_t finalize(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

}  // namespace sandbox
