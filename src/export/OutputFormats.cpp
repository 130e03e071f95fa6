/*
 * Looks up rows of kOutputFormats by name (ignoring case) or by Format value, and lists their
 * names as a sentence.
 */
#include "export/OutputFormats.h"

#include "base/Text.h"

namespace ostravane {

const OutputFormat* FindOutputFormat(std::string_view name) {
    for (const OutputFormat& format : kOutputFormats) {
        if (SameIgnoringCase(format.name, name)) return &format;
    }
    return nullptr;
}

const OutputFormat& OutputFormatOf(Format format) {
    for (const OutputFormat& row : kOutputFormats) {
        if (row.format == format) return row;
    }
    // A Format with no row gets the first row.
    return kOutputFormats.front();
}

std::string OutputFormatNames(std::string_view last) {
    std::string names;
    for (size_t i = 0; i < kOutputFormats.size(); ++i) {
        if (i > 0)
            names += i + 1 == kOutputFormats.size() ? " " + std::string(last) + " " : std::string(", ");
        names += kOutputFormats[i].name;
    }
    return names;
}

}  // namespace ostravane
