#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/UnitKind.h"
#include "vocabulary/WeightClass.h"

namespace ostravane {

/// What a rule may look at of one unit record, as the unit data give it: its kind, its weight class ('Mechs
/// and fighters by their record, vehicles by the fact table) and its year of introduction (from the fact
/// table).
struct UnitTraits {
    UnitKind kind = UnitKind::Mech;
    std::optional<WeightClass> weightClass;
    std::optional<int> introduced;
};

/// A rule's value as JSON writes it: a whole number, or else a list of texts.
struct RuleJson {
    std::optional<std::int64_t> number;
    std::vector<std::string> texts;
};

/// A value as the user typed it, read: its canonical text, or (value empty) why it is refused.
struct ParsedRuleValue {
    std::string value;
    std::string problem;
};

/// One rule of generation, declared whole in one place: how it is named, typed, shown, saved and coded, and
/// what it does to the draw. A value is always the rule's canonical text, as Parse gives it. Every part is a
/// pure function of the declaration, so the command line, the window, the seed line, JSON, the force code and
/// the pickers iterate the rules instead of naming them.
class Rule {
  public:
    virtual ~Rule() = default;

    /// The rule's key in a RuleSet and its word on the seed line: "year".
    virtual std::string_view Name() const = 0;

    /// The command line: "--year", its help, and the words completion offers (empty for free text).
    virtual std::string_view Option() const = 0;
    virtual std::string_view Help() const = 0;
    virtual std::vector<std::string_view> Choices() const = 0;

    /// The window: the caption with its mnemonic ("&Year:"), the control's object and accessible names, its
    /// tool tip, and the settings key its text is kept under.
    virtual std::string_view Caption() const = 0;
    virtual std::string_view ControlName() const = 0;
    virtual std::string_view AccessibleName() const = 0;
    virtual std::string_view ToolTip() const = 0;
    virtual std::string_view SettingsKey() const = 0;

    /// Reads a value as typed; a refusal names `field` (the option or the window's caption).
    virtual ParsedRuleValue Parse(std::string_view field, std::string_view text) const = 0;
    /// A canonical value, for the help and for checks that go over every rule.
    virtual std::string Example() const = 0;

    /// The seed line's part: "year 3039".
    virtual std::string SeedText(const std::string& value) const = 0;

    /// JSON: the field's name, whether it is written (as null) when the rule is not set, and the value.
    virtual std::string_view JsonField() const = 0;
    virtual bool JsonWhenUnset() const = 0;
    virtual RuleJson Json(const std::string& value) const = 0;

    /// The force code: the rule's tag (each rule its own; kYearSlot is the year's own place in the codes made
    /// before tags) and its value as bytes, and back; nothing for bytes that are no value of the rule.
    virtual int CodeTag() const = 0;
    virtual std::vector<std::uint8_t> Encode(const std::string& value) const = 0;
    virtual std::optional<std::string> Decode(std::span<const std::uint8_t> bytes) const = 0;

    /// The draw: which units a value admits, whether a lance of `kind` and `lanceClass` may be formed (a
    /// lance that may not draws its weight again), and what an empty lance adds to say why (" introduced by
    /// 3039").
    virtual std::function<bool(const UnitTraits&)> Filter(const std::string& value) const = 0;
    virtual bool AdmitsLance(const std::string& value, UnitKind kind, WeightClass lanceClass) const = 0;
    virtual std::string EmptyNote(const std::string& value) const = 0;
};

/// The tag of the year, written where codes have always kept it (one varint after the flags).
inline constexpr int kYearSlot = 0;

}  // namespace ostravane
