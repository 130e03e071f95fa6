#include "data/TextForm.h"

namespace ostravane {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Moves past one line end, treating CR LF as a single one.
size_t SkipLineEnd(std::string_view text, size_t pos) {
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') return pos + 2;
    return pos + 1;
}

}  // namespace

std::vector<TextField> SplitFields(std::string_view text) {
    std::vector<TextField> fields;
    size_t pos = 0;
    int line = 1;
    bool afterComma = false;  // a comma promises one more field, even an empty one at the line end
    const size_t n = text.size();
    while (pos < n) {
        while (pos < n && text[pos] == ' ') ++pos;
        if (pos >= n) {
            if (afterComma) fields.push_back({std::string(), line});
            break;
        }
        if (IsLineEnd(text[pos])) {
            if (afterComma) fields.push_back({std::string(), line});
            afterComma = false;
            pos = SkipLineEnd(text, pos);
            ++line;
            continue;
        }
        TextField field{std::string(), line};
        if (text[pos] == '"') {
            const size_t start = pos + 1;
            size_t end = start;
            while (end < n && text[end] != '"' && !IsLineEnd(text[end])) ++end;
            field.text.assign(text.substr(start, end - start));
            pos = end;
            if (pos < n && text[pos] == '"') ++pos;
            // Whatever stands between the closing quote and the next separator is not part of any field.
            while (pos < n && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
        } else {
            const size_t start = pos;
            while (pos < n && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
            field.text.assign(text.substr(start, pos - start));
        }
        fields.push_back(std::move(field));
        afterComma = pos < n && text[pos] == ',';
        if (afterComma) ++pos;
    }
    return fields;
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
