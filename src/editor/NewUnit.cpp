/*
 * Decides whether the Add dialog's values may be written as a new record in one of three database
 * files, and builds that record's line. The option tables pair each caption the dialog shows with
 * the text written to the file; WeightClassChoices and TechChoices give them both to the dialog
 * and to the checks. ValidateNewUnit runs the checks for the mode's fields in dialog order and
 * stops at the first refusal. WeightClassQuestion and BuildNewRecordLine both expect a unit that
 * has already passed ValidateNewUnit, so callers validate first, may ask the question, and only
 * then build the line that gets appended.
 */
#include "editor/NewUnit.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "data/Loader.h"
#include "data/TextForm.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

// Each caption is paired with the technology level at the index shown, 0 to 4, and the dialog
// opens on the first entry.
constexpr AddChoice kMechTech[] = {
    {"IS3025", kTechLevels[0]},     {"IS 3050", kTechLevels[1]},     {"IS3055", kTechLevels[2]},
    {"Clan Front", kTechLevels[3]}, {"Clan Second", kTechLevels[4]},
};
// A vehicle has only two technology options, written as the first two entries of kVehicleTechs.
constexpr AddChoice kVehicleTech[] = {{"Inner Sphere", kVehicleTechs[0]}, {"Clan", kVehicleTechs[1]}};
// The fighter picker matches these texts; a fighter written as plain "IS" could never be drawn.
constexpr AddChoice kFighterTech[] = {
    {"Inner Sphere 3025", kFighterTechs[0]},
    {"Inner Sphere 3050", kFighterTechs[1]},
    {"Clan", kFighterTechs[2]},
};
// The dialog writes a class in capitals, as the fighter file spells it; the pickers read any case.
const std::array<AddChoice, kWeightClassNames.size()>& WeightClassTable() {
    // The capitalised texts are kept in a static array of strings because AddChoice holds only
    // views. It is declared before `choices` so that it is built first and outlives every view
    // into it.
    static const std::array<std::string, kWeightClassNames.size()> texts = [] {
        std::array<std::string, kWeightClassNames.size()> upper;
        for (std::size_t c = 0; c < upper.size(); ++c)
            upper[c] = FighterClassText(static_cast<WeightClass>(c));
        return upper;
    }();
    // Entry c shows kWeightClassNames[c] as its caption and writes the capitalised text built for
    // class c.
    static const std::array<AddChoice, kWeightClassNames.size()> choices = [] {
        std::array<AddChoice, kWeightClassNames.size()> table{};
        for (std::size_t c = 0; c < table.size(); ++c) table[c] = {kWeightClassNames[c], texts[c]};
        return table;
    }();
    return choices;
}

// The captions of the frames that hold the weight class and technology options.
constexpr std::string_view kWeightClassLabel = "Mech Tonnage";
constexpr std::string_view kTechLabel = "Mech Technology";

// Wrapping the refusal in an optional lets every check return it directly, and lets
// ValidateNewUnit test it inside an `if`.
std::optional<AddRefusal> Refuse(std::string_view field, std::string message) {
    return AddRefusal{std::string(field), std::move(message)};
}

// The text form has no escape for these, so they would break the record or the lines after it.
std::optional<AddRefusal> CheckWritable(std::string_view field, std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        return Refuse(field,
                      std::string(field) +
                          " cannot contain a double quote (\"): the database files have no way to store "
                          "one. Please remove it.");
    // Either a CR or an LF alone is refused, since each of them would end the record's line early.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        return Refuse(field,
                      std::string(field) + " cannot contain a line break. Please keep it on one line.");
    return std::nullopt;
}

std::optional<AddRefusal> CheckNonEmpty(std::string_view field, std::string_view text) {
    // Text of only spaces and tabs counts as empty, and so does a zero-length text, because
    // find_first_not_of also returns npos for it. Other whitespace, such as a vertical tab, counts
    // as content.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return Refuse(field, std::string(field) + " must not be empty.");
    return std::nullopt;
}

std::optional<AddRefusal> CheckNumber(std::string_view field, std::string_view text, double largest) {
    // There are two separate refusals: text that does not parse as a number at all, and a number
    // that parses but that RecordNumber rejects against `largest`. In the second message the bound
    // is truncated to a whole number by the cast to long.
    if (!ParseNumber(text))
        return Refuse(field, std::string(field) + " must be a number, such as 55 or 55.5.");
    // check-data would report anything else, and totals count it as 0.
    if (!RecordNumber(text, largest))
        return Refuse(field, std::string(field) + " must be a number from 0 to " +
                                 std::to_string(static_cast<long>(largest)) + ".");
    return std::nullopt;
}

std::optional<AddRefusal> CheckChoice(std::string_view field, std::string_view text,
                                      std::span<const AddChoice> choices, UnitKind mode) {
    // The comparison is against the option's written text, not its caption, and is exact and
    // case-sensitive. UnitFromFields normalises the letter case of a file's text first, so only a
    // text that matches no option in any case gets here unmatched.
    const bool known = std::any_of(choices.begin(), choices.end(),
                                   [&](const AddChoice& choice) { return choice.text == text; });
    if (known) return std::nullopt;
    return Refuse(field, std::string(field) + ": \"" + std::string(text) + "\" is not a choice for \"" +
                             std::string(ModeCaption(mode)) + "\".");
}

// The type must equal one entry of kVehicleTypes exactly. Otherwise the refusal lists every
// accepted type, joined by ", " with no separator before the first.
std::optional<AddRefusal> CheckVehicleType(std::string_view text) {
    if (std::find(kVehicleTypes.begin(), kVehicleTypes.end(), text) != kVehicleTypes.end())
        return std::nullopt;
    std::string accepted;
    for (const std::string_view type : kVehicleTypes) {
        if (!accepted.empty()) accepted += ", ";
        accepted += type;
    }
    return Refuse("Type",
                  "Type: \"" + std::string(text) +
                      "\" is not a vehicle type, so the vehicle would never be drawn. Choose one of: " +
                      accepted + ".");
}

// Only the first column outside 0 to kMaxAvailability is reported, named by its dialog label, such
// as "FWL" for the MA column.
std::optional<AddRefusal> CheckAvailability(const NewUnit& unit) {
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) {
        const int value = unit.availability[k];
        if (value < 0 || value > kMaxAvailability)
            return Refuse(kAvailabilityLabels[k], std::string(kAvailabilityLabels[k]) + ": availability " +
                                                      std::to_string(value) + " is outside 0 to 6.");
    }
    return std::nullopt;
}

}  // namespace

// There is no default branch, so a value outside the enumeration falls through to an empty
// caption.
std::string_view ModeCaption(UnitKind mode) {
    switch (mode) {
        case UnitKind::Mech:
            return "Add 'Mech";
        case UnitKind::Vehicle:
            return "Add Vehicle";
        case UnitKind::Aero:
            return "Add Aerospace Fighter";
    }
    return {};
}

// A value outside the enumeration yields 0 fields.
std::size_t FieldsPerRecord(UnitKind mode) {
    switch (mode) {
        case UnitKind::Mech:
            return kMechFields;
        case UnitKind::Vehicle:
            return kVehicleFields;
        case UnitKind::Aero:
            return kAeroFields;
    }
    return 0;
}

std::span<const AddChoice> TechChoices(UnitKind mode) {
    switch (mode) {
        case UnitKind::Mech:
            return kMechTech;
        case UnitKind::Vehicle:
            return kVehicleTech;
        case UnitKind::Aero:
            return kFighterTech;
    }
    return {};
}

// The fighter span is the first three entries of the same static table, so it stays valid after
// the call.
std::span<const AddChoice> WeightClassChoices(UnitKind mode) {
    // A fighter is no heavier than Heavy.
    if (mode == UnitKind::Aero) return std::span<const AddChoice>(WeightClassTable()).first(3);
    return WeightClassTable();
}

// Each check returns nothing when it passes. The assignment inside each `if` keeps the first
// refusal, and the function returns it at once.
std::optional<AddRefusal> ValidateNewUnit(const NewUnit& unit) {
    const UnitKind mode = unit.mode;
    // Only the fields that the mode writes are checked, in the dialog's order from left to right.
    std::optional<AddRefusal> refusal;
    // A 'Mech is the only mode that writes a code, so the code is the first thing checked for it.
    if (mode == UnitKind::Mech && (refusal = CheckWritable("Code", unit.code))) return refusal;
    if (mode == UnitKind::Vehicle) {
        // The writability check runs before the type lookup, so that a quote or a line break gets
        // its own message.
        if ((refusal = CheckWritable("Type", unit.type))) return refusal;
        if ((refusal = CheckVehicleType(unit.type))) return refusal;
    }
    if ((refusal = CheckWritable("Name", unit.name))) return refusal;
    if ((refusal = CheckNonEmpty("Name", unit.name))) return refusal;
    // The writability check runs before CheckNumber, so text with a quote is named as unwritable
    // rather than as not a number.
    if (mode == UnitKind::Mech) {
        if ((refusal = CheckWritable("Combat Value", unit.combatValue))) return refusal;
        if ((refusal = CheckNumber("Combat Value", unit.combatValue, kLargestCombatValue))) return refusal;
    }
    if (mode != UnitKind::Aero) {
        if ((refusal = CheckWritable("Tonnage", unit.tonnage))) return refusal;
        if ((refusal = CheckNumber("Tonnage", unit.tonnage, kLargestTonnage))) return refusal;
    }
    if (mode == UnitKind::Mech && (refusal = CheckAvailability(unit))) return refusal;
    // The weight class is checked for a 'Mech or a fighter. For a fighter the choices omit the
    // last three table entries, so a fighter holding any of those class texts is refused here.
    if (mode != UnitKind::Vehicle &&
        (refusal = CheckChoice(kWeightClassLabel, unit.newWeightClass, WeightClassChoices(mode), mode)))
        return refusal;
    // The technology is checked in every mode and last, matching its place at the right of the
    // dialog.
    return CheckChoice(kTechLabel, unit.newTech, TechChoices(mode), mode);
}

std::optional<std::string> WeightClassQuestion(const NewUnit& unit, std::string_view verb) {
    // Only a 'Mech record carries both a weight class and a tonnage.
    if (unit.mode != UnitKind::Mech) return std::nullopt;
    // Validation has already required a number, so a tonnage that still does not parse simply asks
    // nothing.
    const std::optional<double> tonnage = ParseNumber(unit.tonnage);
    if (!tonnage) return std::nullopt;
    for (std::size_t c = 0; c < kWeightClassNames.size(); ++c) {
        // The class is found ignoring case, so a selected "LIGHT" matches the name "Light". A
        // class that matches no name ends the loop and asks nothing.
        if (!SameIgnoringCase(kWeightClassNames[c], unit.newWeightClass)) continue;
        const TonnageRange range = kMechTonnage[c];
        // Both bounds are inclusive: a tonnage equal to range.high fits, and no question is asked.
        if (*tonnage >= range.low && *tonnage <= range.high) return std::nullopt;
        // "an" is chosen only for a class whose name starts with 'A'; every other class gets "a".
        const std::string_view article = kWeightClassNames[c].front() == 'A' ? "an " : "a ";
        // The tonnage is quoted as typed, minus surrounding spaces, so " 55 " appears in the
        // question as "55".
        return std::string(TrimSpaces(unit.tonnage)) + " tons is not " + std::string(article) +
               std::string(kWeightClassNames[c]) + " weight (" + std::to_string(range.low) + " to " +
               std::to_string(range.high) + " tons). " + std::string(verb) + " it anyway?";
    }
    return std::nullopt;
}

std::string BuildNewRecordLine(const NewUnit& unit) {
    switch (unit.mode) {
        case UnitKind::Mech: {
            using At = MechFieldAt;
            // The rating texts live in an array that outlives the loop, so they still exist when
            // FormatRecordLine reads the fields.
            std::array<std::string, kAvailabilityColumns> ratings;
            // Fields the dialog does not set keep their default value in the record of kMechFields
            // entries.
            std::vector<OutputField> fields(kMechFields);
            fields[At::weightClass] = {unit.newWeightClass};
            fields[At::designation] = {unit.code};
            fields[At::name] = {unit.name};
            fields[At::combatValue] = {unit.combatValue};
            for (std::size_t k = 0; k < kAvailabilityColumns; ++k) {
                // Each availability value is written as its decimal text; ValidateNewUnit has
                // already limited it to 0 to 6.
                ratings[k] = std::to_string(unit.availability[k]);
                fields[At::firstAvailability + k] = {ratings[k], true};
            }
            fields[At::tech] = {unit.newTech};
            fields[At::tonnage] = {unit.tonnage};
            return FormatRecordLine(fields);
        }
        case UnitKind::Vehicle: {
            using At = VehicleFieldAt;
            std::vector<OutputField> fields(kVehicleFields);
            fields[At::name] = {unit.name};
            fields[At::tonnage] = {unit.tonnage};
            fields[At::vehicleType] = {unit.type};
            fields[At::tech] = {unit.newTech};
            return FormatRecordLine(fields);
        }
        case UnitKind::Aero: {
            using At = AeroFieldAt;
            std::vector<OutputField> fields(kAeroFields);
            fields[At::name] = {unit.name};
            fields[At::weightClass] = {unit.newWeightClass};
            fields[At::tech] = {unit.newTech};
            return FormatRecordLine(fields);
        }
    }
    // A value outside the enumeration yields an empty line.
    return {};
}

}  // namespace ostravane
