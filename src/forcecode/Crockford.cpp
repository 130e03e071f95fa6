/*
 * Converts bytes to and from Crockford base 32 text and computes CRC-32. Both directions run a bit
 * buffer: encoding adds 8 bits per byte and gives off a character for every 5 it holds, and
 * decoding adds 5 bits per character and gives off a byte for every 8. Decoding then insists on
 * the exact character count and zero padding. The CRC uses a table built at compile time.
 */
#include "forcecode/Crockford.h"

#include <array>

namespace ostravane {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value of a character, or -1 for one the alphabet does not have.
int DigitValue(char c) {
    // Lower case is folded before the lookup, so either case decodes; a character's position in
    // the alphabet is its value, e.g. 'A' is 10.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // I, L and O are absent from the alphabet and read as the digits they resemble; U has no
    // reading and gets -1.
    if (c == 'I' || c == 'L') return 1;
    if (c == 'O') return 0;
    const std::size_t at = kDigits.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// One entry per byte value, computed at compile time, so Crc32 needs one lookup per byte instead
// of eight shifts.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::string Printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Printable ASCII other than space is shown quoted; anything else, space included, is shown as
    // two hex digits, so a message never carries a control byte.
    if (byte >= 0x21 && byte < 0x7F) return std::string("\"") + c + "\"";
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

}  // namespace

std::string EncodeCrockford(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() * 8 + 4) / 5);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            // Takes the five oldest bits still held; higher bits left in buffer are masked off, so
            // the buffer never needs clearing.
            text += kDigits[(buffer >> bits) & 31];
        }
    }
    // The last 1 to 4 bits are shifted to the top of a final character and zero-padded: one byte
    // gives a character of 5 bits, then its 3 remaining bits shifted by 2, two characters in all.
    if (bits > 0) text += kDigits[(buffer << (5 - bits)) & 31];
    return text;
}

CrockfordBytes DecodeCrockford(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Hyphens are skipped wherever they stand and are not counted as characters, but the
        // position given in a message counts them, since it is the position in the text as typed.
        if (text[i] == '-') continue;
        const int value = DigitValue(text[i]);
        if (value < 0) {
            return {std::nullopt, Printable(text[i]) + " (character " + std::to_string(i + 1) +
                                      ") is not one of the letters and digits a force code is written in"};
        }
        ++characters;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
        }
    }
    // A whole number of bytes leaves fewer than five bits over, all zero; more, or a one among them, means a
    // character is missing or too many.
    const std::size_t expected = (bytes.size() * 8 + 4) / 5;
    // Three characters, for example, give one byte with 7 bits over; one byte expects (8 + 4) / 5
    // = 2 characters, so the code is refused. Four characters give two bytes with 4 bits over,
    // which pass if those bits are zero.
    if (characters != expected || (buffer & ((1u << bits) - 1)) != 0) {
        return {std::nullopt, "the code has a character too many or too few"};
    }
    return {std::move(bytes), {}};
}

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace ostravane
