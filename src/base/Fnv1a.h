#pragma once

#include <cstdint>
#include <string_view>

namespace ostravane {

/// The 64-bit FNV-1a hash, fed byte by byte: what the program's fingerprints and digests are made of. It is
/// no checksum against tampering, only a short name that changes with the content.
class Fnv1a {
  public:
    constexpr Fnv1a& Add(std::string_view bytes) {
        for (const char c : bytes) Add(static_cast<unsigned char>(c));
        return *this;
    }
    constexpr Fnv1a& Add(unsigned char byte) {
        hash_ = (hash_ ^ byte) * 1099511628211ull;
        return *this;
    }
    constexpr std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace ostravane
