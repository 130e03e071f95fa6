/*
 * Checks the XML unit list export and its file handling. Parse reads the output with
 * QXmlStreamReader into a ParsedList, keeping the root, each entity's attributes with its pilot
 * and Force attributes, and the comments sorted by where they sit. MixedRoster builds a roster by
 * hand, and DrawnFrom points its units at the fixture database's rows, so a test controls exactly
 * which units, damage and infantry the writer sees; other tests generate rosters from the fixture
 * or shipped tables. The checks cover skill mapping, entity order and force text, comments,
 * characters XML cannot carry, file names, file writing, a missing fact table, infantry expansion
 * and a golden file.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "TempDir.h"
#include "export/UnitList.h"
#include "generate/Generator.h"

namespace ostravane {
namespace {

using testing::FixtureTables;
using testing::TempDir;

// What a reader of the unit list sees: the root, the entities with their pilot and force, and the comments.
struct ParsedEntity {
    // Attributes of the entity element itself, such as chassis, model and type.
    std::map<std::string, std::string> attributes;
    // Attributes of the entity's pilot child.
    std::map<std::string, std::string> pilot;
    // The force attribute of the entity's Force child; empty when there is none.
    std::string force;
    // Comments inside the entity element.
    std::vector<std::string> comments;
};

struct ParsedList {
    std::string root;
    std::string version;
    // Set when the reader reports a DTD, so a test can require that there is none.
    bool hasDoctype = false;
    std::vector<ParsedEntity> entities;
    std::vector<std::string> comments;  // directly under the root
    // The reader's error text; empty when the document parsed to its end.
    std::string error;
};

std::map<std::string, std::string> Attributes(const QXmlStreamReader& reader) {
    std::map<std::string, std::string> attributes;
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        attributes[a.name().toString().toStdString()] = a.value().toString().toStdString();
    }
    return attributes;
}

ParsedList Parse(const std::string& xml) {
    ParsedList list;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // The count of open elements: 1 inside the root, 2 inside an entity, 3 inside one of its
    // children.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD()) list.hasDoctype = true;
        if (reader.isStartElement()) {
            ++depth;
            const std::string name = reader.name().toString().toStdString();
            if (depth == 1) {
                list.root = name;
                list.version = Attributes(reader)["version"];
            } else if (depth == 2 && name == "entity") {
                // pilot and Force elements at depth 3 attach to the most recent entity, so an
                // entity must have started before them.
                list.entities.push_back({Attributes(reader), {}, {}, {}});
            } else if (depth == 3 && name == "pilot") {
                list.entities.back().pilot = Attributes(reader);
            } else if (depth == 3 && name == "Force") {
                list.entities.back().force = Attributes(reader)["force"];
            }
        } else if (reader.isEndElement()) {
            --depth;
        } else if (reader.isComment()) {
            // A comment at depth 2 belongs to the open entity; a comment at any other depth,
            // including one before the root, goes to the list's own comments.
            const std::string text = reader.text().toString().toStdString();
            (depth == 2 ? list.entities.back().comments : list.comments).push_back(text);
        }
    }
    // atEnd also turns true when reading fails, so the error is collected after the loop.
    if (reader.hasError()) list.error = reader.errorString().toStdString();
    return list;
}

// Only the name, designation, experience and damage are set; the row, weight class and other
// fields keep their defaults until DrawnFrom or the test fills them.
RosterUnit Unit(std::string name, std::string designation, std::string experience, std::string damage = {}) {
    RosterUnit unit;
    unit.name = std::move(name);
    unit.designation = std::move(designation);
    unit.experience = std::move(experience);
    unit.damage = std::move(damage);
    return unit;
}

// The row of the record named `name` in the kind's table.
template <typename Record>
std::uint32_t RowOf(const std::vector<Record>& table, const std::string& name) {
    // The first record with the name wins.
    for (std::uint32_t row = 0; row < table.size(); ++row) {
        if (table[row].name == name) return row;
    }
    // A missing name fails the test without stopping it, and row 0 is used.
    ADD_FAILURE() << name << " is not in the fixture tables";
    return 0;
}

// Points every unit of the roster at its record in `database`, as the generator does.
void DrawnFrom(Roster& roster, SharedDatabase database) {
    // Only mech, vehicle and aero units are looked up; units of any other kind keep their row.
    for (RosterLance& lance : roster.lances) {
        for (RosterUnit& unit : lance.units) {
            if (lance.kind == UnitKind::Mech) unit.row = RowOf(database->tables.MechTable, unit.name);
            if (lance.kind == UnitKind::Vehicle) unit.row = RowOf(database->tables.VehicleTable, unit.name);
            if (lance.kind == UnitKind::Aero) unit.row = RowOf(database->tables.AeroTable, unit.name);
        }
    }
    // The database is attached after the rows are set, so the roster and its rows come from one
    // set of tables.
    roster.database = std::move(database);
}

// A roster of every kind of line: mapped and unmapped units, damage, infantry, and a unit name with the
// characters that XML and MegaMek's force text treat specially, drawn from the fixture's database.
Roster MixedRoster(SharedDatabase database = FixtureTables().Database()) {
    // The default argument is evaluated on each call, so each roster gets a fresh fixture database
    // unless one is passed in.
    Roster roster;
    roster.rules.seed = 42;
    roster.rules.formation = "Company";
    roster.rules.unitName = "Kell's \"Hounds\" & <Co> | 1st\\2nd -- x";
    roster.lances.push_back(
        {UnitKind::Mech,
         1,
         "'Mech Lance 1",
         "Heavy",
         {Unit("Timber Wolf (Mad Cat)", "Prime", "G"), Unit("Piranha", "Std", "R", "Armor 40%")},
         {}});
    roster.lances.push_back({UnitKind::Vehicle,
                             1,
                             "Vehicle Lance 1",
                             {},
                             {Unit("Rommel Heavy Tank", "", "V"), Unit("Hauler Cargo Truck", "", "E")},
                             {}});
    roster.lances.back().units[1].vehicleType = "Cargo";
    roster.lances.push_back({UnitKind::Aero,
                             1,
                             "Aerospace Lance 1",
                             "LIGHT",
                             {Unit("Seydlitz SYD-Z1", "", "R"), Unit("Seydlitz SYD-Z1", "", "R")},
                             {}});
    // A lance with no units and a missing message; it yields no entity, only a root comment.
    roster.lances.push_back(
        {UnitKind::Mech, 2, "'Mech Lance 2", "Assault", {}, "No Assault 'Mech available"});
    roster.infantry = {"1 Company Foot Infantry (Rifle)", "1 Company Jump Infantry (Laser)"};
    DrawnFrom(roster, std::move(database));
    return roster;
}

TEST(SkillsOf, GivesMegaMeksPairForEachLetter) {
    struct Case {
        const char* letter;
        int gunnery;
        int piloting;
    };
    // Each experience letter gives a gunnery and piloting pair one lower than the letter before
    // it: R gives 4 and 5.
    for (const Case& c : {Case{"G", 5, 6}, Case{"R", 4, 5}, Case{"V", 3, 4}, Case{"E", 2, 3}}) {
        const auto skills = SkillsOf(c.letter);
        ASSERT_TRUE(skills) << c.letter;
        EXPECT_EQ(skills->gunnery, c.gunnery) << c.letter;
        EXPECT_EQ(skills->piloting, c.piloting) << c.letter;
    }
    // Only the four capital letters are accepted: an empty string, lower case, an unknown letter
    // or two letters give nothing.
    for (const char* other : {"", "g", "X", "RR"}) EXPECT_FALSE(SkillsOf(other)) << other;
}

TEST(WriteUnitList, RoundTripGivesOneEntityPerUnitLineInOrder) {
    const UnitListExport exported = WriteUnitList(MixedRoster());
    const ParsedList list = Parse(exported.xml);
    ASSERT_EQ(list.error, "") << exported.xml;
    // rfind at position 0 is a prefix test: the declaration and a newline must open the text.
    EXPECT_EQ(exported.xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);
    EXPECT_FALSE(list.hasDoctype);
    EXPECT_EQ(list.root, "unit");
    EXPECT_EQ(list.version, "0.50.11");

    struct Expected {
        const char* chassis;
        const char* model;
        const char* type;
        const char* gunnery;
        const char* piloting;
        const char* size;
        const char* lance;
    };
    // Mapped units take their chassis and model from the fact rows, so the chassis can differ from
    // the roster name, and Std or an empty designation becomes (Standard). The unmapped Hauler
    // keeps its name, has an empty model and has no type attribute. Size is 1 for 'Mechs and aero
    // units and empty for vehicles.
    const Expected expected[] = {
        {"Mad Cat (Timber Wolf)", "Prime", "Biped", "5", "6", "1", "'Mech Lance 1|2||"},
        {"Piranha", "(Standard)", "Biped", "4", "5", "1", "'Mech Lance 1|2||"},
        {"Rommel Tank", "(Standard)", "Tracked", "3", "4", "", "Vehicle Lance 1|3||"},
        {"Hauler Cargo Truck", "", nullptr, "2", "3", "", "Vehicle Lance 1|3||"},
        {"Seydlitz", "SYD-Z1", "Aerodyne", "4", "5", "1", "Aerospace Lance 1|4||"},
        {"Seydlitz", "SYD-Z1", "Aerodyne", "4", "5", "1", "Aerospace Lance 1|4||"},
    };
    // Six entities: the empty lance adds none and the repeated aero unit adds two.
    ASSERT_EQ(list.entities.size(), std::size(expected));
    // The force text is the unit name, with its pipe and backslash written as slashes, then |1||,
    // then the lance heading with its own id and ||; lances take ids from 2 upward in roster
    // order.
    const std::string top = "Kell's \"Hounds\" & <Co> / 1st/2nd -- x|1||";
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ParsedEntity& e = list.entities[i];
        const Expected& x = expected[i];
        EXPECT_EQ(e.attributes.at("chassis"), x.chassis) << i;
        EXPECT_EQ(e.attributes.at("model"), x.model) << i;
        // A missing type attribute is compared as an empty string.
        EXPECT_EQ(e.attributes.count("type") ? e.attributes.at("type") : "", x.type ? x.type : "") << i;
        EXPECT_EQ(e.pilot.at("gunnery"), x.gunnery) << i;
        EXPECT_EQ(e.pilot.at("piloting"), x.piloting) << i;
        EXPECT_EQ(e.pilot.at("size"), x.size) << i;
        EXPECT_EQ(e.force, top + x.lance) << i;
    }
}

TEST(WriteUnitList, CarriesDamageInfantryAndUnknownUnitsAsComments) {
    const UnitListExport exported = WriteUnitList(MixedRoster());
    const ParsedList list = Parse(exported.xml);
    ASSERT_EQ(list.error, "");

    // Only the damaged second entity has a comment, and it quotes the damage.
    ASSERT_EQ(list.entities[1].comments.size(), 1u);
    EXPECT_NE(list.entities[1].comments[0].find("Armor 40%"), std::string::npos);
    EXPECT_TRUE(list.entities[0].comments.empty());
    // The unmapped fourth entity gets a comment naming it, and the export gives exactly one
    // warning, with that name in quotes.
    ASSERT_EQ(list.entities[3].comments.size(), 1u);
    EXPECT_NE(list.entities[3].comments[0].find("Hauler Cargo Truck"), std::string::npos);
    EXPECT_NE(list.entities[3].comments[0].find("MegaMek may not know"), std::string::npos);
    ASSERT_EQ(exported.warnings.size(), 1u);
    EXPECT_NE(exported.warnings[0].find("\"Hauler Cargo Truck\""), std::string::npos);

    // The header, the empty lance and the infantry; a "--" in the unit name must not end a comment early.
    ASSERT_EQ(list.comments.size(), 3u);
    // In order: the header with the seed, the empty lance's message, then both infantry lines in
    // one comment.
    EXPECT_NE(list.comments[0].find("seed 42"), std::string::npos);
    EXPECT_NE(list.comments[1].find("No Assault 'Mech available"), std::string::npos);
    EXPECT_NE(list.comments[2].find("1 Company Foot Infantry (Rifle)"), std::string::npos);
    EXPECT_NE(list.comments[2].find("1 Company Jump Infantry (Laser)"), std::string::npos);
}

TEST(WriteUnitList, OneByteTextAndControlCharactersStayWellFormed) {
    Roster roster;
    // Holds a byte that is not valid UTF-8 on its own and a control byte that XML 1.0 cannot
    // carry.
    roster.rules.unitName = "Legi\xf3n \x01";
    roster.lances.push_back(
        {UnitKind::Mech, 1, "'Mech Lance 1", "Light", {Unit("Ni\xf1o\x02", "N-1", "R", "a--b-")}, {}});
    const UnitListExport exported = WriteUnitList(roster);
    const ParsedList list = Parse(exported.xml);
    ASSERT_EQ(list.error, "") << exported.xml;
    ASSERT_EQ(list.entities.size(), 1u);
    // Control characters become ?, in the chassis and in the force text alike.
    EXPECT_EQ(list.entities[0].attributes.at("chassis"), "Ni\u00f1o?");
    EXPECT_EQ(list.entities[0].force, "Legi\u00f3n ?|1||'Mech Lance 1|2||");

    // U+FFFE and U+FFFF are UTF-8 but no XML character, in names, damage, infantry and comments alike.
    const std::string nonCharacters = "\xEF\xBF\xBE\xEF\xBF\xBF";
    roster.rules.unitName = "Wolves" + nonCharacters + "-";
    // Non-characters now sit in the name, designation and damage, and in an empty lance's heading
    // and message.
    roster.lances[0].units[0] = Unit("Ni" + nonCharacters, "N" + nonCharacters, "R", "d" + nonCharacters);
    roster.lances.push_back({UnitKind::Aero, 1, "Aero" + nonCharacters, "Light", {}, "none" + nonCharacters});
    // One line ends in - and the next starts with one; the comment that holds them must still
    // parse.
    roster.infantry = {"Rifle" + nonCharacters + "-", "-Jump"};
    const std::string xml = WriteUnitList(roster).xml;
    // No byte sequence of either non-character may remain anywhere in the text.
    EXPECT_EQ(xml.find("\xEF\xBF\xBE"), std::string::npos);
    EXPECT_EQ(xml.find("\xEF\xBF\xBF"), std::string::npos);
    const ParsedList cleaned = Parse(xml);
    ASSERT_EQ(cleaned.error, "") << xml;
    EXPECT_EQ(cleaned.entities[0].attributes.at("chassis"), "Ni??");
    EXPECT_EQ(cleaned.entities[0].force,
              "Wolves?"
              "?-|1||'Mech Lance 1|2||");
}

TEST(UnitListFileName, MakesTheUnitNameOneSafeFileName) {
    struct Case {
        std::string unitName;
        std::string file;
    };
    // Each case gains -9 from the seed. Slashes, backslashes, colons, quotes, wildcards, angle
    // brackets, pipes and tabs become _, leading dots and trailing dots and spaces are dropped,
    // and a name with nothing left becomes roster. The stem is cut to 100 bytes: 99 x's plus a
    // two-byte character make 101 bytes, and the result keeps only the 99 x's, with no half
    // character.
    const std::vector<Case> cases = {
        {"Davion Heavy Guards", "Davion Heavy Guards-9.mul"},
        {"../../etc/passwd", "_.._etc_passwd-9.mul"},
        {"..hidden", "hidden-9.mul"},
        {"a\\b:c*d?e\"f<g>h|i\tj", "a_b_c_d_e_f_g_h_i_j-9.mul"},
        {"...", "roster-9.mul"},
        {"", "roster-9.mul"},
        {"Tail. ", "Tail-9.mul"},
        {std::string(120, 'x'), std::string(100, 'x') + "-9.mul"},
        {std::string(99, 'x') + "\u00e9", std::string(99, 'x') + "-9.mul"},
    };
    for (const Case& c : cases) {
        Roster roster;
        roster.rules.unitName = c.unitName;
        roster.rules.seed = 9;
        EXPECT_EQ(UnitListFileName(roster), c.file) << c.unitName;
    }
}

// A re-rolled roster is another roster: its list gets a name of its own and says how to make it again.
TEST(UnitListFileName, NamesAReRolledRosterByItsReRolls) {
    Roster roster = MixedRoster();
    roster.rules.unitName = "Wolves";
    // The seed is checked first because the expected names below depend on it.
    ASSERT_EQ(roster.rules.seed, 42u);
    EXPECT_EQ(UnitListFileName(roster), "Wolves-42.mul");
    // A lance re-roll adds -r, the lance and =seed; a unit re-roll adds lance.unit instead, so
    // lance 2, unit 3 with 78 gives -r2.3=78.
    roster.rerolls = {{1, std::nullopt, 7}};
    EXPECT_EQ(UnitListFileName(roster), "Wolves-42-r1=7.mul");
    roster.rerolls.push_back({2, 3, 78});
    EXPECT_EQ(UnitListFileName(roster), "Wolves-42-r1=7-r2.3=78.mul");
    const std::string xml = WriteUnitList(roster).xml;
    // The XML header lists the same re-rolls in words, in order, after the seed.
    EXPECT_NE(xml.find("seed 42, lance 1 re-rolled with 7, unit 2.3 with 78 -->"), std::string::npos) << xml;

    // Many re-rolls: a name of sensible length, still one for each list of re-rolls.
    roster.rerolls.assign(40, RosterReroll{12, 4, 9007199254740991ull});
    const std::string many = UnitListFileName(roster);
    EXPECT_LT(many.size(), 80u) << many;
    EXPECT_TRUE(many.starts_with("Wolves-42-40-rerolls-")) << many;
    roster.rerolls.back().seed = 1;
    // Changing only the last seed must change the name.
    EXPECT_NE(UnitListFileName(roster), many);
}

TEST(WriteUnitListFile, ReplacesAFileWholeOrNamesTheProblem) {
    TempDir folder;
    const std::filesystem::path file = folder.Write("force.mul", "old");
    // Success is nullopt, and the old content is replaced whole.
    EXPECT_EQ(WriteUnitListFile(file, "<unit/>\n"), std::nullopt);
    EXPECT_EQ(TempDir::Read(file), "<unit/>\n");
    // Exactly one entry remains in the folder, so no side file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    const std::filesystem::path missing = folder.path() / "no-such-folder" / "force.mul";
    // A folder that does not exist is not created; the error starts with the path, a colon and a
    // space.
    const std::optional<std::string> error = WriteUnitListFile(missing, "<unit/>\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind(missing.string() + ": ", 0), 0u) << *error;
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

TEST(ExportUnitList, NamesUnitsByTheRostersOwnFactsAndTellsTheTablesProblemsFirst) {
    // With the fixture facts, only the unmapped Hauler gives a warning, and mapped names are
    // rewritten.
    const UnitListExport exported = ExportUnitList(MixedRoster());
    EXPECT_EQ(exported.warnings.size(), 1u);
    EXPECT_EQ(Parse(exported.xml).entities[0].attributes.at("chassis"), "Mad Cat (Timber Wolf)");

    // A database whose fact table could not be read.
    const SharedDatabase noFacts = std::make_shared<const UnitDatabase>(
        FixtureTables().tables, std::vector<UnitFact>{}, std::vector<UnitFact>{}, std::vector<Problem>{},
        std::vector<Problem>{{"data/facts.csv", 0, "cannot be opened: No such file or directory"}});
    const UnitListExport unmapped = ExportUnitList(MixedRoster(noFacts));
    ASSERT_EQ(unmapped.warnings.size(), 6u);  // the missing table, then the five distinct units
    EXPECT_NE(unmapped.warnings[0].find("facts.csv"), std::string::npos);
    EXPECT_NE(unmapped.warnings[0].find("cannot be opened"), std::string::npos);
    // Without facts, each unit keeps its roster name as chassis and its designation as model; an
    // empty designation stays empty rather than becoming (Standard).
    const ParsedList list = Parse(unmapped.xml);
    ASSERT_EQ(list.entities.size(), 6u);
    EXPECT_EQ(list.entities[0].attributes.at("chassis"), "Timber Wolf (Mad Cat)");
    EXPECT_EQ(list.entities[0].attributes.at("model"), "Prime");
    EXPECT_EQ(list.entities[4].attributes.at("chassis"), "Seydlitz SYD-Z1");
    EXPECT_EQ(list.entities[4].attributes.at("model"), "");
}

// The shipped tables' infantry: an Elemental Star is five Points of MegaMek's Elemental battle armour, an
// Inner Sphere company three platoons; each is an entity with a crew as the 'Mechs have, in a force of its
// own line. A line MegaMek has no unit for stays a comment.
TEST(WriteUnitList, InfantryAndElementalsAreTheMegaMekUnitsThatMakeThemUp) {
    // Shipped data from the working folder; the test needs a non-empty infantry list.
    const SharedDatabase shipped = LoadUnitDatabase(DataFolders::Only("."));
    ASSERT_FALSE(shipped->infantry.empty());
    struct Case {
        Selections selections;
        const char* chassis;
        int perLine;
    };
    const Case cases[] = {
        {{"Battilion", "The Clan Wolf", "Wolves", "None", "Clan Front Line"}, "Elemental Battle Armor", 5},
        {{"Battilion", "The Draconis Combine", "Ryuken", "None", "Any InnerSphere"}, " Platoon", 3},
    };
    for (const Case& c : cases) {
        // The first seed whose roster has infantry that MegaMek knows.
        Roster roster;
        std::size_t known = 0;
        // Tries seeds 1 to 199, stopping at the first roster with a line not marked (SMG); the
        // test treats (SMG) lines as lines with no units.
        for (std::uint64_t seed = 1; seed < 200 && known == 0; ++seed) {
            roster = GenerateRoster(shipped, c.selections, seed);
            known = 0;
            for (const std::string& line : roster.infantry) known += line.find("(SMG)") == std::string::npos;
        }
        // If none of those seeds gives such a line, the case fails here.
        ASSERT_GT(known, 0u) << c.selections.faction;
        std::size_t unitLines = 0;
        for (const RosterLance& lance : roster.lances) unitLines += lance.units.size();
        const ParsedList list = Parse(WriteUnitList(roster).xml);
        ASSERT_EQ(list.error, "");
        // Unit entities come first, then perLine entities for each known line; (SMG) lines add
        // none.
        ASSERT_EQ(list.entities.size(), unitLines + known * static_cast<std::size_t>(c.perLine))
            << c.selections.faction;
        std::size_t next = unitLines;
        for (const std::string& line : roster.infantry) {
            // A line with no units is expected in the last root comment instead.
            if (line.find("(SMG)") != std::string::npos) {
                EXPECT_NE(list.comments.back().find(line), std::string::npos) << line;
                continue;
            }
            for (int i = 0; i < c.perLine; ++i, ++next) {
                const ParsedEntity& entity = list.entities[next];
                EXPECT_NE(entity.attributes.at("chassis").find(c.chassis), std::string::npos) << line;
                EXPECT_FALSE(entity.attributes.at("model").empty()) << line;
                EXPECT_EQ(entity.pilot.at("gunnery"), "4") << line;
                EXPECT_EQ(entity.pilot.at("piloting"), "5") << line;
                EXPECT_EQ(entity.pilot.at("size"), "1") << line;
                // Each known line gets a force id after the lances' ids. With 4 lances and perLine
                // 3, the first three entities after the units get id 6 and the next three get id
                // 7; (SMG) lines take no id, because only known lines advance next.
                EXPECT_TRUE(entity.force.ends_with(
                    "|1||" + line + "|" +
                    std::to_string(roster.lances.size() + 2 + (next - unitLines) / c.perLine) + "||"))
                    << entity.force;
            }
        }
    }
}

// One seeded roster from the fixture tables, byte for byte. Set OSTRAVANE_UPDATE_GOLDEN=1 to rewrite the file
// after a deliberate change, and read the difference before committing it.
TEST(WriteUnitList, MatchesTheGoldenFile) {
    const Selections selections{"Company", "Federated Commonwealth: Davion", "Davion Heavy Guards", "Heavy",
                                "InnerSphere 3025"};
    // A fixed seed on the fixture tables, so every run must give the same bytes.
    const Roster roster = GenerateRoster(FixtureTables().Database(), selections, 6);
    const std::string xml = WriteUnitList(roster).xml;
    // OSTRAVANE_SOURCE_DIR must be defined when this file is compiled.
    const std::filesystem::path golden =
        std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "tests/export/golden/company-seed-6.mul";
    // With the variable set, the golden file is rewritten from this run before the comparison,
    // which then passes; binary mode writes the bytes without newline translation.
    if (std::getenv("OSTRAVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(golden, std::ios::binary) << xml;
    }
    // The output must match the golden file byte for byte and also parse without error.
    EXPECT_EQ(xml, TempDir::Read(golden));
    EXPECT_EQ(Parse(xml).error, "");
}

}  // namespace
}  // namespace ostravane
