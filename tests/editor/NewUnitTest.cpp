/*
 * Tests how a unit typed into the Add dialog becomes a record line, and how that unit is checked
 * first. The suite builds the line, splits it back into fields and compares the count with the
 * unit's kind. It checks which field a refusal names and asks the weight-class question for
 * 'Mechs. It also tries every tech and weight-class option the dialog offers. Mech, Vehicle and
 * Fighter each give a valid unit, and With copies one and changes a single thing, so each case
 * differs from a valid unit only where it is meant to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FieldSplit.h"
#include "data/TextForm.h"
#include "editor/NewUnit.h"

namespace ostravane {
namespace {

// A valid 'Mech whose sixteen availability ratings run 1 to 6 then 0 and repeat, so a rating
// written in the wrong column or dropped changes the expected line.
NewUnit Mech() {
    NewUnit unit;
    unit.mode = UnitKind::Mech;
    unit.code = "AS7-D";
    unit.name = "Atlas";
    unit.combatValue = "1897";
    unit.tonnage = "100";
    unit.availability = {1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2};
    unit.newWeightClass = "ASSAULT";
    unit.newTech = "Clan Front Line";
    return unit;
}

// Fields a vehicle or fighter does not write hold text that would be refused or spotted if written.
NewUnit Vehicle() {
    NewUnit unit;
    unit.mode = UnitKind::Vehicle;
    unit.code = "NOT-WRITTEN";
    unit.name = "Hunchback, Mk II Carrier";
    unit.combatValue = "\"cv\"";
    unit.tonnage = "80";
    unit.type = "Tracked";
    unit.newWeightClass = "HEAVY";
    unit.newTech = "CLAN";
    return unit;
}

// A fighter writes only name, weight class and tech, so tonnage "thirty" passing validation shows
// that unwritten fields are not checked.
NewUnit Fighter() {
    NewUnit unit;
    unit.mode = UnitKind::Aero;
    unit.code = "NOT-WRITTEN";
    unit.name = "Sparrowhawk";
    unit.combatValue = "n/a";
    unit.tonnage = "thirty";
    unit.type = "Hover";
    unit.newWeightClass = "MEDIUM";
    unit.newTech = "Inner Sphere 3025";
    return unit;
}

// The unit is taken by value, so the change touches only this copy and a fixture used by several
// cases stays as built.
NewUnit With(NewUnit unit, const std::function<void(NewUnit&)>& change) {
    change(unit);
    return unit;
}

// Each mode writes its own fields in its own order, ending in CRLF; the mech line has 22 fields,
// the vehicle 4 and the fighter 3.
TEST(BuildNewRecordLine, WritesTheFieldsOfEachModeInFileOrder) {
    struct Case {
        const char* name;
        NewUnit unit;
        std::string line;
    };
    // Text fields are quoted, so the comma in "Hunchback, Mk II Carrier" stays inside one field;
    // only the mech's availability ratings are written bare.
    const std::vector<Case> cases = {
        {"mech: availability bare, the rest quoted", Mech(),
         "\"ASSAULT\",\"AS7-D\",\"Atlas\",\"1897\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"Clan Front "
         "Line\",\"100\"\r\n"},
        {"vehicle: name, tonnage, type, tech", Vehicle(),
         "\"Hunchback, Mk II Carrier\",\"80\",\"Tracked\",\"CLAN\"\r\n"},
        {"fighter: name, weight class, tech", Fighter(),
         "\"Sparrowhawk\",\"MEDIUM\",\"Inner Sphere 3025\"\r\n"},
        {"empty code and text as typed",
         With(Mech(),
              [](NewUnit& u) {
                  // An empty code is still written as "" and the leading space of " 55.5" is kept,
                  // so the builder neither drops nor trims a field.
                  u.code = "";
                  u.combatValue = " 55.5";
              }),
         "\"ASSAULT\",\"\",\"Atlas\",\" 55.5\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"Clan Front "
         "Line\",\"100\"\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildNewRecordLine(c.unit), c.line) << c.name;
        // Splitting the line again and counting against FieldsPerRecord proves the quoting keeps
        // embedded commas from making extra fields.
        EXPECT_EQ(SplitFields(c.line).size(), FieldsPerRecord(c.unit.mode)) << c.name;
    }
}

// Availability index k lands in file field 5+k counted from 1; for example, index 10 is field 15,
// after the four leading fields weight class, code, name and combat value.
TEST(BuildNewRecordLine, ScrollBarKWritesField5PlusK) {
    struct Case {
        std::size_t scrollBar;
        const char* label;
        std::size_t field;  // counted from 1, as in the file
    };
    for (const Case& c : {Case{10, "WC", 15}, Case{14, "SV", 19}, Case{2, "FWL", 7}}) {
        NewUnit unit = Mech();
        // With every rating 0 and one set to 6, the only "6" in the line shows exactly where that
        // index was written.
        unit.availability = {};
        unit.availability[c.scrollBar] = 6;
        const std::vector<TextField> fields = SplitFields(BuildNewRecordLine(unit));
        // 22 = 4 leading fields + 16 ratings + tech + tonnage.
        ASSERT_EQ(fields.size(), 22u);
        // Fields 5 to 20 are the ratings; field - 1 turns the file's 1-based count into a vector
        // index.
        for (std::size_t field = 5; field <= 20; ++field)
            EXPECT_EQ(fields[field - 1].text, field == c.field ? "6" : "0") << c.label << " field " << field;
        // The label table uses the same index, so index 2 is "FWL", the name a refusal gives for a
        // bad rating there.
        EXPECT_EQ(kAvailabilityLabels[c.scrollBar], c.label);
    }
}

// A refusal names the first faulty field, and its message must contain both that field's name and
// a phrase saying what is wrong.
TEST(ValidateNewUnit, RefusesWhatTheFilesCannotHoldOrTheProgramCannotUse) {
    struct Case {
        const char* name;
        NewUnit unit;
        const char* field;  // nullptr: accepted
        const char* says = "";
    };
    const std::vector<Case> cases = {
        {"quote in code", With(Mech(), [](NewUnit& u) { u.code = "AS7-\"D\""; }), "Code", "double quote"},
        {"quote in name", With(Fighter(), [](NewUnit& u) { u.name = "The \"Hawk\""; }), "Name",
         "double quote"},
        {"quote in type", With(Vehicle(), [](NewUnit& u) { u.type = "Hover\""; }), "Type", "double quote"},
        {"quote in tonnage", With(Mech(), [](NewUnit& u) { u.tonnage = "100\""; }), "Tonnage",
         "double quote"},
        {"line feed in name", With(Mech(), [](NewUnit& u) { u.name = "At\nlas"; }), "Name", "line break"},
        {"carriage return in type", With(Vehicle(), [](NewUnit& u) { u.type = "Hover\r"; }), "Type",
         "line break"},
        {"empty name", With(Vehicle(), [](NewUnit& u) { u.name = ""; }), "Name", "empty"},
        {"blank name", With(Fighter(), [](NewUnit& u) { u.name = "   "; }), "Name", "empty"},
        {"mech combat value not a number", With(Mech(), [](NewUnit& u) { u.combatValue = "lots"; }),
         "Combat Value", "number"},
        {"mech combat value empty", With(Mech(), [](NewUnit& u) { u.combatValue = ""; }), "Combat Value",
         "number"},
        {"mech tonnage not a number", With(Mech(), [](NewUnit& u) { u.tonnage = "100t"; }), "Tonnage",
         "number"},
        {"vehicle tonnage not a number", With(Vehicle(), [](NewUnit& u) { u.tonnage = "heavy"; }), "Tonnage",
         "number"},
        {"mech combat value of 308 digits",
         With(Mech(), [](NewUnit& u) { u.combatValue = "1" + std::string(307, '0'); }), "Combat Value",
         "from 0 to 100000"},
        {"negative vehicle tonnage", With(Vehicle(), [](NewUnit& u) { u.tonnage = "-20"; }), "Tonnage",
         "from 0 to 100000"},
        {"availability above 6", With(Mech(), [](NewUnit& u) { u.availability[2] = 7; }), "FWL", "0 to 6"},
        {"fighter written as plain IS", With(Fighter(), [](NewUnit& u) { u.newTech = "IS"; }),
         "Mech Technology", "\"IS\""},
        {"vehicle with a mech technology",
         With(Vehicle(), [](NewUnit& u) { u.newTech = "InnerSphere 3050"; }), "Mech Technology",
         "InnerSphere 3050"},
        {"assault fighter", With(Fighter(), [](NewUnit& u) { u.newWeightClass = "ASSAULT"; }), "Mech Tonnage",
         "ASSAULT"},
        {"first fault in dialog order wins",
         With(Mech(),
              [](NewUnit& u) {
                  // Both name and tonnage are bad, but Name comes first in dialog order, so it
                  // alone is reported.
                  u.name = "";
                  u.tonnage = "x";
              }),
         "Name", "empty"},

        {"decimal combat value and tonnage",
         With(Mech(),
              [](NewUnit& u) {
                  // Decimals and surrounding spaces still count as numbers, while a suffix as in
                  // "100t" does not.
                  u.combatValue = "55.5";
                  u.tonnage = " 37.5 ";
              }),
         nullptr},
        {"comma in name", With(Mech(), [](NewUnit& u) { u.name = "Hunchback, Mk II"; }), nullptr},
        {"vehicle: unwritten combat value and weight class not checked", Vehicle(), nullptr},
        {"vehicle: the type the box starts with", With(Vehicle(), [](NewUnit& u) { u.type = "Combo1"; }),
         "Type", "Tracked, Hover, Wheeled, VTOL, Naval, Artillary, Transport, Cargo, Utility"},
        {"vehicle: empty type", With(Vehicle(), [](NewUnit& u) { u.type = ""; }), "Type", "\"\" is not"},
        {"vehicle: type in other letter case", With(Vehicle(), [](NewUnit& u) { u.type = "hover"; }), "Type",
         "\"hover\" is not a vehicle type"},
        {"vehicle: every generated type", With(Vehicle(), [](NewUnit& u) { u.type = "Artillary"; }), nullptr},
        {"fighter: unwritten tonnage not checked", Fighter(), nullptr},
    };
    // Accepted cases expect no refusal; refused ones must name the field and explain it.
    for (const Case& c : cases) {
        const std::optional<AddRefusal> refusal = ValidateNewUnit(c.unit);
        if (c.field == nullptr) {
            // gtest streams the message only when the expectation fails, that is when a refusal
            // exists, so refusal is never dereferenced empty.
            EXPECT_FALSE(refusal) << c.name << ": " << refusal->message;
            continue;
        }
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->field, c.field) << c.name;
        // The field name must appear in the message itself, not only in refusal->field.
        EXPECT_NE(refusal->message.find(c.field), std::string::npos) << c.name << ": " << refusal->message;
        EXPECT_NE(refusal->message.find(c.says), std::string::npos) << c.name << ": " << refusal->message;
    }
}

// The question appears only for a 'Mech whose tonnage lies outside its class; the expected texts
// give Light 20-35, Medium 40-55, Heavy 60-75, Assault 80-100 tons.
TEST(WeightClassQuestion, AsksOnlyForAMechOutsideItsWeightClass) {
    struct Case {
        const char* name;
        NewUnit unit;
        std::optional<std::string> question;
    };
    const std::vector<Case> cases = {
        {"55-ton Light 'Mech",
         With(Mech(),
              [](NewUnit& u) {
                  u.newWeightClass = "LIGHT";
                  // The tonnage " 55 " appears trimmed as "55" in the question.
                  u.tonnage = " 55 ";
              }),
         "55 tons is not a Light weight (20 to 35 tons). Add it anyway?"},
        {"100-ton Heavy 'Mech", With(Mech(), [](NewUnit& u) { u.newWeightClass = "HEAVY"; }),
         "100 tons is not a Heavy weight (60 to 75 tons). Add it anyway?"},
        {"37.5 tons between Light and Medium",
         With(Mech(),
              [](NewUnit& u) {
                  // 37.5 falls in the gap between Light and Medium, so Medium still asks.
                  u.newWeightClass = "MEDIUM";
                  u.tonnage = "37.5";
              }),
         "37.5 tons is not a Medium weight (40 to 55 tons). Add it anyway?"},
        {"55-ton Assault 'Mech", With(Mech(), [](NewUnit& u) { u.tonnage = "55"; }),
         "55 tons is not an Assault weight (80 to 100 tons). Add it anyway?"},
        {"edges of the range fit",
         With(Mech(),
              [](NewUnit& u) {
                  // 80 is the lower edge of Assault and fits, so ranges include their ends.
                  u.newWeightClass = "ASSAULT";
                  u.tonnage = "80";
              }),
         std::nullopt},
        {"100-ton Assault 'Mech", Mech(), std::nullopt},
        {"vehicles carry no weight class", With(Vehicle(), [](NewUnit& u) { u.tonnage = "200"; }),
         std::nullopt},
        {"fighters carry no tonnage", Fighter(), std::nullopt},
    };
    for (const Case& c : cases) {
        // Every case passes validation first, so the question is only ever about a unit that could
        // otherwise be written.
        ASSERT_FALSE(ValidateNewUnit(c.unit)) << c.name;
        EXPECT_EQ(WeightClassQuestion(c.unit), c.question) << c.name;
    }
    // Changing a unit asks the same with its own verb.
    EXPECT_EQ(WeightClassQuestion(cases[1].unit, "Save"),
              "100 tons is not a Heavy weight (60 to 75 tons). Save it anyway?");
}

// Every tech option is crossed with every weight-class option for each kind, and each combination
// must pass validation.
TEST(ValidateNewUnit, AcceptsEveryOptionTheDialogOffers) {
    for (const NewUnit& base : {Mech(), Vehicle(), Fighter()}) {
        for (const AddChoice& tech : TechChoices(base.mode)) {
            for (const AddChoice& weight : WeightClassChoices(base.mode)) {
                NewUnit unit = base;
                unit.newTech = tech.text;
                unit.newWeightClass = weight.text;
                EXPECT_FALSE(ValidateNewUnit(unit))
                    << ModeCaption(base.mode) << " " << tech.caption << " " << weight.caption;
            }
        }
    }
    // Fighters offer exactly these three techs in this order; plain "IS" is not among them, which
    // matches its refusal above.
    std::vector<std::string> fighterTechs;
    for (const AddChoice& tech : TechChoices(UnitKind::Aero)) fighterTechs.emplace_back(tech.text);
    EXPECT_EQ(fighterTechs, (std::vector<std::string>{"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"}));
}

}  // namespace
}  // namespace ostravane
