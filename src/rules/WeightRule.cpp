// The weight classes a force is drawn from: 'Mechs by their record's class, vehicles by the fact table's, and
// aerospace fighters only when the value says so ("Fighters"), since a wing's weight is a separate choice.
#include <algorithm>

#include "base/Text.h"
#include "rules/Declared.h"

namespace ostravane {

namespace {

constexpr std::string_view kFighters = "Fighters";
// The fighters flag sits just above the class bits; with four class names it is bit 4 (16),
// leaving bits 0 to 3 for the classes.
constexpr std::uint8_t kFightersBit = 1 << kWeightClassNames.size();

// A value as a set of classes and whether fighters are held to them; a value is canonical: Parse and
// Decode made it.
struct Weights {
    std::uint8_t classes = 0;
    bool fighters = false;

    // Bit n of classes is set when the class whose enumerator value is n is allowed, the same
    // index ValueOf uses into kWeightClassNames.
    bool Has(WeightClass weightClass) const { return (classes >> static_cast<int>(weightClass)) & 1; }
};

// Splits on commas and trims each piece; the appended comma flushes the last word and empty pieces
// are dropped, so " Heavy, ,Assault," gives {"Heavy", "Assault"}.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : std::string(text) + ",") {
        if (c != ',') {
            word += c;
            continue;
        }
        const std::string_view trimmed = TrimSpaces(word);
        if (!trimmed.empty()) words.emplace_back(trimmed);
        word.clear();
    }
    return words;
}

// Reads a canonical value back: any word that is not a class name is taken as Fighters, the only
// other word Parse and Decode write.
Weights WeightsOf(const std::string& value) {
    Weights weights;
    for (const std::string& word : Words(value)) {
        if (const std::optional<WeightClass> weightClass = FindWeightClass(word)) {
            weights.classes |= static_cast<std::uint8_t>(1 << static_cast<int>(*weightClass));
        } else {
            weights.fighters = true;
        }
    }
    return weights;
}

// Writes the classes in the order of kWeightClassNames and Fighters last, so one set always gives
// one text whatever order it was typed in: "Assault,Heavy" becomes "Heavy,Assault".
std::string ValueOf(const Weights& weights) {
    std::string value;
    for (std::size_t c = 0; c < kWeightClassNames.size(); ++c) {
        if (!weights.Has(static_cast<WeightClass>(c))) continue;
        if (!value.empty()) value += ',';
        value += kWeightClassNames[c];
    }
    if (weights.fighters) value += "," + std::string(kFighters);
    return value;
}

class Weight final : public Rule {
  public:
    std::string_view Name() const override { return "weight"; }

    std::string_view Option() const override { return "--weight"; }
    std::string_view Help() const override {
        return "Only 'Mechs and vehicles of these weight classes, e.g. heavy,assault; add fighters to hold "
               "aerospace fighters to them too (default: any)";
    }
    std::vector<std::string_view> Choices() const override {
        std::vector<std::string_view> choices(kWeightClassNames.begin(), kWeightClassNames.end());
        choices.push_back(kFighters);
        return choices;
    }

    std::string_view Caption() const override { return "&Weight:"; }
    std::string_view ControlName() const override { return "cboWeight"; }
    std::string_view AccessibleName() const override { return "Weight"; }
    std::string_view ToolTip() const override {
        return "Only 'Mechs and vehicles of these weight classes are drawn, e.g. \"Heavy,Assault\"; add "
               "\"Fighters\" to hold aerospace fighters to them too. \"Any\" draws every class.";
    }
    std::string_view SettingsKey() const override { return "selections/weight"; }

    ParsedRuleValue Parse(std::string_view field, std::string_view text) const override {
        const std::string refusal = std::string(field) + " \"" + std::string(text) + "\": ";
        const std::string classes =
            "the classes are Light, Medium, Heavy and Assault, and Fighters holds "
            "aerospace fighters to them too.";
        Weights weights;
        // Every word is collected into bits before anything is written, so a repeated class only
        // sets its bit again; the first unknown word refuses the whole text.
        for (const std::string& word : Words(text)) {
            if (const std::optional<WeightClass> weightClass = FindWeightClass(word)) {
                weights.classes |= static_cast<std::uint8_t>(1 << static_cast<int>(*weightClass));
            } else if (SameIgnoringCase(word, kFighters)) {
                weights.fighters = true;
            } else {
                return {{}, refusal + "\"" + word + "\" is no weight class; " + classes};
            }
        }
        // Fighters alone is refused as well, since there would be no class to hold fighters to.
        if (weights.classes == 0) return {{}, refusal + "name at least one weight class; " + classes};
        return {ValueOf(weights), {}};
    }
    std::string Example() const override { return "Heavy,Assault"; }

    std::string SeedText(const std::string& value) const override { return "weight " + value; }

    std::string_view JsonField() const override { return "weightClasses"; }
    bool JsonWhenUnset() const override { return false; }
    // Splits the canonical value back into words, so JSON gets a list such as ["Heavy", "Assault",
    // "Fighters"].
    RuleJson Json(const std::string& value) const override { return {std::nullopt, Words(value)}; }

    int CodeTag() const override { return 1; }
    // One byte holding the class bits plus the fighters bit. With Light through Assault at bits 0
    // to 3, Heavy,Assault with Fighters is 4 + 8 + 16 = 28.
    std::vector<std::uint8_t> Encode(const std::string& value) const override {
        const Weights weights = WeightsOf(value);
        return {static_cast<std::uint8_t>(weights.classes | (weights.fighters ? kFightersBit : 0))};
    }
    std::optional<std::string> Decode(std::span<const std::uint8_t> bytes) const override {
        const std::uint8_t classMask = kFightersBit - 1;
        // Refuses anything but a single byte, a byte with no class bit (as Parse refuses no
        // class), and any byte with a bit above the fighters bit.
        if (bytes.size() != 1 || (bytes[0] & classMask) == 0 || bytes[0] > (classMask | kFightersBit))
            return std::nullopt;
        return ValueOf({static_cast<std::uint8_t>(bytes[0] & classMask), (bytes[0] & kFightersBit) != 0});
    }

    // Fighters pass untested unless the value holds them to the classes; 'Mechs and vehicles are
    // always checked against the classes.
    std::function<bool(const UnitTraits&)> Filter(const std::string& value) const override {
        return [weights = WeightsOf(value)](const UnitTraits& unit) {
            if (unit.kind == UnitKind::Aero && !weights.fighters) return true;
            // A unit of no known class cannot be said to be of one allowed.
            return unit.weightClass.has_value() && weights.Has(*unit.weightClass);
        };
    }
    bool AdmitsLance(const std::string& value, UnitKind kind, WeightClass lanceClass) const override {
        const Weights weights = WeightsOf(value);
        // A vehicle lance is never refused here, so its drawn weight stands while Filter still
        // holds its units to the classes; a fighter lance is held to the classes only when
        // Fighters is set.
        if (kind == UnitKind::Vehicle || (kind == UnitKind::Aero && !weights.fighters)) return true;
        return weights.Has(lanceClass);
    }
    // Names only the classes, never Fighters, joined by commas with a final "or":
    // Light,Medium,Heavy gives " of class Light, Medium or Heavy".
    std::string EmptyNote(const std::string& value) const override {
        const Weights weights = WeightsOf(value);
        std::vector<std::string_view> names;
        for (std::size_t c = 0; c < kWeightClassNames.size(); ++c) {
            if (weights.Has(static_cast<WeightClass>(c))) names.push_back(kWeightClassNames[c]);
        }
        std::string note = " of class ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) note += i + 1 == names.size() ? " or " : ", ";
            note += names[i];
        }
        return note;
    }
};

}  // namespace

// Made on the first call and then shared, so AllRules holds the same object each time.
const Rule& WeightRule() {
    static const Weight rule;
    return rule;
}

}  // namespace ostravane
