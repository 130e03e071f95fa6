// The database checker on three database texts (mechdata, vehdata, aerodata joined by form feeds).

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "base/Utf8.h"
#include "data/Checker.h"
#include "data/Loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostravane;
    const auto parts = fuzz::SplitParts(data, size, 3);
    DatabaseFiles files;
    files.mech.text = parts[0];
    files.vehicle.text = parts[1];
    files.aero.text = parts[2];
    for (const Problem& problem : CheckDatabaseFiles(files)) {
        // Every report is one line of UTF-8 for a terminal or a message box, whatever bytes the files hold.
        if (problem.message.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) fuzz::Fail();
        if (!IsUtf8(problem.message)) fuzz::Fail();
        if (problem.line < 0) fuzz::Fail();
    }
    return 0;
}
