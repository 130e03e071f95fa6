/*
 * Lines are stored as one text in which every line ends with LF, plus the offset of every
 * kStride-th line start. Both constructors bring their input into that form and hand it to Index,
 * which builds the shared Data. Lookups step forward from the nearest stored start, and copies
 * share that Data.
 */
#include "lines/LineBuffer.h"

#include <algorithm>
#include <cstring>

namespace ostravane {

LineBuffer::LineBuffer(const std::vector<std::string>& lines) {
    size_t bytes = 0;
    // One extra byte per line for its LF, so the reservation fits the joined text exactly.
    for (const std::string& line : lines) bytes += line.size() + 1;
    std::string text;
    text.reserve(bytes);
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    *this = Index(std::move(text));
}

LineBuffer LineBuffer::FromText(std::string text, const std::function<void(size_t)>& progress) {
    // Every line end becomes one LF, moving the text forward over the CR of each CR LF.
    constexpr size_t kReportEvery = size_t{1} << 20;
    size_t out = 0;
    const size_t size = text.size();
    // Writing in place is possible because out never passes in: each CR LF pair shrinks the text
    // by one byte.
    for (size_t in = 0; in < size; ++in) {
        char c = text[in];
        if (c == '\r') {
            if (in + 1 < size && text[in + 1] == '\n') ++in;
            c = '\n';
        }
        text[out++] = c;
        if (progress && in % kReportEvery == 0) progress(in);
    }
    text.resize(out);
    // Index relies on a final LF, so that memchr always finds a line end. "a\r\nb" becomes
    // "a\nb\n", two lines.
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (progress) progress(size);
    return Index(std::move(text));
}

LineBuffer LineBuffer::Index(std::string text) {
    auto data = std::make_shared<Data>();
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* start = begin; start != end;) {
        const auto* stop =
            static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
        if (data->count % kStride == 0) data->starts.push_back(static_cast<std::uint64_t>(start - begin));
        data->longest = std::max(data->longest, static_cast<size_t>(stop - start));
        ++data->count;
        start = stop + 1;
    }
    data->starts.shrink_to_fit();
    data->text = std::move(text);
    LineBuffer buffer;
    // Empty text leaves data_ null, which size() reports as 0.
    if (data->count > 0) buffer.data_ = std::move(data);
    return buffer;
}

std::string_view LineBuffer::operator[](size_t i) const {
    const std::string& text = data_->text;
    size_t start = data_->starts[i / kStride];
    for (size_t skip = i % kStride; skip > 0; --skip) start = text.find('\n', start) + 1;
    return std::string_view(text).substr(start, text.find('\n', start) - start);
}

std::string LineBuffer::Joined(std::string_view lineEnd) const {
    if (!data_) return {};
    if (lineEnd == "\n") return data_->text;
    std::string joined;
    joined.reserve(data_->text.size() +
                   data_->count * (lineEnd.size() - std::min<size_t>(1, lineEnd.size())));
    for (const char c : data_->text) {
        if (c == '\n') {
            joined += lineEnd;
        } else {
            joined += c;
        }
    }
    return joined;
}

std::vector<std::string> LineBuffer::ToVector() const {
    std::vector<std::string> lines;
    lines.reserve(size());
    for (size_t i = 0; i < size(); ++i) lines.emplace_back((*this)[i]);
    return lines;
}

bool operator==(const LineBuffer& a, const LineBuffer& b) {
    // Copies share Data, and two empty buffers both hold null.
    if (a.data_ == b.data_) return true;
    if (a.size() != b.size()) return false;
    return a.size() == 0 || a.data_->text == b.data_->text;
}

}  // namespace ostravane
