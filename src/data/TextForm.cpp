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

void ForEachRecord(std::string_view text, size_t fieldsPerRecord,
                   const std::function<void(std::span<const std::string_view>, int)>& onRecord,
                   const std::function<void(const DamagedLine&)>& onDamaged) {
    // The fields of every line that has any, as views into `text`; records are then cut from these lines.
    struct LineFields {
        int line;
        size_t first;
        size_t count;
    };
    std::vector<std::string_view> views;
    std::vector<LineFields> lines;
    views.reserve(text.size() / 8);
    WalkFields(text, [&](std::string_view field, int line) {
        if (lines.empty() || lines.back().line != line) lines.push_back({line, views.size(), 0});
        ++lines.back().count;
        views.push_back(field);
    });

    size_t i = 0;
    while (i < lines.size()) {
        // Gather whole lines until the record is full. Each line adds at least one field, so this looks at
        // most `fieldsPerRecord` lines ahead.
        size_t total = 0;
        size_t next = i;
        while (next < lines.size() && total < fieldsPerRecord) total += lines[next++].count;
        if (total == fieldsPerRecord) {
            onRecord({views.data() + lines[i].first, fieldsPerRecord}, lines[i].line);
            i = next;
        } else {
            onDamaged({lines[i].line, lines[i].count});
            ++i;
        }
    }
}

DatabaseRecords ReadRecords(std::string_view text, size_t fieldsPerRecord) {
    DatabaseRecords result;
    result.fieldsPerRecord = fieldsPerRecord;
    result.fields.reserve(text.size() / 8);
    result.lines.reserve(text.size() / 8 / fieldsPerRecord);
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
