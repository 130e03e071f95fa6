/*
 * Checks, decodes and repairs UTF-8 text. SequenceLength is the one test of well-formedness:
 * IsUtf8 walks the text sequence by sequence with it, and NextCharacter decodes with it, falling
 * back to a single byte. CutAtCharacter and HoldsControlCharacter step through text only by
 * NextCharacter. MakeUtf8 leaves valid text as it is and otherwise re-encodes every byte as
 * Latin-1, so its result always passes IsUtf8.
 */
#include "base/Utf8.h"

namespace ostravane {

namespace {

unsigned char Byte(std::string_view bytes, size_t i) { return static_cast<unsigned char>(bytes[i]); }

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence at byte `i`, or 0 when none starts there.
size_t SequenceLength(std::string_view bytes, size_t i) {
    const unsigned char lead = Byte(bytes, i);
    // Any other byte below 0xC2 or above 0xF4, including a stray continuation byte, falls to the
    // final branch and gives 0.
    if (lead < 0x80) return 1;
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
        return 0;
    }
    // Checked before reading the second byte, so a sequence cut off by the end of the text gives 0
    // instead of reading past it; "\xE2\x82" at the end gives 0.
    if (i + length > bytes.size()) return 0;
    const unsigned char second = Byte(bytes, i + 1);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (!IsContinuation(Byte(bytes, i + k))) return 0;
    }
    return length;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

char32_t NextCharacter(std::string_view text, size_t& at) {
    const size_t length = SequenceLength(text, at);
    char32_t c = Byte(text, at);
    // A malformed byte comes back as its own value (its Latin-1 character) and `at` still moves
    // one byte, so every loop over NextCharacter makes progress.
    if (length <= 1) {
        ++at;
        return c;
    }
    // With lead 0xE2 and length 3 the mask is 0x0F; "\xE2\x82\xAC" then gives (0x2 << 6 | 0x02) <<
    // 6 | 0x2C = 0x20AC.
    c &= 0x7Fu >> length;  // the lead's own bits
    for (size_t k = 1; k < length; ++k) c = (c << 6) | (Byte(text, at + k) & 0x3Fu);
    at += length;
    return c;
}

std::string_view CutAtCharacter(std::string_view text, size_t bytes) {
    // A text already short enough is returned whole, without being walked.
    if (text.size() <= bytes) return text;
    size_t cut = 0;
    for (size_t at = 0; at < text.size();) {
        size_t next = at;
        NextCharacter(text, next);
        // Stops before a character that would end past the limit, so `cut` is the end of the last
        // whole one; "aé" (three bytes) cut to 2 gives "a".
        if (next > bytes) break;
        cut = at = next;
    }
    return text.substr(0, cut);
}

bool HoldsControlCharacter(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (IsControlCharacter(NextCharacter(text, at))) return true;
    }
    return false;
}

void MakeUtf8(std::string& text) {
    // Valid text is left untouched, so a second call changes nothing.
    if (IsUtf8(text)) return;
    std::string converted;
    // Each byte becomes at most two, so this reserves enough.
    converted.reserve(text.size() * 2);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            converted += c;
        } else {
            // Bytes 0x80 to 0xFF become U+0080 to U+00FF: 0xE9 gives 0xC3 0xA9.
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
    // Only a mark at the very start is removed, and only one.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

}  // namespace ostravane
