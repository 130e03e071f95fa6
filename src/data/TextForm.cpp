#include "data/TextForm.h"

namespace ostravane {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Moves past one line end, treating CR LF as a single one.
size_t SkipLineEnd(std::string_view text, size_t pos) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

// Walks the fields of database text, handing each one's raw text (quotes removed) and its line to `take`.
template <typename Take>
void WalkFields(std::string_view text, Take&& take) {
    size_t pos = 0;
    int line = 1;
    bool afterComma = false;  // a comma promises one more field, even an empty one at the line end
    const size_t n = text.size();
    while (pos < n) {
        while (pos < n && text[pos] == ' ') ++pos;
        if (pos >= n) {
            if (afterComma) take(std::string_view(), line);
            break;
        }
        if (IsLineEnd(text[pos])) {
            if (afterComma) take(std::string_view(), line);
            afterComma = false;
            pos = SkipLineEnd(text, pos);
            ++line;
            continue;
        }
        std::string_view field;
        if (text[pos] == '"') {
            const size_t start = pos + 1;
            size_t end = start;
            while (end < n && text[end] != '"' && !IsLineEnd(text[end])) ++end;
            field = text.substr(start, end - start);
            pos = end;
            if (pos < n && text[pos] == '"') ++pos;
            // Whatever stands between the closing quote and the next separator is not part of any field.
            while (pos < n && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
        } else {
            const size_t start = pos;
            while (pos < n && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
            field = text.substr(start, pos - start);
        }
        take(field, line);
        afterComma = pos < n && text[pos] == ',';
        if (afterComma) ++pos;
    }
}

}  // namespace

void ForEachField(std::string_view text, const std::function<void(std::string_view, int)>& onField) {
    WalkFields(text, onField);
}

std::size_t RecordsAtMost(std::string_view text, std::size_t fieldsPerRecord) {
    // A field follows a comma or is the first of a line that holds something besides line ends.
    std::size_t fields = 0;
    bool lineStart = true;
    for (const char c : text) {
        if (IsLineEnd(c)) {
            lineStart = true;
            continue;
        }
        if (lineStart) ++fields;
        if (c == ',') ++fields;
        lineStart = false;
    }
    return fieldsPerRecord == 0 ? 0 : fields / fieldsPerRecord;
}

void ForEachRecord(std::string_view text, size_t fieldsPerRecord,
                   const std::function<void(std::span<const std::string_view>, int)>& onRecord,
                   const std::function<void(const DamagedLine&)>& onDamaged) {
    // Lines are settled as they arrive: a record looks at most `fieldsPerRecord` lines ahead, so only those
    // lines are kept, whatever the size of the text. A line's fields beyond a record's count are counted,
    // not kept: such a line can only be damaged.
    struct LineFields {
        int line;
        size_t first;  // of its fields in `views`
        size_t count;
    };
    std::vector<std::string_view> views;
    std::vector<LineFields> lines;
    const auto settle = [&](bool atEnd) {
        size_t head = 0;  // the first line not yet settled
        while (head < lines.size()) {
            size_t total = 0;
            size_t next = head;
            while (next < lines.size() && total < fieldsPerRecord) total += lines[next++].count;
            if (total < fieldsPerRecord && !atEnd) break;  // the next line may complete the record
            if (total == fieldsPerRecord) {
                onRecord({views.data() + lines[head].first, fieldsPerRecord}, lines[head].line);
                head = next;
            } else {
                onDamaged({lines[head].line, lines[head].count});
                ++head;
            }
        }
        // Drop the settled lines; fewer than a record's fields wait.
        if (head == 0) return;
        const size_t settledViews = head < lines.size() ? lines[head].first : views.size();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head));
        views.erase(views.begin(), views.begin() + static_cast<std::ptrdiff_t>(settledViews));
        for (LineFields& waiting : lines) waiting.first -= settledViews;
    };
    WalkFields(text, [&](std::string_view field, int line) {
        if (lines.empty() || lines.back().line != line) {
            settle(false);
            lines.push_back({line, views.size(), 0});
        }
        if (++lines.back().count <= fieldsPerRecord) views.push_back(field);
    });
    settle(true);
}

DatabaseRecords ReadRecords(std::string_view text, size_t fieldsPerRecord) {
    DatabaseRecords result;
    result.fieldsPerRecord = fieldsPerRecord;
    const size_t records = RecordsAtMost(text, fieldsPerRecord);
    result.fields.reserve(records * fieldsPerRecord);
    result.lines.reserve(records);
    ForEachRecord(
        text, fieldsPerRecord,
        [&](std::span<const std::string_view> fields, int line) {
            for (const std::string_view field : fields) result.fields.emplace_back(field);
            result.lines.push_back(line);
        },
        [&](const DamagedLine& damage) { result.damaged.push_back(damage); });
    return result;
}

std::string DescribeDamage(const DamagedLine& damage, size_t fieldsPerRecord) {
    return std::to_string(damage.fields) + " fields, a record has " + std::to_string(fieldsPerRecord);
}

std::string FormatRecordLine(const std::vector<OutputField>& fields) {
    std::string line;
    bool first = true;
    for (const OutputField& field : fields) {
        if (!first) line += ',';
        first = false;
        if (field.bare) {
            line += field.text;
        } else {
            line += '"';
            line += field.text;
            line += '"';
        }
    }
    line += "\r\n";
    return line;
}

std::string FormatRecordLine(std::initializer_list<OutputField> fields) {
    return FormatRecordLine(std::vector<OutputField>(fields));
}

}  // namespace ostravane
