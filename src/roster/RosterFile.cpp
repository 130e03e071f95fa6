/*
 * Saves and loads roster files as CR LF text, reporting progress on the way. ProgressSteps maps a
 * count of work done onto part of the 0 to 100 range and keeps callbacks to about fifty per range.
 * WriteRoster gathers lines into 64 KiB chunks and passes them through DurableFile's Begin, Write
 * and Commit in that order, returning any failure with the file's path attached. ReadRosterLines
 * reads the whole file while reporting 0 to 50 on a permille scale, then splits it into a
 * LineBuffer while reporting 50 to 100.
 */
#include "roster/RosterFile.h"

#include <algorithm>
#include <cstdint>

#include "fileio/FileRead.h"

namespace ostravane {

namespace {

constexpr size_t kProgressSteps = 50;
constexpr size_t kWriteChunk = 64 * 1024;

// Reports the share of `total` done, mapped onto from..to, only when another fiftieth has been done, so that
// a long roster costs the window no more repaints than a short one.
class ProgressSteps {
  public:
    ProgressSteps(const RosterProgress& progress, double from, double to, size_t total)
        : progress_(progress),
          from_(from),
          to_(to),
          total_(total),
          step_(std::max<size_t>(1, total / kProgressSteps)) {}

    void Reach(size_t done) {
        // `next_` starts at 0, so the first call reports; a zero total never reports here and is
        // left to Finish.
        if (!progress_ || total_ == 0 || done < next_) return;
        done = std::min(done, total_);
        Report(from_ + (to_ - from_) * static_cast<double>(done) / static_cast<double>(total_));
        // The next report waits until one more step beyond the clamped count.
        next_ = done + step_;
    }

    void Finish() {
        // `last_` starts at -1, so Finish reports `to_` unless the last report already reached it,
        // for example when Reach was never called or the total was 0.
        if (progress_ && last_ < to_) Report(to_);
    }

  private:
    void Report(double value) {
        last_ = value;
        progress_(value);
    }

    // Held by reference, so the progress function must outlive this object; here each object is
    // local to the call it reports for.
    const RosterProgress& progress_;
    double from_;
    double to_;
    size_t total_;
    size_t step_;
    size_t next_ = 0;
    double last_ = -1;
};

}  // namespace

std::optional<SaveProblem> WriteRoster(const std::filesystem::path& file, const LineBuffer& lines,
                                       const RosterProgress& progress, const WriteOptions& options) {
    DurableFile out(file, options);
    const auto fail = [&](const SaveProblem& failure) {
        return SaveProblem{{file, 0, failure.message}, failure.inPlacePossible};
    };
    if (auto failure = out.Begin()) return fail(*failure);

    ProgressSteps steps(progress, 0, 100, lines.size());
    std::string buffer;
    // The buffer is flushed as soon as it reaches 64 KiB, so it holds one chunk plus one line at
    // most.
    buffer.reserve(kWriteChunk + 256);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Reports before line i is added; the final 100 comes from Finish after the commit.
        steps.Reach(i);
        buffer += lines[i];
        buffer += "\r\n";
        if (buffer.size() >= kWriteChunk) {
            if (auto failure = out.Write(buffer)) return fail(*failure);
            buffer.clear();
        }
    }
    // Writes the tail left below one chunk, which may be empty.
    if (auto failure = out.Write(buffer)) return fail(*failure);
    if (auto failure = out.Commit()) return fail(*failure);
    steps.Finish();
    return std::nullopt;
}

std::string RosterFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitRosterText(std::string_view text, const RosterProgress& progress) {
    std::vector<std::string> lines;
    ProgressSteps splitting(progress, 50, 100, text.size());
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\r' && *p != '\n') continue;
        lines.emplace_back(start, p);
        // CR LF counts as one line end, and a lone CR or LF each end a line. Example: "a\r\n\nb"
        // gives "a", "", "b".
        if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
        start = p + 1;
        splitting.Reach(static_cast<size_t>(start - begin));
    }
    // Keeps a last line that has no line end.
    if (start != end) lines.emplace_back(start, end);
    splitting.Finish();
    return lines;
}

RosterReadResult ReadRoster(const std::filesystem::path& file, const RosterProgress& progress) {
    RosterLinesResult read = ReadRosterLines(file, progress);
    // Copies the buffer's lines into a vector for callers that want one.
    return RosterReadResult{read.lines.ToVector(), std::move(read.error)};
}

RosterLinesResult ReadRosterLines(const std::filesystem::path& file, const RosterProgress& progress) {
    RosterLinesResult result;
    constexpr size_t kPermille = 1000;
    // Counted in thousandths, so the number of reports does not depend on the file's size.
    ProgressSteps reading(progress, 0, 50, kPermille);
    FileReadResult read =
        ReadRegularFile(file, kLargestReadFile, [&](std::uint64_t done, std::uint64_t total) {
            // An empty file reports nothing here and avoids dividing by zero; Finish then moves
            // the bar to 50.
            if (total == 0) return;
            reading.Reach(static_cast<size_t>(kPermille * done / total));
        });
    if (read.failure) {
        // Returns with empty lines, and no report is made beyond what reading reached.
        result.error = Problem{file, 0, "cannot be opened: " + read.failure->reason};
        return result;
    }
    reading.Finish();
    const size_t size = read.text.size();
    ProgressSteps splitting(progress, 50, 100, size);
    result.lines = LineBuffer::FromText(std::move(read.text), [&](size_t done) { splitting.Reach(done); });
    splitting.Finish();
    return result;
}

}  // namespace ostravane
