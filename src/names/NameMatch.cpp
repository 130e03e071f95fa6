#include "names/NameMatch.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/Text.h"

namespace ostravane {

namespace {

constexpr std::array<OtherName, 8> kOtherNames = {{
    {"Battalion", "Battilion"},
    {"Periphery Independent", "Periphery Independant"},
    {"ComStar", "Comstar"},
    // The ruling houses of the Successor States.
    {"Davion", "Federated Commonwealth: Davion"},
    {"Steiner", "Federated Commonwealth: Steiner"},
    {"Kurita", "The Draconis Combine"},
    {"Liao", "The Capellan Confederation"},
    {"Marik", "The Free Worlds League"},
}};

// At most this many suggestions for an unknown name: a hint, never the whole list.
constexpr size_t kMostSuggestions = 3;

using Words = std::vector<std::string>;

// The words of a name in lower case: letters and digits (and any non-ASCII byte) make words, every other
// character parts them, and an apostrophe inside a word is dropped ("Hell's" and "hells" are one word).
Words SplitWords(std::string_view text) {
    Words words;
    std::string word;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\'' && !word.empty()) continue;
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || byte >= 0x80) {
            word += LowerAscii(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// A name without its leading "The", when more follows it.
Words WithoutThe(Words words) {
    if (words.size() > 1 && words.front() == "the") words.erase(words.begin());
    return words;
}

std::string Joined(const Words& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

// Each way one of the texts may be written: its own name and its other names, with and without "The".
struct Key {
    size_t text;  // index into the texts
    Words words;
};

std::vector<Key> KeysOf(std::span<const std::string_view> texts) {
    std::vector<Key> keys;
    const auto add = [&](size_t text, std::string_view name) {
        Words words = SplitWords(name);
        keys.push_back({text, WithoutThe(words)});
        keys.push_back({text, std::move(words)});
    };
    for (size_t i = 0; i < texts.size(); ++i) add(i, texts[i]);
    for (const OtherName& other : kOtherNames) {
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] == other.own) add(i, other.name);
        }
    }
    return keys;
}

bool StartsWithWords(const Words& name, const Words& typed) {
    const std::string whole = Joined(name);
    return whole.starts_with(Joined(typed));
}

bool HoldsWords(const Words& name, const Words& typed) {
    return std::search(name.begin(), name.end(), typed.begin(), typed.end()) != name.end();
}

// How far `typed` is from a name: from the whole of it, or from as many of its words in a row as were typed
// (so "wofl" is near "Clan Wolf").
size_t DistanceTo(const Words& name, const Words& typed) {
    const std::string wanted = Joined(typed);
    size_t best = EditDistance(Joined(name), wanted);
    if (typed.size() < name.size()) {
        for (size_t start = 0; start + typed.size() <= name.size(); ++start) {
            const Words part(name.begin() + static_cast<std::ptrdiff_t>(start),
                             name.begin() + static_cast<std::ptrdiff_t>(start + typed.size()));
            best = std::min(best, EditDistance(Joined(part), wanted));
        }
    }
    return best;
}

}  // namespace

std::span<const OtherName> OtherNames() { return kOtherNames; }

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

NameMatch MatchName(std::span<const std::string_view> texts, std::string_view typed) {
    NameMatch match;
    const Words words = WithoutThe(SplitWords(typed));
    if (words.empty() || texts.empty()) return match;
    const std::vector<Key> keys = KeysOf(texts);

    // Exact, then the start of a name, then whole words: the first step that fits anything decides.
    using Fits = bool (*)(const Words&, const Words&);
    const std::array<Fits, 3> steps = {
        [](const Words& name, const Words& t) { return name == t; },
        StartsWithWords,
        HoldsWords,
    };
    for (const Fits fits : steps) {
        std::vector<bool> fitted(texts.size(), false);
        for (const Key& key : keys) {
            if (fits(key.words, words)) fitted[key.text] = true;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            if (fitted[i]) match.candidates.push_back(texts[i]);
        }
        if (match.candidates.size() == 1) {
            match.kind = NameMatch::Kind::Found;
            match.name = match.candidates.front();
            match.candidates.clear();
            return match;
        }
        if (!match.candidates.empty()) {
            match.kind = NameMatch::Kind::Ambiguous;
            return match;
        }
    }

    // Nothing fits: offer the closest names, when they are within a few slips of what was typed.
    const size_t allowed = std::max<size_t>(2, Joined(words).size() / 3);
    std::vector<size_t> distances(texts.size(), allowed + 1);
    for (const Key& key : keys) {
        distances[key.text] = std::min(distances[key.text], DistanceTo(key.words, words));
    }
    const size_t closest = *std::min_element(distances.begin(), distances.end());
    for (size_t i = 0; i < texts.size() && match.candidates.size() < kMostSuggestions; ++i) {
        if (distances[i] == closest && closest <= allowed) match.candidates.push_back(texts[i]);
    }
    return match;
}

}  // namespace ostravane
