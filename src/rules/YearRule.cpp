// The year the force is set in: only units introduced in or before it are drawn (a unit of unknown year in
// every year).
#include "base/Numbers.h"
#include "base/Varint.h"
#include "rules/Declared.h"
#include "setup/Resolution.h"
#include "vocabulary/Rules.h"

namespace ostravane {

namespace {

class Year final : public Rule {
  public:
    std::string_view Name() const override { return "year"; }

    std::string_view Option() const override { return "--year"; }
    std::string_view Help() const override {
        return "Only units introduced in or before this year, 2300 to 3200 (default: any)";
    }
    std::vector<std::string_view> Choices() const override { return {}; }

    std::string_view Caption() const override { return "&Year:"; }
    std::string_view ControlName() const override { return "cboYear"; }
    std::string_view AccessibleName() const override { return "Year"; }
    std::string_view ToolTip() const override {
        return "Only units introduced in or before this year (2300 to 3200) are drawn; \"Any\" draws from "
               "every "
               "year.";
    }
    std::string_view SettingsKey() const override { return "selections/year"; }

    // The canonical text is the year rewritten by std::to_string, so any form ParseYear accepts is
    // kept as plain digits.
    ParsedRuleValue Parse(std::string_view field, std::string_view text) const override {
        const std::optional<int> year = ParseYear(text);
        if (!year) return {{}, YearProblem(field, text)};
        return {std::to_string(*year), {}};
    }
    std::string Example() const override { return "3039"; }

    std::string SeedText(const std::string& value) const override { return "year " + value; }

    std::string_view JsonField() const override { return "year"; }
    bool JsonWhenUnset() const override { return true; }
    // JSON gets the year as a whole number; because JsonWhenUnset is true, the field is written as
    // null when no year is set.
    RuleJson Json(const std::string& value) const override { return {YearOf(value), {}}; }

    // Tag 0 is kYearSlot, which keeps the year at its fixed place in the codes, one varint after
    // the flags.
    int CodeTag() const override { return kYearSlot; }
    // Stores the offset from kFirstYear as a varint so common years take few bytes; if kFirstYear
    // is 2300, as the help's range says, 3039 is stored as 739.
    std::vector<std::uint8_t> Encode(const std::string& value) const override {
        std::vector<std::uint8_t> bytes;
        AppendVarint(bytes, static_cast<std::uint64_t>(YearOf(value) - kFirstYear));
        return bytes;
    }
    // Accepts only bytes that hold exactly one varint: a length of 0 or one short of the span is
    // refused, and so is an offset past kLastYear - kFirstYear, so every decoded year lies in the
    // rule's range.
    std::optional<std::string> Decode(std::span<const std::uint8_t> bytes) const override {
        std::uint64_t offset = 0;
        const std::size_t length = ReadVarint(bytes, offset);
        if (length == 0 || length != bytes.size() || offset > kLastYear - kFirstYear) return std::nullopt;
        return std::to_string(kFirstYear + static_cast<int>(offset));
    }

    // A unit of unknown year passes in every year; the comparison is inclusive, so 3039 admits a
    // unit introduced in 3039.
    std::function<bool(const UnitTraits&)> Filter(const std::string& value) const override {
        return [year = YearOf(value)](const UnitTraits& unit) {
            return !unit.introduced || *unit.introduced <= year;
        };
    }
    // The year never stops a lance of any kind or class from being formed.
    bool AdmitsLance(const std::string&, UnitKind, WeightClass) const override { return true; }
    std::string EmptyNote(const std::string& value) const override { return " introduced by " + value; }

  private:
    // Values are canonical: Parse and Decode made them.
    static int YearOf(const std::string& value) { return ParseYear(value).value_or(kFirstYear); }
};

}  // namespace

// Made on the first call and shared after that.
const Rule& YearRule() {
    static const Year rule;
    return rule;
}

}  // namespace ostravane
