#include "export/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Utf8.h"

namespace ostravane {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The bytes a JSON string cannot hold as they are: the quote, the backslash and the control characters.
constexpr std::array<bool, 256> kNeedsEscape = [] {
    std::array<bool, 256> needs{};
    for (int c = 0; c < 0x20; ++c) needs[static_cast<std::size_t>(c)] = true;
    needs['"'] = true;
    needs['\\'] = true;
    return needs;
}();

// Escapes as nlohmann::json does: the quote, the backslash and the control characters below 0x20, with the
// short forms where JSON has one; every other byte, UTF-8 included, as it is.
void AppendEscaped(std::string& out, std::string_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!kNeedsEscape[c]) continue;
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.substr(plain));
}

// True when `text` is plain ASCII that needs no escape: most of what a roster writes, copied as it is.
bool PlainAscii(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || kNeedsEscape[byte]) return false;
    }
    return true;
}

template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr);
}

}  // namespace

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    open_.push_back(false);
}

void JsonWriter::EndObject() {
    open_.pop_back();
    out_ += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    open_.push_back(false);
}

void JsonWriter::EndArray() {
    open_.pop_back();
    out_ += ']';
}

void JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ += '"';
    if (PlainAscii(key)) {
        out_.append(key);
    } else {
        AppendEscaped(out_, key);
    }
    out_ += "\":";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    out_ += '"';
    // Text that is not UTF-8 would make a JSON reader fail on the whole line: such bytes are taken as
    // Latin-1.
    if (PlainAscii(text)) {
        out_.append(text);
    } else if (IsUtf8(text)) {
        AppendEscaped(out_, text);
    } else {
        AppendEscaped(out_, AsUtf8(text));
    }
    out_ += '"';
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    AppendNumber(out_, value);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    AppendNumber(out_, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    // Fractions are rare in a roster (a tonnage of 55.5): the library writes them, so every reader sees the
    // same digits as before.
    out_ += nlohmann::json(value).dump();
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Strings(const std::vector<std::string>& texts) {
    BeginArray();
    for (const std::string& text : texts) String(text);
    EndArray();
}

}  // namespace ostravane
