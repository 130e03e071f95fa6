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

/// `text` without a UTF-8 byte-order mark at its start.
std::string_view SkipByteOrderMark(std::string_view text);

}  // namespace ostravane
