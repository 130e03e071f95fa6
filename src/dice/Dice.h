#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace ostravane {

/// The largest seed: 2^53 - 1, so that every JSON reader keeps a seed exact.
inline constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 53) - 1;

/// The seed a user typed: a whole number from 0 to kMaxSeed in decimal digits, spaces around it allowed;
/// nothing for anything else.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

/// The one random source of a generation: seeded once, never reseeded while the generation runs. The engine
/// is a fixed, portable algorithm and every draw is made here, so one seed always gives the same roster.
class Dice {
  public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    /// Dice that first give `faces` in order (each the result of one D(n), 1 to n; a weighted or uniform pick
    /// takes face - 1 as its ticket), then go on from `seed`. Lets a test set up an exact sequence of rolls.
    static Dice Scripted(std::vector<std::uint64_t> faces, std::uint64_t seed = 0) {
        Dice dice(seed);
        dice.script_ = std::move(faces);
        return dice;
    }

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
    std::vector<std::uint64_t> script_;
    size_t scriptPosition_ = 0;
};

}  // namespace ostravane
