// The models of a MegaMek unit list, for importing a player's miniatures, read by a standard XML parser
// (expat): each <entity> directly inside the <unit> root is one miniature, its chassis and model taken from
// its attributes. Comments, CDATA and entities nested in entities are no miniatures; a file that is not
// well-formed is refused whole.
#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <string_view>

#include "collection/Collection.h"

namespace ostravane {

namespace {

struct Reading {
    UnitListModels result;
    int depth = 0;
    bool rootIsUnit = false;
    int entities = 0;
    XML_Parser parser = nullptr;
};

void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& reading = *static_cast<Reading*>(data);
    ++reading.depth;
    const std::string_view element = name;
    if (reading.depth == 1) reading.rootIsUnit = element == "unit";
    if (reading.depth != 2 || !reading.rootIsUnit || element != "entity" || reading.result.failure) return;
    ++reading.entities;
    UnitListModel model;
    bool hasChassis = false;
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        const std::string_view key = attribute[0];
        if (key == "chassis") {
            model.chassis = attribute[1];
            hasChassis = true;
        } else if (key == "model") {
            model.model = attribute[1];
        }
    }
    if (!hasChassis || model.chassis.empty()) {
        reading.result.failure = "entity " + std::to_string(reading.entities) + " has no chassis";
        XML_StopParser(reading.parser, XML_FALSE);
        return;
    }
    reading.result.models.push_back(std::move(model));
}

void End(void* data, const XML_Char*) { --static_cast<Reading*>(data)->depth; }

}  // namespace

UnitListModels ReadUnitListModels(std::string_view text) {
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              &XML_ParserFree);
    Reading reading;
    if (!parser) {
        reading.result.failure = "the unit list cannot be read: out of memory";
        return reading.result;
    }
    reading.parser = parser.get();
    XML_SetUserData(parser.get(), &reading);
    XML_SetElementHandler(parser.get(), Start, End);
    const auto size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const XML_Status status = XML_Parse(parser.get(), text.data(), size, XML_TRUE);
    if (reading.result.failure) return reading.result;
    if (status != XML_STATUS_OK || text.size() > static_cast<std::size_t>(INT_MAX)) {
        reading.result.models.clear();
        reading.result.failure =
            "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + " is not well-formed XML (" +
            XML_ErrorString(XML_GetErrorCode(parser.get())) + "), so the unit list is read no further";
        return reading.result;
    }
    if (!reading.rootIsUnit) {
        reading.result.failure = "no <unit> element: this is not a MegaMek unit list";
    } else if (reading.result.models.empty()) {
        reading.result.failure = "the unit list holds no entity";
    }
    return reading.result;
}

}  // namespace ostravane
