#include "dice/Dice.h"

#include <chrono>
#include <cstdlib>

#include "base/Numbers.h"
#include "base/Text.h"

namespace ostravane {

namespace {
__extension__ using Wide = unsigned __int128;
}  // namespace

std::uint64_t Dice::FreshSeed() {
    std::random_device device;
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::uint64_t mixed = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^ ticks;
    // splitmix64 finaliser: spreads the clock's low-order changes over every bit.
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    mixed ^= mixed >> 31;
    return mixed & kMaxSeed;
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    return ParseWholeNumber(TrimSpaces(text), 0, kMaxSeed);
}

std::uint64_t Dice::Below(std::uint64_t n) {
    if (scriptPosition_ < script_.size()) {
        const std::uint64_t face = script_[scriptPosition_++];
        if (face >= 1 && face <= n) return face - 1;
        // A scripted face that the die cannot show is a fault of the script; fail loudly.
        std::abort();
    }
    // Reject the top partial block of the 64-bit range so that every result is equally likely.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
    std::uint64_t value = engine_();
    while (value >= limit) value = engine_();
    return value % n;
}

}  // namespace ostravane
