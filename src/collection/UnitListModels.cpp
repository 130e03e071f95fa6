// The models of a MegaMek unit list, for importing a player's miniatures. Only what an import needs is read:
// each <entity> start tag's chassis and model, with XML's character references decoded.
#include <cstdlib>
#include <string>

#include "collection/Collection.h"

namespace ostravane {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void AppendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// An attribute value with its references decoded; nothing when a reference is not one XML knows.
std::optional<std::string> Decode(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '&') {
            out += value[i];
            continue;
        }
        const size_t end = value.find(';', i);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string name(value.substr(i + 1, end - i - 1));
        if (name == "amp") {
            out += '&';
        } else if (name == "lt") {
            out += '<';
        } else if (name == "gt") {
            out += '>';
        } else if (name == "quot") {
            out += '"';
        } else if (name == "apos") {
            out += '\'';
        } else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            char* parsed = nullptr;
            const std::string digits = name.substr(hex ? 2 : 1);
            const unsigned long code = std::strtoul(digits.c_str(), &parsed, hex ? 16 : 10);
            if (digits.empty() || *parsed != '\0' || code == 0 || code > 0x10FFFF) return std::nullopt;
            AppendUtf8(out, code);
        } else {
            return std::nullopt;
        }
        i = end;
    }
    return out;
}

}  // namespace

UnitListModels ReadUnitListModels(std::string_view text) {
    UnitListModels result;
    if (text.find("<unit") == std::string_view::npos) {
        result.failure = "no <unit> element: this is not a MegaMek unit list";
        return result;
    }
    size_t at = 0;
    int entity = 0;
    while ((at = text.find("<entity", at)) != std::string_view::npos) {
        at += 7;
        if (at < text.size() && !IsSpace(text[at]) && text[at] != '>' && text[at] != '/') continue;
        ++entity;
        const size_t close = text.find('>', at);
        if (close == std::string_view::npos) {
            result.failure = "entity " + std::to_string(entity) + " is not closed";
            return result;
        }
        UnitListModel model;
        bool hasChassis = false;
        // Attributes: name="value" or name='value', separated by white space.
        size_t i = at;
        while (i < close) {
            while (i < close && (IsSpace(text[i]) || text[i] == '/')) ++i;
            if (i >= close) break;
            const size_t equals = text.find('=', i);
            if (equals == std::string_view::npos || equals + 1 >= close ||
                (text[equals + 1] != '"' && text[equals + 1] != '\'')) {
                result.failure = "entity " + std::to_string(entity) + " has a damaged attribute";
                return result;
            }
            std::string_view name = text.substr(i, equals - i);
            while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
            const char quote = text[equals + 1];
            const size_t end = text.find(quote, equals + 2);
            if (end == std::string_view::npos || end > close) {
                result.failure = "entity " + std::to_string(entity) + " has a damaged attribute";
                return result;
            }
            const std::optional<std::string> value = Decode(text.substr(equals + 2, end - equals - 2));
            if (!value) {
                result.failure = "entity " + std::to_string(entity) + " has an unknown character reference";
                return result;
            }
            if (name == "chassis") {
                model.chassis = *value;
                hasChassis = true;
            } else if (name == "model") {
                model.model = *value;
            }
            i = end + 1;
        }
        if (!hasChassis || model.chassis.empty()) {
            result.failure = "entity " + std::to_string(entity) + " has no chassis";
            return result;
        }
        result.models.push_back(std::move(model));
        at = close + 1;
    }
    if (result.models.empty()) result.failure = "the unit list holds no entity";
    return result;
}

}  // namespace ostravane
