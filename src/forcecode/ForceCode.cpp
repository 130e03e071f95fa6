/*
 * Turns a force recipe into a version 1 force code and back. The recipe holds the list choices,
 * the rules of generation, the seed, the unit name, the re-rolls, the collection fingerprint and
 * the data fingerprint. Payload packs it into bytes with Writer, and EncodeForceCode appends a
 * CRC-32 and writes the result as Crockford base 32 after kForceCodePrefix. DecodeForceCode checks
 * the prefix and version, decodes the text, checks the CRC and hands the rest to ReadPayload,
 * which reads the fields with Reader in the order Payload wrote them. Payload throws
 * std::invalid_argument on a recipe it cannot represent, and ForceCodeOf turns that into an empty
 * code.
 */
#include "forcecode/ForceCode.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <span>
#include <stdexcept>

#include "base/Text.h"
#include "base/Utf8.h"
#include "base/Varint.h"
#include "database/UnitDatabase.h"
#include "dice/Dice.h"
#include "forcecode/Crockford.h"
#include "reroll/RerollText.h"
#include "rules/Rules.h"
#include "vocabulary/Lists.h"
#include "vocabulary/Rules.h"

namespace ostravane {

namespace {

// The layout, version 1: the four list choices as one mixed-radix number, a number of flags, the year (from
// kFirstYear) when flagged, the other rules of generation when flagged (their count, then each as its tag,
// the length of its value and the value's bytes, in the order of their tags), the seed, the unit name
// (length, then its UTF-8), the re-rolls (count, then lance, unit or 0, seed), the owned collection's three
// bytes when flagged, the data fingerprint (four bytes), and the CRC-32 of all of it (four bytes). Numbers
// are LEB128 varints; fixed-size fields are big-endian. A code without tagged rules is the same, byte for
// byte, as the codes made before rules had tags.
constexpr std::uint8_t kYearFlag = 1;
// Flag bits, OR-ed into one number after the choices; each says whether its field is present, so a
// recipe without that field writes nothing for it.
constexpr std::uint8_t kOwnedFlag = 2;
constexpr std::uint8_t kRulesFlag = 4;
constexpr std::size_t kOwnedBytes = 3;
constexpr std::size_t kCheckBytes = 4;
// A choice, flags, seed, name length, one name byte and the data fingerprint: the least a payload holds.
constexpr std::size_t kLeastPayload = 5 + 4;

// The index of `text` in one of the fixed lists, which is the digit it adds to the mixed-radix
// choices; a value not in the list throws, and ForceCodeOf turns that into no code.
template <typename List>
std::uint64_t PositionIn(const List& list, std::string_view text, const char* what) {
    const auto it = std::find(list.begin(), list.end(), text);
    if (it == list.end())
        throw std::invalid_argument(std::string("no ") + what + " of the list: " + std::string(text));
    return static_cast<std::uint64_t>(std::distance(list.begin(), it));
}

class Writer {
  public:
    // LEB128: seven bits a byte, lowest first, with the high bit set on all but the last byte. 300
    // is written as 0xAC 0x02.
    void Number(std::uint64_t value) {
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    void Fixed(std::uint32_t value, std::size_t size) {
        // Big-endian: with size 3, the value 0x0A1B2C is written as 0x0A, 0x1B, 0x2C; bytes of
        // value above size are dropped.
        for (std::size_t i = size; i-- > 0;) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes;
};

// Reads the payload; every read fails once the bytes run out or a value is out of its range, and the reader
// stays failed.
class Reader {
  public:
    Reader(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

    // Reads 0xAC 0x02 as 44 + (2 << 7) = 300. It fails when the bytes run out, after ten bytes
    // that all continue, on a value above largest, and on a final zero byte after the first, as in
    // 0x80 0x00 for 0.
    bool Number(std::uint64_t& value, std::uint64_t largest) {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == end_) return false;
            const std::uint8_t byte = *at_++;
            // No bits beyond 64, and no needless zero bytes at the end: one number has one form.
            if (shift == 63 && byte > 1) return false;
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return (byte != 0 || shift == 0) && value <= largest;
        }
        return false;
    }
    bool Fixed(std::uint32_t& value, std::size_t size) {
        // Like Text and Bytes, it checks the room left first and so never reads past the end.
        if (static_cast<std::size_t>(end_ - at_) < size) return false;
        value = 0;
        for (std::size_t i = 0; i < size; ++i) value = (value << 8) | *at_++;
        return true;
    }
    bool Text(std::string& text, std::uint64_t size) {
        if (static_cast<std::uint64_t>(end_ - at_) < size) return false;
        text.assign(reinterpret_cast<const char*>(at_), static_cast<std::size_t>(size));
        at_ += size;
        return true;
    }
    bool Bytes(std::vector<std::uint8_t>& bytes, std::uint64_t size) {
        if (static_cast<std::uint64_t>(end_ - at_) < size) return false;
        bytes.assign(at_, at_ + size);
        at_ += size;
        return true;
    }
    // The bytes not read yet; ReadRules hands them to ReadVarint to find the extent of the year.
    std::span<const std::uint8_t> Rest() const { return {at_, end_}; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }

  private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// Exactly six lowercase hex digits, the three owned bytes as OwnedText writes them, so the text
// read back equals the text written.
bool IsOwnedFingerprint(std::string_view owned) {
    return owned.size() == 2 * kOwnedBytes && std::all_of(owned.begin(), owned.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string OwnedText(std::uint32_t value) {
    static constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    // Six hex digits with leading zeros kept: 0x0A1B2C gives "0a1b2c".
    for (std::size_t i = 2 * kOwnedBytes; i-- > 0;) text += kHex[(value >> (4 * i)) & 15];
    return text;
}

std::vector<std::uint8_t> Payload(const ForceRecipe& recipe) {
    const Selections& s = recipe.selections;
    // choices = ((unit type × factions + faction) × damage levels + damage) × tech levels + tech
    // level; ReadPayload undoes this with remainders, tech level first.
    std::uint64_t choices = PositionIn(kUnitTypes, s.unitType, "formation");
    choices = choices * kFactionList.size() + PositionIn(kFactionList, s.faction, "faction");
    choices = choices * kDamageLevels.size() + PositionIn(kDamageLevels, s.damage, "damage level");
    choices = choices * kTechLevels.size() + PositionIn(kTechLevels, s.techLevel, "technology level");
    if (recipe.seed > kMaxSeed) throw std::invalid_argument("seed out of range");
    if (!recipe.owned.empty() && !IsOwnedFingerprint(recipe.owned)) {
        throw std::invalid_argument("no collection fingerprint: " + recipe.owned);
    }
    // The year in its own place, the other rules tagged, in the order of their tags.
    const Rule* yearRule = FindRuleByTag(kYearSlot);
    // The year is found by its slot tag, not by name, and is written untagged right after the
    // flags.
    const std::string* year = yearRule ? s.ruleSet.Find(yearRule->Name()) : nullptr;
    std::map<int, std::vector<std::uint8_t>> tagged;
    for (const auto& [name, value] : s.ruleSet) {
        const Rule* rule = FindRule(name);
        if (rule == nullptr) throw std::invalid_argument("no rule of generation: " + name);
        std::vector<std::uint8_t> bytes = rule->Encode(value);
        // Only a rule's own values are written: a value it would read back otherwise is refused here.
        if (rule->Decode(bytes) != value)
            throw std::invalid_argument("no value of the rule " + name + ": " + value);
        // The map orders the other rules by tag, so the code is the same whatever order the rule
        // set iterates in; the year's bytes are left out here and written in their own place.
        if (rule != yearRule) tagged[rule->CodeTag()] = std::move(bytes);
    }
    Writer out;
    out.Number(choices);
    // The flags range from 0 to 7; a recipe with none of the three fields writes 0.
    out.Number((year ? kYearFlag : 0) | (recipe.owned.empty() ? 0 : kOwnedFlag) |
               (tagged.empty() ? 0 : kRulesFlag));
    if (year) {
        const std::vector<std::uint8_t> bytes = yearRule->Encode(*year);
        // No length precedes the year's bytes; ReadRules finds where they end by itself.
        out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
    }
    if (!tagged.empty()) {
        // Each tagged rule is written as tag, byte length, then bytes; the reader needs the length
        // to reach the next rule.
        out.Number(tagged.size());
        for (const auto& [tag, bytes] : tagged) {
            out.Number(static_cast<std::uint64_t>(tag));
            out.Number(bytes.size());
            out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
        }
    }
    out.Number(recipe.seed);
    out.Number(s.unitName.size());
    out.bytes.insert(out.bytes.end(), s.unitName.begin(), s.unitName.end());
    out.Number(recipe.rerolls.size());
    for (const RosterReroll& reroll : recipe.rerolls) {
        // Lance and unit numbers count from 1, because 0 on the wire stands for a re-roll without
        // a unit.
        if (reroll.lance < 1 || reroll.lance > kMaxRerollNumber || reroll.seed > kMaxSeed ||
            (reroll.unit && (*reroll.unit < 1 || *reroll.unit > kMaxRerollNumber))) {
            throw std::invalid_argument("re-roll out of range: " + RerollText(reroll));
        }
        out.Number(static_cast<std::uint64_t>(reroll.lance));
        out.Number(reroll.unit ? static_cast<std::uint64_t>(*reroll.unit) : 0);
        out.Number(reroll.seed);
    }
    if (!recipe.owned.empty())
        out.Fixed(static_cast<std::uint32_t>(std::stoul(recipe.owned, nullptr, 16)), kOwnedBytes);
    out.Fixed(recipe.dataFingerprint, 4);
    return std::move(out.bytes);
}

// Reads the rules of a payload: the year in its place, then the tagged ones; an unknown tag is named.
std::optional<std::string> ReadRules(Reader& in, std::uint64_t flags, RuleSet& rules) {
    const std::string unknown = "the code holds a value this version of the program does not know";
    if (flags & kYearFlag) {
        const Rule* yearRule = FindRuleByTag(kYearSlot);
        std::uint64_t offset = 0;
        // The year was written with no length of its own, so ReadVarint on the unread rest gives
        // how many bytes it spans; a zero length, or fewer bytes than that, is refused.
        const std::size_t length = ReadVarint(in.Rest(), offset);
        std::vector<std::uint8_t> bytes;
        if (yearRule == nullptr || length == 0 || !in.Bytes(bytes, length)) return unknown;
        std::optional<std::string> value = yearRule->Decode(bytes);
        if (!value) return unknown;
        rules.Set(yearRule->Name(), std::move(*value));
    }
    if ((flags & kRulesFlag) == 0) return std::nullopt;
    std::uint64_t count = 0;
    // Each tagged rule takes at least a tag byte and a size byte, so a count above half the bytes
    // left cannot be valid; zero is refused, since the flag would then be unset.
    if (!in.Number(count, in.Left() / 2) || count == 0) return unknown;
    // Tags must rise strictly from the year's slot, so a repeated tag, a tag out of order, or the
    // year's own slot is refused.
    std::uint64_t last = kYearSlot;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t tag = 0;
        std::uint64_t size = 0;
        std::vector<std::uint8_t> bytes;
        // Tags rise, so that one recipe has one code.
        if (!in.Number(tag, std::numeric_limits<int>::max()) || tag <= last) return unknown;
        const Rule* rule = FindRuleByTag(static_cast<int>(tag));
        if (rule == nullptr) {
            return "the code holds a rule of generation (tag " + std::to_string(tag) +
                   ") that this version of the program does not know";
        }
        // The size is bounded by the bytes left before anything is copied.
        if (!in.Number(size, in.Left()) || !in.Bytes(bytes, size)) return unknown;
        std::optional<std::string> value = rule->Decode(bytes);
        if (!value)
            return "the code holds a value of the rule \"" + std::string(rule->Name()) +
                   "\" that this version of the program does not know";
        rules.Set(rule->Name(), std::move(*value));
        last = tag;
    }
    return std::nullopt;
}

// The recipe of a payload whose check has passed, or why this version cannot read it.
DecodedForceCode ReadPayload(const std::uint8_t* bytes, std::size_t size) {
    const DecodedForceCode unknown{std::nullopt,
                                   "the code holds a value this version of the program does not know"};
    Reader in(bytes, size);
    ForceRecipe recipe;
    Selections& s = recipe.selections;
    const std::uint64_t combinations =
        kUnitTypes.size() * kFactionList.size() * kDamageLevels.size() * kTechLevels.size();
    std::uint64_t choices = 0;
    std::uint64_t flags = 0;
    // The choices may not exceed the last combination, and the flags may hold only the three known
    // bits, so a code whose flags hold any other bit is refused.
    if (!in.Number(choices, combinations - 1) || !in.Number(flags, kYearFlag | kOwnedFlag | kRulesFlag))
        return unknown;
    // Unpacks Payload's mixed-radix number, last digit first; the unit type is what is left after
    // the faction's remainder.
    s.techLevel = kTechLevels[choices % kTechLevels.size()];
    choices /= kTechLevels.size();
    s.damage = kDamageLevels[choices % kDamageLevels.size()];
    choices /= kDamageLevels.size();
    s.faction = kFactionList[choices % kFactionList.size()];
    s.unitType = kUnitTypes[choices / kFactionList.size()];
    if (std::optional<std::string> problem = ReadRules(in, flags, s.ruleSet)) return {std::nullopt, *problem};
    std::uint64_t nameSize = 0;
    if (!in.Number(recipe.seed, kMaxSeed) || !in.Number(nameSize, in.Left()) ||
        !in.Text(s.unitName, nameSize))
        return unknown;
    // The name must be non-empty UTF-8 without control characters before it goes into a recipe.
    if (s.unitName.empty() || !IsUtf8(s.unitName) || HoldsControlCharacter(s.unitName)) return unknown;
    std::uint64_t rerolls = 0;
    // Each re-roll takes at least three bytes (lance, unit, seed), which bounds the count by the
    // bytes left.
    if (!in.Number(rerolls, in.Left() / 3)) return unknown;
    for (std::uint64_t i = 0; i < rerolls; ++i) {
        std::uint64_t lance = 0;
        std::uint64_t unit = 0;
        RosterReroll reroll;
        if (!in.Number(lance, kMaxRerollNumber) || lance == 0 || !in.Number(unit, kMaxRerollNumber) ||
            !in.Number(reroll.seed, kMaxSeed))
            return unknown;
        reroll.lance = static_cast<int>(lance);
        if (unit > 0) reroll.unit = static_cast<int>(unit);
        recipe.rerolls.push_back(reroll);
    }
    std::uint32_t value = 0;
    if (flags & kOwnedFlag) {
        if (!in.Fixed(value, kOwnedBytes)) return unknown;
        recipe.owned = OwnedText(value);
    }
    // The fingerprint must end the payload exactly; any byte after it is refused, so trailing
    // bytes cannot make a second code for the same recipe.
    if (!in.Fixed(recipe.dataFingerprint, 4) || in.Left() != 0) return unknown;
    return {std::move(recipe), {}};
}

// Only `text` is upper-cased; `start` is compared as given, so it must already be upper case.
bool StartsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != start[i]) return false;
    }
    return true;
}

}  // namespace

ForceRecipe RecipeOf(const Roster& roster) {
    ForceRecipe recipe;
    const GenerationRules& rules = roster.rules;
    recipe.selections = {rules.formation, rules.factionChosen,   rules.unitName,
                         rules.damage,    rules.techLevelChosen, rules.ruleSet};
    recipe.seed = rules.seed;
    recipe.rerolls = roster.rerolls;
    recipe.owned = rules.owned;
    // A roster without a database gives fingerprint 0.
    recipe.dataFingerprint = roster.database ? roster.database->fingerprint : 0;
    return recipe;
}

std::string EncodeForceCode(const ForceRecipe& recipe) {
    std::vector<std::uint8_t> bytes = Payload(recipe);
    const std::uint32_t check = Crc32(bytes.data(), bytes.size());
    // The CRC goes after the payload, big-endian, the order in which DecodeForceCode reads it
    // back.
    for (std::size_t i = kCheckBytes; i-- > 0;) bytes.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
    return std::string(kForceCodePrefix) + EncodeCrockford(bytes);
}

std::string ForceCodeOf(const Roster& roster) {
    try {
        // Any recipe that Payload refuses gives an empty string, which ForceCodeLine passes on
        // without its label.
        return EncodeForceCode(RecipeOf(roster));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

std::string ForceCodeLine(const Roster& roster) {
    const std::string code = ForceCodeOf(roster);
    return code.empty() ? code : std::string(kForceCodeLabel) + code;
}

std::optional<std::string_view> CodeOfLine(std::string_view line) {
    line = TrimSpaces(line);
    // The label is matched case-sensitively at the start of the trimmed line; what follows it,
    // trimmed of spaces, is the code.
    if (!line.starts_with(kForceCodeLabel)) return std::nullopt;
    return TrimSpaces(line.substr(kForceCodeLabel.size()));
}

DecodedForceCode DecodeForceCode(std::string_view code) {
    code = TrimSpaces(code);
    if (code.empty()) return {std::nullopt, "the force code is empty"};
    // The prefix's first two characters, in either case, followed by digits up to the first
    // hyphen, are read as a version, so a code of another version gets a message naming it before
    // the exact prefix is required.
    const std::string_view letters = kForceCodePrefix.substr(0, 2);
    if (!StartsWithNoCase(code, letters)) {
        return {std::nullopt, "a force code begins with " + std::string(kForceCodePrefix)};
    }
    const std::size_t hyphen = code.find('-');
    const std::string_view version =
        code.substr(letters.size(), hyphen == std::string_view::npos ? 0 : hyphen - letters.size());
    if (hyphen == std::string_view::npos || version.empty() ||
        !std::all_of(version.begin(), version.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {std::nullopt, "a force code begins with " + std::string(kForceCodePrefix)};
    }
    // Only the exact prefix, with its letters in either case, is read as version 1; any other
    // version number is named in the refusal.
    if (StartsWithNoCase(code, kForceCodePrefix) == false) {
        return {std::nullopt, "this is a version " + std::string(version) +
                                  " force code; this program reads version 1 codes, which begin with " +
                                  std::string(kForceCodePrefix)};
    }
    // The rest after the prefix may still hold hyphens, which the decoder skips.
    const CrockfordBytes decoded = DecodeCrockford(code.substr(kForceCodePrefix.size()));
    if (!decoded.bytes) return {std::nullopt, decoded.problem};
    const std::vector<std::uint8_t>& bytes = *decoded.bytes;
    // Fewer bytes than the smallest payload plus its check cannot hold a recipe, so the CRC is not
    // even tried.
    if (bytes.size() < kLeastPayload + kCheckBytes) {
        return {std::nullopt, "the code is too short: part of it is missing"};
    }
    const std::size_t size = bytes.size() - kCheckBytes;
    std::uint32_t check = 0;
    for (std::size_t i = 0; i < kCheckBytes; ++i) check = (check << 8) | bytes[size + i];
    // The check covers every payload byte, so a mistyped, missing or extra character that changes
    // any byte fails here before any field is read.
    if (Crc32(bytes.data(), size) != check) {
        return {std::nullopt, "the code does not check: a character is mistyped, missing or extra"};
    }
    return ReadPayload(bytes.data(), size);
}

}  // namespace ostravane
