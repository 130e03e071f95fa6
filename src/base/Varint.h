#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ostravane {

/// Appends `value` as an LEB128 varint: seven bits a byte, lowest first, the top bit set on all but the last.
inline void AppendVarint(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    while (value >= 0x80) {
        bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
}

/// Reads one varint from the start of `bytes` into `value` and returns how many bytes it took; 0 when the
/// bytes end first, it holds more than 64 bits or it is not in its one shortest form (no needless zero
/// bytes).
inline std::size_t ReadVarint(std::span<const std::uint8_t> bytes, std::uint64_t& value) {
    value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 10; ++i) {
        const std::uint8_t byte = bytes[i];
        const int shift = static_cast<int>(7 * i);
        if (shift == 63 && byte > 1) return 0;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return byte != 0 || i == 0 ? i + 1 : 0;
    }
    return 0;
}

}  // namespace ostravane
