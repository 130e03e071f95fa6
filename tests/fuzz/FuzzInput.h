#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ostravane::fuzz {

/// The fuzz inputs hold several texts one after the other, separated by form feeds, so that a seed is just
/// the files it stands for joined by "\f".
inline std::vector<std::string_view> SplitParts(const std::uint8_t* data, std::size_t size,
                                                std::size_t parts) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> result;
    while (result.size() + 1 < parts) {
        const std::size_t cut = rest.find('\f');
        if (cut == std::string_view::npos) break;
        result.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    result.push_back(rest);
    result.resize(parts);
    return result;
}

/// Stops the run with a report that libFuzzer records as a finding.
[[noreturn]] inline void Fail() { __builtin_trap(); }

}  // namespace ostravane::fuzz
