#include "base/Utf8.h"

namespace ostravane {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

unsigned char Byte(std::string_view bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool IsUtf8(std::string_view bytes) {
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = Byte(bytes, i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        // The smallest second byte of each lead excludes overlong forms; the largest excludes surrogates
        // (after 0xED) and code points above U+10FFFF (after 0xF4).
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > n) return false;
        const unsigned char second = Byte(bytes, i + 1);
        if (second < low || second > high) return false;
        for (size_t k = 2; k < length; ++k) {
            if (!IsContinuation(Byte(bytes, i + k))) return false;
        }
        i += length;
    }
    return true;
}

void MakeUtf8(std::string& text) {
    if (IsUtf8(text)) return;
    std::string converted;
    converted.reserve(text.size() * 2);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            converted += c;
        } else {
            converted += static_cast<char>(0xC0 | (b >> 6));
            converted += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    text = std::move(converted);
}

std::string AsUtf8(std::string_view bytes) {
    std::string text(bytes);
    MakeUtf8(text);
    return text;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

}  // namespace ostravane
