// The force code reader: whatever text it is given, it either refuses it with a reason or reads a recipe that
// writes back to a code it reads as the same recipe.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "forcecode/ForceCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostravane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DecodedForceCode decoded = DecodeForceCode(text);
    if (!decoded.recipe) {
        if (decoded.problem.empty()) fuzz::Fail();
        return 0;
    }
    const DecodedForceCode again = DecodeForceCode(EncodeForceCode(*decoded.recipe));
    if (!again.recipe || !(*again.recipe == *decoded.recipe)) fuzz::Fail();
    return 0;
}
