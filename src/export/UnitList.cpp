#include "export/UnitList.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

#include "base/Fnv1a.h"
#include "base/Numbers.h"
#include "base/Utf8.h"
#include "fileio/DurableWrite.h"
#include "forcecode/ForceCode.h"

namespace ostravane {

namespace {

// XML 1.0's Char production: every parser refuses a document holding anything else.
bool IsXmlCharacter(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Characters XML 1.0 forbids (control characters other than tab and line ends, U+FFFE, U+FFFF) are replaced
// by '?'.
std::string CleanText(std::string_view text) {
    // Database text edited elsewhere may be one-byte (Latin-1); a file that declares UTF-8 must not carry it.
    const std::string utf8 = AsUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t c = NextCharacter(utf8, at);
        if (IsXmlCharacter(c)) {
            out.append(utf8, start, at - start);
        } else {
            out += '?';
        }
    }
    return out;
}

std::string Attribute(std::string_view text) {
    std::string out;
    for (const char c : CleanText(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Text for a comment, which may not hold "--": a space goes between two hyphens. Line ends become spaces.
std::string CommentText(std::string_view text) {
    std::string out;
    for (const char c : CleanText(text)) {
        if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return out;
}

std::string Comment(std::string_view text) { return "<!-- " + CommentText(text) + " -->"; }

// A force name may not be empty and may not hold '|' or '\', which separate the pieces of the force text.
std::string ForceName(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '|', '/');
    std::replace(out.begin(), out.end(), '\\', '/');
    if (out.find_first_not_of(' ') == std::string::npos) out = "Force";
    return out;
}

// MegaMek's movement words for the entity's type attribute; MegaMek itself ignores the attribute on reading.
std::string MovementOf(std::string_view motive) {
    static constexpr std::array<std::string_view, 12> kWords = {"Biped",   "Quad",      "Tripod",    "LAM",
                                                                "Tracked", "Wheeled",   "Hover",     "VTOL",
                                                                "Naval",   "Hydrofoil", "Submarine", "WiGE"};
    if (motive == "Aerospace" || motive == "Aerodyne") return "Aerodyne";
    for (const std::string_view word : kWords) {
        if (word == motive) return std::string(word);
    }
    return {};
}

struct EntityName {
    std::string chassis;
    std::string model;
    std::string type;
    bool known = false;
};

// The fact row of the record a unit was drawn from, in the roster's own database.
const UnitFact* FactOfUnit(const Roster& roster, const RosterLance& lance, const RosterUnit& unit) {
    if (!roster.database) return nullptr;
    return roster.database->FactOf(lance.kind, unit.row);
}

EntityName NameOf(const Roster& roster, const RosterLance& lance, const RosterUnit& unit) {
    EntityName name;
    const UnitFact* fact = FactOfUnit(roster, lance, unit);
    if (fact != nullptr && !fact->chassis.empty()) {
        name.chassis = fact->chassis;
        name.model = fact->model;
        name.type = MovementOf(fact->motive);
        name.known = true;
    } else {
        name.chassis = unit.name;
        name.model = unit.designation;
    }
    if (name.type.empty()) {
        if (lance.kind == UnitKind::Aero) name.type = "Aerodyne";
        if (lance.kind == UnitKind::Vehicle) name.type = MovementOf(unit.vehicleType);
    }
    return name;
}

// How many of its MegaMek unit an infantry row stands for (3 platoons, 5 Points); 0 when the row says none.
int CountOf(const InfantryUnit& unit) {
    const std::optional<std::uint64_t> count = ParseWholeNumber(unit.units, 1, 100);
    return count ? static_cast<int>(*count) : 0;
}

std::string DisplayName(const RosterUnit& unit) {
    return unit.designation.empty() ? unit.name : unit.name + " " + unit.designation;
}

}  // namespace

std::optional<CrewSkills> SkillsOf(std::string_view experience) {
    if (experience == "G") return CrewSkills{5, 6};
    if (experience == "R") return CrewSkills{4, 5};
    if (experience == "V") return CrewSkills{3, 4};
    if (experience == "E") return CrewSkills{2, 3};
    return std::nullopt;
}

namespace {

std::string RerollPlace(const RosterReroll& reroll) {
    return std::to_string(reroll.lance) + (reroll.unit ? "." + std::to_string(*reroll.unit) : std::string());
}

// What the comment adds to the seed, so that the list tells how to make the same roster again:
// ", lance 2 re-rolled with 77, unit 2.3 with 78".
std::string RerollsText(const Roster& roster) {
    std::string text;
    for (size_t i = 0; i < roster.rerolls.size(); ++i) {
        const RosterReroll& reroll = roster.rerolls[i];
        text += std::string(", ") + (reroll.unit ? "unit " : "lance ") + RerollPlace(reroll) +
                (i == 0 ? " re-rolled with " : " with ") + std::to_string(reroll.seed);
    }
    return text;
}

// The force code after the seed and re-rolls, ", code OV1-…", when the roster has one.
std::string CodeText(const Roster& roster) {
    const std::string code = ForceCodeOf(roster);
    return code.empty() ? code : ", code " + code;
}

// The re-rolls in a file name, "-r2=77-r2.3=78"; a long list becomes its count and a digest, so that the
// name stays within what file systems take and differs for every other list of re-rolls.
std::string RerollsNamePart(const Roster& roster) {
    constexpr size_t kLongest = 100;
    std::string part;
    for (const RosterReroll& reroll : roster.rerolls)
        part += "-r" + RerollPlace(reroll) + "=" + std::to_string(reroll.seed);
    if (part.size() <= kLongest) return part;
    const std::uint64_t digest = Fnv1a().Add(part).Value();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    return "-" + std::to_string(roster.rerolls.size()) + "-rerolls-" + hex;
}

}  // namespace

UnitListExport WriteUnitList(const Roster& roster) {
    UnitListExport result;
    std::string& xml = result.xml;
    std::set<std::string> warned;

    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<unit version=\"" + std::string(kUnitListVersion) + "\">\n";
    xml += "    " +
           Comment(roster.rules.unitName + ": " + roster.rules.formation + ", " + roster.rules.faction +
                   ", " + roster.rules.techLevel + ", quality " + roster.quality + ", seed " +
                   std::to_string(roster.rules.seed) + RerollsText(roster) + CodeText(roster)) +
           "\n";

    const std::string top = Attribute(ForceName(roster.rules.unitName)) + "|1||";
    int forceId = 1;
    for (const RosterLance& lance : roster.lances) {
        ++forceId;
        const std::string force =
            top + Attribute(ForceName(lance.heading)) + "|" + std::to_string(forceId) + "||";
        if (!lance.missing.empty()) xml += "    " + Comment(lance.heading + ": " + lance.missing) + "\n";
        for (const RosterUnit& unit : lance.units) {
            const EntityName name = NameOf(roster, lance, unit);
            xml += "    <entity chassis=\"" + Attribute(name.chassis) + "\" model=\"" +
                   Attribute(name.model) + "\"";
            if (!name.type.empty()) xml += " type=\"" + name.type + "\"";
            xml += ">\n";
            if (!name.known) {
                xml += "        " +
                       Comment("No MegaMek name is known for " + DisplayName(unit) +
                               ": exported under its database name, which MegaMek may not know.") +
                       "\n";
                if (warned.insert(DisplayName(unit)).second) {
                    result.warnings.push_back(
                        "MegaMek may not know \"" + DisplayName(unit) +
                        "\": the fact table gives no MegaMek name for it, so it is exported "
                        "under its database name.");
                }
            }
            if (!unit.damage.empty()) {
                xml +=
                    "        " + Comment("Pre-battle damage (not applied in MegaMek): " + unit.damage) + "\n";
            }
            std::optional<CrewSkills> skills = SkillsOf(unit.experience);
            if (!skills) {
                skills = CrewSkills{};
                result.warnings.push_back(DisplayName(unit) +
                                          " has no experience letter MegaMek's skill levels know (\"" +
                                          unit.experience + "\"); it gets a Regular crew.");
            }
            xml += "        <pilot gunnery=\"" + std::to_string(skills->gunnery) + "\" piloting=\"" +
                   std::to_string(skills->piloting) + "\" size=\"" +
                   (lance.kind == UnitKind::Vehicle ? "" : "1") + "\"/>\n";
            xml += "        <Force force=\"" + force + "\"/>\n";
            xml += "    </entity>\n";
        }
    }

    // Infantry and Elemental lines: the MegaMek units that make each one up, as entities of a force of their
    // own, with a Regular crew (the lines carry no experience). Lines MegaMek has no unit for stay comments.
    std::vector<std::string> uncounted;
    for (const std::string& line : roster.infantry) {
        const std::vector<const InfantryUnit*> units = roster.database
                                                           ? FindInfantry(roster.database->infantry, line)
                                                           : std::vector<const InfantryUnit*>{};
        const bool known =
            !units.empty() && std::all_of(units.begin(), units.end(), [](const InfantryUnit* u) {
                return !u->chassis.empty() && CountOf(*u) > 0;
            });
        if (!known) {
            uncounted.push_back(line);
            continue;
        }
        ++forceId;
        const std::string force = top + Attribute(ForceName(line)) + "|" + std::to_string(forceId) + "||";
        const CrewSkills skills;
        for (const InfantryUnit* unit : units) {
            for (int i = 0; i < CountOf(*unit); ++i) {
                xml += "    <entity chassis=\"" + Attribute(unit->chassis) + "\" model=\"" +
                       Attribute(unit->model) + "\">\n";
                xml += "        <pilot gunnery=\"" + std::to_string(skills.gunnery) + "\" piloting=\"" +
                       std::to_string(skills.piloting) + "\" size=\"1\"/>\n";
                xml += "        <Force force=\"" + force + "\"/>\n";
                xml += "    </entity>\n";
            }
        }
    }
    if (!uncounted.empty()) {
        xml += "    <!-- Infantry with no MegaMek unit to stand for it, listed here only:\n";
        for (const std::string& line : uncounted) xml += "         " + CommentText(line) + "\n";
        xml += "    -->\n";
    }
    xml += "</unit>\n";
    return result;
}

std::string UnitListFileName(const Roster& roster) {
    constexpr size_t kLongest = 100;  // bytes of the unit name part
    std::string name;
    const std::string clean = CleanText(roster.rules.unitName);
    for (std::size_t at = 0; at < clean.size();) {
        const std::size_t start = at;
        const char32_t c = NextCharacter(clean, at);
        const bool forbidden = IsControlCharacter(c) ||
                               (c < 0x80 && std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) !=
                                                std::string_view::npos);
        if (forbidden) {
            name += '_';
        } else {
            name.append(clean, start, at - start);
        }
    }
    name.erase(0, name.find_first_not_of(". "));
    if (name.size() > kLongest) {
        size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole characters
        name.resize(cut);
    }
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
    if (name.empty()) name = "roster";
    return name + "-" + std::to_string(roster.rules.seed) + RerollsNamePart(roster) + ".mul";
}

std::optional<std::string> WriteUnitListFile(const std::filesystem::path& file, std::string_view xml) {
    if (const std::optional<SaveProblem> failure = WriteFileDurably(file, xml)) return Describe(*failure);
    return std::nullopt;
}

UnitListExport ExportUnitList(const Roster& roster) {
    UnitListExport result = WriteUnitList(roster);
    std::vector<std::string> problems;
    if (roster.database) {
        for (const Problem& problem : roster.database->factProblems) problems.push_back(Describe(problem));
    }
    result.warnings.insert(result.warnings.begin(), problems.begin(), problems.end());
    return result;
}

}  // namespace ostravane
