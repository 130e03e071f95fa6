#pragma once

#include <string>
#include <string_view>

namespace ostravane {

/// True when `bytes` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates,
/// nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);

/// `text` itself when it is UTF-8; otherwise each byte taken as its own Latin-1 character and re-encoded, so
/// text from a one-byte editor keeps every character and every view can rely on valid UTF-8.
void MakeUtf8(std::string& text);
std::string AsUtf8(std::string_view bytes);

/// The character that starts at byte `at` of UTF-8 `text`, moving `at` past it. A byte that starts no
/// well-formed sequence is taken alone, as its Latin-1 character.
char32_t NextCharacter(std::string_view text, std::size_t& at);

/// `text` cut to at most `bytes` bytes without splitting a character.
std::string_view CutAtCharacter(std::string_view text, std::size_t bytes);

/// The one definition of a control character: C0 (U+0000 to U+001F), DEL and the C1 controls (U+0080 to
/// U+009F), Unicode's category Cc. A unit name must hold none: the window turns them into spaces, the
/// command line refuses them.
constexpr bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

/// True when UTF-8 `text` holds a control character.
bool HoldsControlCharacter(std::string_view text);

/// The bytes of a UTF-8 byte-order mark.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// `text` without a UTF-8 byte-order mark at its start.
std::string_view SkipByteOrderMark(std::string_view text);

}  // namespace ostravane
