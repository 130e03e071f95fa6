#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace ostravane {

/// The one random source of a generation: seeded once, never reseeded while the generation runs. The engine
/// is a fixed, portable algorithm and every draw is made here, so one seed always gives the same roster.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    /// A fresh seed from a high-resolution source; it fits in 53 bits so that every JSON reader keeps it
    /// exact.
    static std::uint64_t FreshSeed();

    /// A uniform whole number from 0 to n - 1 (n > 0), without bias.
    std::uint64_t Below(std::uint64_t n);

    /// A dN: a uniform whole number from 1 to n.
    int D(int n) { return static_cast<int>(Below(static_cast<std::uint64_t>(n))) + 1; }

    /// 2d6: two separate d6 added.
    int TwoD6() {
        const int first = D(6);
        return first + D(6);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace ostravane
