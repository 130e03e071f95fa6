#include "generate/Dice.h"

#include <charconv>
#include <chrono>
#include <cstdlib>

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
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // from_chars alone would take a leading minus sign.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size() || seed > kMaxSeed) return std::nullopt;
    return seed;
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
