#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// Lines of text held in one buffer, each ended by LF, with a sparse index of where lines start: its memory
/// grows with the text, not with the number of lines (a few bytes per line at most). Immutable; copies share
/// the text.
class LineBuffer {
  public:
    LineBuffer() = default;
    /// The given lines, in order. Implicit: a roster's lines are often handed over as they are.
    LineBuffer(const std::vector<std::string>& lines);    // NOLINT(google-explicit-constructor)
    LineBuffer(std::initializer_list<std::string> lines)  // NOLINT(google-explicit-constructor)
        : LineBuffer(std::vector<std::string>(lines)) {}

    /// The lines of `text`: CR LF, LF and CR each end a line; a last line without a line end is kept, and a
    /// line end at the very end adds no empty line. Bytes are kept as they are. Works in place on `text`.
    /// `progress`, when set, is told how many bytes of `text` are done, now and then.
    static LineBuffer FromText(std::string text, const std::function<void(size_t)>& progress = {});

    size_t size() const { return data_ ? data_->count : 0; }
    bool empty() const { return size() == 0; }
    /// Line `i` (below size()) without its line end; valid while this buffer or a copy of it lives.
    std::string_view operator[](size_t i) const;
    /// The length in bytes of the longest line.
    size_t LongestLine() const { return data_ ? data_->longest : 0; }
    /// Every line, each followed by `lineEnd`.
    std::string Joined(std::string_view lineEnd) const;
    std::vector<std::string> ToVector() const;

    friend bool operator==(const LineBuffer& a, const LineBuffer& b);

  private:
    // One index entry for every kStride lines: line i is found from entry i / kStride in at most kStride - 1
    // further steps.
    static constexpr size_t kStride = 16;
    struct Data {
        std::string text;  // every line followed by LF
        std::vector<std::uint64_t> starts;
        size_t count = 0;
        size_t longest = 0;
    };
    static LineBuffer Index(std::string text);

    std::shared_ptr<const Data> data_;
};

}  // namespace ostravane
