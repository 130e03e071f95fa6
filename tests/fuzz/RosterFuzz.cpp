// The roster reader: whatever a file holds, saving its lines and loading them again gives the same lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "roster/RosterFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostravane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitRosterText(text);
    std::size_t kept = 0;
    for (const std::string& line : lines) {
        if (line.find_first_of("\r\n") != std::string::npos) fuzz::Fail();
        kept += line.size();
    }
    // Only line ends are dropped.
    std::size_t ends = 0;
    for (const char c : text) ends += (c == '\r' || c == '\n') ? 1 : 0;
    if (kept + ends != size) fuzz::Fail();

    const std::string saved = RosterFileText(lines);
    if (SplitRosterText(saved) != lines) fuzz::Fail();
    return 0;
}
