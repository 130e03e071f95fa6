#pragma once

#include <string>
#include <vector>

namespace ostravane::bench {

/// A roster of `count` lines shaped like a generated one: unit lines padded into columns, some blank lines.
inline std::vector<std::string> MakeRoster(int count) {
    std::vector<std::string> lines = {"-Unit Data-"};
    for (int i = 1; i < count; ++i) {
        if (i % 6 == 0) {
            lines.emplace_back();
        } else {
            std::string line = "   MAD-3R Marauder " + std::to_string(i);
            line.resize(39, ' ');
            lines.push_back(line + "R   One heat sink damaged");
        }
    }
    return lines;
}

}  // namespace ostravane::bench
