// The new-record builder and the database rewriter. Input: the old file's text, then (after form feeds) the
// mode and the dialog's texts. A refused unit or a refused file yields nothing to write; an accepted one
// yields a file whose re-read holds every old record unchanged and the new one after them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "base/Utf8.h"
#include "data/TextForm.h"
#include "editor/DatabaseRewrite.h"
#include "editor/NewUnit.h"

namespace {

unsigned Byte(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostravane;
    const auto parts = fuzz::SplitParts(data, size, 7);
    const std::string_view old = parts[0];
    const std::string_view choices = parts[1];

    NewUnit unit;
    unit.mode = static_cast<UnitKind>(Byte(choices, 0) % 3);
    unit.code = parts[2];
    unit.name = parts[3];
    unit.combatValue = parts[4];
    unit.tonnage = parts[5];
    unit.type = parts[6];
    for (std::size_t k = 0; k < unit.availability.size(); ++k)
        unit.availability[k] = static_cast<int>(Byte(choices, 3 + k) % 8);  // 7 is out of range on purpose
    const auto classes = WeightClassChoices(unit.mode);
    unit.newWeightClass = std::string(classes[Byte(choices, 1) % classes.size()].text);
    const auto techs = TechChoices(unit.mode);
    unit.newTech = Byte(choices, 2) == 255 ? std::string("Bogus")
                                           : std::string(techs[Byte(choices, 2) % techs.size()].text);

    if (ValidateNewUnit(unit)) return 0;
    const std::string line = BuildNewRecordLine(unit);
    const std::size_t fields = FieldsPerRecord(unit.mode);

    const DatabaseRecords before = ReadRecords(SkipByteOrderMark(old), fields);
    DamagedLine damage;
    const std::optional<std::string> text = RewrittenDatabaseText(old, fields, line, &damage);
    if (!text) {
        // Refused: only for a damaged line, the one named.
        if (before.damaged.empty() || damage.line != before.damaged.front().line) fuzz::Fail();
        return 0;
    }
    if (!before.damaged.empty()) fuzz::Fail();

    // Every old record reads back field for field, as every reader reads the file: after a byte-order mark.
    const DatabaseRecords after = ReadRecords(SkipByteOrderMark(*text), fields);
    if (!after.damaged.empty() || after.size() != before.size() + 1) fuzz::Fail();
    for (std::size_t i = 0; i < before.fields.size(); ++i) {
        if (after.fields[i] != before.fields[i]) fuzz::Fail();
    }
    const DatabaseRecords added = ReadRecords(line, fields);
    for (std::size_t k = 0; k < fields; ++k) {
        if (after.Record(before.size())[k] != added.Record(0)[k]) fuzz::Fail();
    }
    return 0;
}
