/*
 * Edits or removes single records in the user's own database files, and converts between loaded
 * records and Add dialog values. RecordFields lays a loaded record out in file order; those are
 * the fields a UserRecord keeps, and UnitFromFields turns them back into dialog values.
 * ReplaceUserUnit validates the values before anything is written, and DeleteUserUnit passes an
 * empty record line. Both then go through RewriteRecord, which has ChangeUserFile reread the file
 * and refuses when the file holds a damaged line or the record at the kept row no longer equals
 * the kept fields. Otherwise it writes every record back in order, with that one record replaced
 * or dropped.
 */
#include "editor/RecordEdit.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "data/TextForm.h"
#include "editor/Refusal.h"
#include "fileio/FileRead.h"
#include "fileio/UserFileChange.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

// Matching ignores letter case and returns the option's own spelling. Text that matches no option
// is returned as it was, so that ValidateNewUnit's exact check refuses it by name.
std::string OptionText(std::span<const AddChoice> choices, const std::string& text) {
    for (const AddChoice& choice : choices) {
        if (SameIgnoringCase(choice.text, text)) return std::string(choice.text);
    }
    return text;
}

// The whole file with record `row` replaced by `newRecordLine`, or left out when that is empty; every other
// record written back as a rewrite writes it.
std::optional<SaveProblem> RewriteRecord(const fs::path& userFolder, const UserRecord& record,
                                         std::string_view newRecordLine, const WriteOptions& options) {
    const fs::path file = userFolder / FileOfKind(record.mode);
    // With no folder, the refusal names only the bare file name, since `file` would then be a
    // relative path.
    if (userFolder.empty())
        return NothingChanged(FileOfKind(record.mode),
                              "there is no folder for your own units: neither XDG_DATA_HOME nor HOME is set");
    // ChangeUserFile hands this function the file's current content. It returns either the new
    // text with no problem, or no text with a problem that leaves the file untouched.
    const auto rewrite = [&](const UserFileContent& old) -> UserFileOutcome {
        // Unlike appending, an edit needs its record to be there, so a missing file is refused
        // rather than started.
        if (old.missing) return {{}, NothingChanged(file, "cannot be read: the file does not exist")};
        const std::size_t fieldsPerRecord = FieldsPerRecord(record.mode);
        // The byte-order mark is skipped so that the first field compares equal to the kept one.
        // The rewritten text is built from the records alone.
        const std::string_view text = SkipByteOrderMark(old.text);
        DatabaseRecords records = ReadRecords(text, fieldsPerRecord);
        if (!records.damaged.empty()) {
            // Only the first damaged line is reported, and its line number is carried into the
            // problem.
            const DamagedLine& damage = records.damaged.front();
            return {
                {},
                NothingChanged(file,
                               DescribeDamage(damage, fieldsPerRecord) +
                                   "; the file holds a damaged line, mend it by hand before changing a unit",
                               damage.line)};
        }
        // Read as the loader reads it, so that the fields compare with the ones shown; the file is written
        // back as UTF-8 throughout, as the edited record is.
        if (!IsUtf8(text)) {
            // The conversion runs only when the text as a whole is not UTF-8, so a valid file
            // keeps its bytes.
            for (std::string& field : records.fields) MakeUtf8(field);
        }
        // `row` counts from 1, so row 3 is compared with Record(2). A row of 0, or one past the
        // end, is refused the same way as a record that has changed.
        const bool same = record.row >= 1 && record.row <= records.size() &&
                          std::ranges::equal(records.Record(record.row - 1), record.fields);
        if (!same)
            return {{},
                    NothingChanged(
                        file, "record " + std::to_string(record.row) +
                                  " is no longer the unit shown: the file was changed since it was read")};
        std::string rewritten;
        // The reserve is a size hint only; the string grows past it when it needs to.
        rewritten.reserve(text.size() + text.size() / 4 + newRecordLine.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The new line takes the record's own position. An empty line drops the record, so
            // every later record moves up one row.
            rewritten +=
                i + 1 == record.row ? std::string(newRecordLine) : RewrittenRecordLine(records.Record(i));
        }
        return {std::move(rewritten), {}};
    };
    // AsChangeFailure names `file` in the problem and adds "nothing was changed" when the file was
    // left untouched.
    if (auto failure = ChangeUserFile(file, rewrite, options)) {
        return AsChangeFailure(file, std::move(*failure));
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> RecordFields(const MechRecord& mech) {
    using At = MechFieldAt;
    std::vector<std::string> fields(kMechFields);
    fields[At::weightClass] = mech.weightClass;
    fields[At::designation] = mech.designation;
    fields[At::name] = mech.name;
    fields[At::combatValue] = mech.combatValue;
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k)
        fields[At::firstAvailability + k] = mech.availability[k];
    fields[At::tech] = mech.tech;
    fields[At::tonnage] = mech.tonnage;
    return fields;
}

std::vector<std::string> RecordFields(const VehicleRecord& vehicle) {
    using At = VehicleFieldAt;
    std::vector<std::string> fields(kVehicleFields);
    fields[At::name] = vehicle.name;
    fields[At::tonnage] = vehicle.tonnage;
    fields[At::vehicleType] = vehicle.vehicleType;
    fields[At::tech] = vehicle.tech;
    return fields;
}

std::vector<std::string> RecordFields(const AeroRecord& fighter) {
    using At = AeroFieldAt;
    std::vector<std::string> fields(kAeroFields);
    fields[At::name] = fighter.name;
    fields[At::weightClass] = fighter.weightClass;
    fields[At::tech] = fighter.tech;
    return fields;
}

NewUnit UnitFromFields(UnitKind mode, std::span<const std::string> fields) {
    NewUnit unit;
    unit.mode = mode;
    // A field count that does not fit the mode gives a unit holding only the mode, with the
    // header's default class and technology.
    if (fields.size() != FieldsPerRecord(mode)) return unit;
    switch (mode) {
        case UnitKind::Mech:
            unit.newWeightClass = OptionText(WeightClassChoices(mode), fields[MechFieldAt::weightClass]);
            unit.code = fields[MechFieldAt::designation];
            unit.name = fields[MechFieldAt::name];
            unit.combatValue = fields[MechFieldAt::combatValue];
            for (std::size_t k = 0; k < kAvailabilityColumns; ++k)
                unit.availability[k] = AvailabilityValue(fields[MechFieldAt::firstAvailability + k]);
            unit.newTech = OptionText(TechChoices(mode), fields[MechFieldAt::tech]);
            unit.tonnage = fields[MechFieldAt::tonnage];
            break;
        case UnitKind::Vehicle:
            unit.name = fields[VehicleFieldAt::name];
            unit.tonnage = fields[VehicleFieldAt::tonnage];
            unit.type = fields[VehicleFieldAt::vehicleType];
            unit.newTech = OptionText(TechChoices(mode), fields[VehicleFieldAt::tech]);
            break;
        case UnitKind::Aero:
            unit.name = fields[AeroFieldAt::name];
            unit.newWeightClass = OptionText(WeightClassChoices(mode), fields[AeroFieldAt::weightClass]);
            unit.newTech = OptionText(TechChoices(mode), fields[AeroFieldAt::tech]);
            break;
    }
    return unit;
}

AddUnitResult ReplaceUserUnit(const fs::path& userFolder, const UserRecord& record, const NewUnit& unit,
                              const WriteOptions& options) {
    AddUnitResult result;
    // This refusal names no field, since the kind is not one of the dialog's fields.
    if (unit.mode != record.mode) {
        result.refusal = AddRefusal{"", "A unit cannot change its kind; add it anew instead."};
        return result;
    }
    // The line is built only after validation passes, as BuildNewRecordLine requires, so at most
    // one of refusal and problem is set.
    result.refusal = ValidateNewUnit(unit);
    if (!result.refusal)
        result.problem = RewriteRecord(userFolder, record, BuildNewRecordLine(unit), options);
    return result;
}

std::optional<SaveProblem> DeleteUserUnit(const fs::path& userFolder, const UserRecord& record,
                                          const WriteOptions& options) {
    // An empty record line tells RewriteRecord to leave the record out, with the same checks as a
    // replacement.
    return RewriteRecord(userFolder, record, {}, options);
}

}  // namespace ostravane
