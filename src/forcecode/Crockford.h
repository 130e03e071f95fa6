#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// Bytes as Crockford's base 32: the digits and the capital letters but I, L, O and U, five bits a character,
/// the last character padded with zero bits.
std::string EncodeCrockford(const std::vector<std::uint8_t>& bytes);

/// The bytes of Crockford base 32 text, or why it is none. Letters of either case are read; I and L read as
/// 1, O as 0; hyphens are skipped. The text must be exactly as long as some number of bytes makes it, with
/// zero padding bits, so that each text stands for one byte string only.
struct CrockfordBytes {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string problem;
};
CrockfordBytes DecodeCrockford(std::string_view text);

/// The CRC-32 of `bytes` (the polynomial of zlib, PNG and Ethernet).
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size);

}  // namespace ostravane
