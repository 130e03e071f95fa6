#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/TextForm.h"

namespace ostravane {

/// One field of database text, with the line (counted from 1) on which it starts.
struct TextField {
    std::string text;
    int line = 0;
};

/// Every field of database text, in order, as ForEachField hands them out.
inline std::vector<TextField> SplitFields(std::string_view text) {
    std::vector<TextField> fields;
    ForEachField(text, [&](std::string_view field, int line) {
        fields.push_back({std::string(field), line});
    });
    return fields;
}

}  // namespace ostravane
