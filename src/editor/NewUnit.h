#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/Records.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

/// The dialog caption of a mode: "Add 'Mech", "Add Vehicle" or "Add Aerospace Fighter".
std::string_view ModeCaption(UnitKind mode);

/// The number of fields of one record of the mode's file: 22, 4 or 3.
std::size_t FieldsPerRecord(UnitKind mode);

/// An option of the dialog: the caption shown and the text written to the file.
struct AddChoice {
    std::string_view caption;
    std::string_view text;
};

/// The technology options of a mode, in the dialog's order; the first is the one selected on opening.
std::span<const AddChoice> TechChoices(UnitKind mode);

/// The weight class options a mode offers ("Assault" is not offered for a fighter).
std::span<const AddChoice> WeightClassChoices(UnitKind mode);

/// The faction labels over the availability scroll bars; scroll bar k writes availability column k of a 'Mech
/// record. They are the columns' names but for the Free Worlds League's, whose column is "MA".
inline constexpr std::array<std::string_view, kAvailabilityColumns> kAvailabilityLabels = [] {
    std::array<std::string_view, kAvailabilityColumns> labels{};
    for (std::size_t k = 0; k < kAvailabilityColumns; ++k) labels[k] = kAvailabilityColumnNames[k];
    labels[static_cast<std::size_t>(AvailabilityColumn::MA)] = "FWL";
    return labels;
}();
inline constexpr int kMaxAvailability = 6;

/// The values of the Add dialog that make up a new record. Texts are as typed; `availability[k]` is the
/// value of scroll bar k (0 to 6); `newWeightClass` and `newTech` hold the texts of the selected options.
struct NewUnit {
    UnitKind mode = UnitKind::Mech;
    std::string code;
    std::string name;
    std::string combatValue;
    std::string tonnage;
    std::string type;
    std::array<int, kAvailabilityColumns> availability{};
    std::string newWeightClass = "LIGHT";
    std::string newTech = "IS";
};

/// Why a new unit cannot be written: the dialog label of the field at fault and a message for the user.
struct AddRefusal {
    std::string field;
    std::string message;
};

/// The first problem that keeps `unit` from being written, in the dialog's order, or nothing when it can be.
std::optional<AddRefusal> ValidateNewUnit(const NewUnit& unit);

/// The question to ask before a 'Mech whose tonnage lies outside its weight class is written, such as
/// "55 tons is not a Light weight (20 to 35 tons). Add it anyway?"; nothing when the tonnage fits, or when
/// the unit carries no tonnage or weight class to compare. `unit` must have passed ValidateNewUnit. `verb`
/// names what happens next: "Add", or "Save" when an existing unit is changed.
std::optional<std::string> WeightClassQuestion(const NewUnit& unit, std::string_view verb = "Add");

/// The record line (ended by CR LF) that appends `unit` to its file; `unit` must have passed ValidateNewUnit.
std::string BuildNewRecordLine(const NewUnit& unit);

}  // namespace ostravane
