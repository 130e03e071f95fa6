#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// Writes compact JSON text into a string as it goes, with no document tree in between: scripts that ask for
/// JSON Lines pay for the text alone. The text is the same, byte for byte, as nlohmann::json's dump() of the
/// same values in the same order (keys in insertion order, strings escaped alike, UTF-8 passed through).
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// The key of the next value of the object being written.
    void Key(std::string_view key);

    void String(std::string_view text);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    /// A number that may have a fraction; a value that is not finite is written as null.
    void Double(double value);
    void Bool(bool value);
    void Null();

    /// Key and value in one call.
    template <typename Value>
    void Field(std::string_view key, const Value& value) {
        Key(key);
        Write(value);
    }

    /// An array of strings.
    void Strings(const std::vector<std::string>& texts);

  private:
    void Write(std::string_view text) { String(text); }
    void Write(const std::string& text) { String(text); }
    void Write(const char* text) { String(text); }
    void Write(bool value) { Bool(value); }
    void Write(int value) { Integer(value); }
    void Write(std::int64_t value) { Integer(value); }
    void Write(std::uint32_t value) { Unsigned(value); }
    void Write(std::uint64_t value) { Unsigned(value); }

    // Writes the comma that separates this value from the one before it in an array. Inline: it runs for
    // every value.
    void BeforeValue() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (open_.empty()) return;
        if (open_.back()) out_ += ',';
        open_.back() = true;
    }

    std::string& out_;
    // One entry per open object or array: whether it holds a value yet (chars, not vector<bool>'s bits: this
    // is read for every value written).
    std::vector<char> open_;
    bool afterKey_ = false;
};

}  // namespace ostravane
