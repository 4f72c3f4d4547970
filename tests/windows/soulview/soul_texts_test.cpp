// The biographies as a reader meets them: 200 souls, each with the text its
// seed picks and with the short sketch, the obituary and the farewell
// letter, are written to soul-texts/ in the build folder for a person to
// read, and checked for what reads wrong: words that no table should put
// side by side, sentences run together, a sign-off after the name, a birth
// and a death on the same day, a hero who is a star sign, a letter that
// tells its deeds as if of someone else or names a thing twice, a nickname
// in lower case.
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "sim/tracked/tracked_souls.h"
#include "windows/soulview/soul_biography.h"
#include "windows/soulview/soul_words.h"

namespace {

enum { Sketch = 0, Obituary = 6, Spotlight = 11, SpotlightTwo = 12, Letter = 13, Souls = 200 };

// A soul of the given template: the seed's low five bits pick it.
TrackedSoulSlot SoulOf(uint32_t i, int templateIndex) {
    TrackedSoulSlot s{};
    s.state = TrackedInZone;
    s.seed = i * 2654435761u + 0x9E3779B9u;
    const bool second = ((s.seed >> 5) & 1u) != 0 && templateIndex + SoulTemplateCount < 32;
    const uint32_t low = uint32_t(templateIndex) + (second ? uint32_t(SoulTemplateCount) : 0u);
    s.seed = (s.seed & ~31u) | low;
    s.realm = uint8_t(i % 2 ? 1 : 3);
    s.permanent = i % 3 == 0;
    s.kind = uint8_t(i % 7);
    return s;
}

std::string TextOf(const TrackedSoulSlot& s, uint32_t year = 792) {
    char text[SoulBiographyBytes];
    SoulBiographyText(s, year, text, sizeof text);
    return text;
}

// The texts of 200 souls: their own and the three read most.
struct Read {
    int soul;
    const char* what;
    std::string text;
};
std::vector<Read> AllTexts() {
    std::vector<Read> all;
    for (int i = 0; i < Souls; ++i) {
        TrackedSoulSlot own{};
        own.state = TrackedInZone;
        own.seed = uint32_t(i) * 2246822519u + 3266489917u;
        own.realm = uint8_t(i % 2 ? 1 : 3);
        own.kind = uint8_t(i % 7);
        all.push_back({i, "biography", TextOf(own)});
        all.push_back({i, "sketch", TextOf(SoulOf(uint32_t(i), Sketch))});
        all.push_back({i, "obituary", TextOf(SoulOf(uint32_t(i), Obituary))});
        all.push_back({i, "letter", TextOf(SoulOf(uint32_t(i), Letter))});
    }
    return all;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every template for every soul, for the checks.
std::vector<Read> EveryTemplate() {
    std::vector<Read> all;
    for (int i = 0; i < Souls; ++i) {
        for (int t = 0; t < SoulTemplateCount; ++t) all.push_back({i, "template", TextOf(SoulOf(uint32_t(i), t))});
    }
    return all;
}

// The words of a text, lower-cased, punctuation and line breaks dropped.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || c == '-') {
            w += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            words.push_back(w);
            w.clear();
        }
    }
    if (!w.empty()) words.push_back(w);
    return words;
}

bool OneOf(const std::string& w, std::initializer_list<const char*> list) {
    for (const char* l : list) {
        if (w == l) return true;
    }
    return false;
}

bool InList(const std::string& text, const char code[2]) {
    const SoulWordList list = SoulWords(code);
    for (int i = 0; i < list.count; ++i) {
        if (Lower(text) == Lower(list.words[i])) return true;
    }
    return false;
}

// Faults found in the texts, by kind: how many and the first one seen.
struct Faults {
    std::map<std::string, std::pair<int, std::string>> byKind;
    void Add(const std::string& kind, const std::string& where) {
        auto& f = byKind[kind];
        if (f.first++ == 0) f.second = where;
    }
    void ExpectNone() const {
        for (const auto& [kind, f] : byKind) ADD_FAILURE() << f.first << " x " << kind << ", first in:\n" << f.second;
    }
};

// What reads wrong wherever it stands: a token or hole left, "a" before a
// vowel, two articles in a row (a garment that brings its own after "my"),
// a word twice, a sentence that starts in lower case, and a life that
// begins and ends on the same day.
TEST(SoulTexts, NoTextReadsWrongWhereverItsWordsFall) {
    Faults faults;
    for (const std::vector<Read>& texts : {AllTexts(), EveryTemplate()}) {
        for (const Read& r : texts) {
            const std::string& t = r.text;
            if (t.find('&') != std::string::npos || t.find("%s") != std::string::npos) faults.Add("token left", t);
            const std::vector<std::string> w = Words(t);
            for (size_t i = 0; i + 1 < w.size(); ++i) {
                const std::string& next = w[i + 1];
                const bool vowel = std::strchr("aeiou", next[0]) != nullptr;
                // Words that start with a consonant's sound: a used car, a ukulele.
                const bool soundsConsonant = next.rfind("one", 0) == 0 || next.rfind("us", 0) == 0 || next.rfind("uk", 0) == 0;
                if (w[i] == "a" && vowel && !soundsConsonant) {
                    faults.Add("\"a " + next + "\"", t);
                }
                if (OneOf(w[i], {"a", "an", "the", "my", "his", "its", "one", "your"}) && OneOf(next, {"a", "an", "the"})) {
                    faults.Add("\"" + w[i] + " " + next + "\"", t);
                }
                if (w[i] == next && !std::isdigit(static_cast<unsigned char>(next[0]))) faults.Add("a word twice", t);
            }
            for (size_t at = 0; (at = t.find_first_of(".!?", at)) != std::string::npos; ++at) {
                size_t n = at + 1;
                while (n < t.size() && (t[n] == ' ' || t[n] == '\n' || t[n] == '"')) ++n;
                if (n < t.size() && n > at + 1 && std::islower(static_cast<unsigned char>(t[n]))) {
                    faults.Add("a sentence starting in lower case", t);
                }
            }
            const size_t dash = t.find(" - ");
            if (dash != std::string::npos) {
                const size_t a = t.rfind('(', dash), b = t.find(')', dash);
                if (a != std::string::npos && b != std::string::npos &&
                    t.substr(a + 1, dash - a - 1) == t.substr(dash + 3, b - dash - 3)) {
                    faults.Add("born and died the same day", t);
                }
            }
            if (t.find("SOULVIEW") != std::string::npos) faults.Add("\"SOULVIEW\" in capitals", t);
        }
    }
    faults.ExpectNone();
}

// The fixed sentences read as written, and the templates around them keep
// to their roles: the sketch's sentence ends after the worst deed, the
// letter is signed above the name, a hero is someone, a pastime something
// done, a spotlight is titled "Soulview Spotlight".
TEST(SoulTexts, EachTemplateKeepsItsShape) {
    Faults faults;
    for (int i = 0; i < Souls; ++i) {
        const std::string sketch = TextOf(SoulOf(uint32_t(i), Sketch));
        const size_t made = sketch.find("did not make up for ");
        if (made == std::string::npos || sketch.find("'s most memorable deed was ") == std::string::npos) {
            faults.Add("the sketch without its fixed sentences", sketch);
        } else if (sketch[sketch.find_first_of(".,!?", made)] != '.') {
            faults.Add("the sketch's sentence not ending after the worst deed", sketch);
        }

        const std::string letter = TextOf(SoulOf(uint32_t(i), Letter));
        const char* const signOff = "Yours from beyond the grave,";
        const size_t yours = letter.find(signOff);
        if (yours == std::string::npos || (yours > 0 && letter[yours - 1] != '\n') ||
            letter[yours + std::strlen(signOff)] != '\n') {
            faults.Add("the letter's sign-off not on its own line above the name", letter);
        }

        for (int t : {Spotlight, SpotlightTwo}) {
            const std::string spot = TextOf(SoulOf(uint32_t(i), t));
            if (spot.rfind("Soulview Spotlight: ", 0) != 0) faults.Add("a spotlight not titled \"Soulview Spotlight\"", spot);
            for (const char* field : {"Hero: ", "Favorite pastime: "}) {
                const size_t at = spot.find(field);
                if (at == std::string::npos) continue;
                const size_t from = at + std::strlen(field);
                const std::string value = spot.substr(from, spot.find('\n', from) - from);
                for (const char* code : {"ZO", "CI", "PL", "RE", "DR", "AC"}) {
                    if (InList(value, code) && !(code[0] == 'A' && field[0] == 'F')) {
                        faults.Add(std::string(field) + "a word of the " + code + " table", spot);
                    }
                }
            }
        }
    }
    faults.ExpectNone();
}

// A noun's plural is its singular with the ending the table names: a stem
// whose singular adds letters ("feather dust" + "er") would lose them in
// the plural.
TEST(SoulTexts, EveryNounsPluralGrowsFromItsSingular) {
    for (const SoulNoun* table : {SoulObjects, SoulFoods}) {
        const int n = table == SoulObjects ? SoulNounObjects : SoulNounFoods;
        for (int i = 0; i < n; ++i) {
            const SoulNoun& noun = table[i];
            SCOPED_TRACE(std::string(noun.stem) + noun.singular);
            if (noun.plural == 1) {
                EXPECT_STREQ(noun.singular, "y") << "-y becomes -ies";
            } else {
                EXPECT_STREQ(noun.singular, "") << "the plural adds to the singular";
            }
        }
    }
}

// ---------------------------------------------------------------- letters

// The deed the letter is sorry about: the text between "I am sorry about "
// and ", and about the ".
std::string LetterDeed(const std::string& letter) {
    const std::string from = "I am sorry about ", to = ", and about the ";
    const size_t a = letter.find(from);
    const size_t b = a == std::string::npos ? a : letter.find(to, a + from.size());
    if (b == std::string::npos) return "";
    return letter.substr(a + from.size(), b - a - from.size());
}

// How often a phrase stands in a text as whole words (both in lower case).
int Occurrences(const std::string& t, const std::string& p) {
    int n = 0;
    for (size_t at = t.find(p); at != std::string::npos; at = t.find(p, at + 1)) {
        const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(t[at - 1]));
        const size_t end = at + p.size();
        const bool endsWord = end >= t.size() || !std::isalpha(static_cast<unsigned char>(t[end]));
        n += startsWord && endsWord;
    }
    return n;
}

// The things a text may name: objects and foods in both forms, garments.
std::vector<std::string> NamedThings() {
    std::vector<std::string> things;
    for (const SoulNoun* table : {SoulObjects, SoulFoods}) {
        const int n = table == SoulObjects ? SoulNounObjects : SoulNounFoods;
        for (int i = 0; i < n; ++i) {
            things.push_back(Lower(std::string(table[i].stem) + table[i].singular));
            things.push_back(Lower(std::string(table[i].stem) + SoulPluralEndings[table[i].plural & 3]));
        }
    }
    const SoulWordList garments = SoulWords("CL");
    for (int i = 0; i < garments.count; ++i) things.push_back(Lower(garments.words[i]));
    return things;
}

// What reads wrong in a farewell letter: the soul writes it, so its deed is
// its own (no he, his or herself in it); it names no thing twice; its
// greeting names whom it greets without an article ("Dear the ...").
void CheckLetter(const std::string& letter, Faults* faults) {
    const std::string deed = LetterDeed(letter);
    if (deed.empty()) faults->Add("a letter without its apology", letter);
    for (const char* greeting : {"Dear the ", "Dear a ", "Dear an "}) {
        if (letter.rfind(greeting, 0) == 0) faults->Add("a greeting with an article after \"Dear\"", letter);
    }
    for (const std::string& w : Words(deed)) {
        if (OneOf(w, {"he", "him", "his", "himself", "she", "her", "hers", "herself"})) {
            faults->Add("a deed told of the soul in its own letter (\"" + w + "\")", letter);
        }
    }
    static const std::vector<std::string> things = NamedThings();
    const std::string lower = Lower(letter);
    for (const std::string& thing : things) {
        if (Occurrences(lower, thing) > 1) faults->Add("a letter naming a thing twice (\"" + thing + "\")", letter);
    }
}

// Letters of many souls, of both sexes and realms, permanent or not.
TEST(SoulTexts, EveryLetterTellsItsDeedInItsOwnWordsAndNamesNoThingTwice) {
    Faults faults;
    for (int i = 0; i < 3000; ++i) {
        const TrackedSoulSlot soul = SoulOf(uint32_t(i), Letter);
        ASSERT_EQ(SoulTemplateOf(soul.seed), int(Letter));
        CheckLetter(TextOf(soul), &faults);
    }
    faults.ExpectNone();
}

// A nickname is a name: in the nickname portrait ("was simply ...") and on
// the wanted poster ("also known as \"...\"") every word of it but "the"
// and "of" begins with a capital.
TEST(SoulTexts, NicknamesAreCapitalisedAsNames) {
    enum { Wanted = 1, Nickname = 4 };
    Faults faults;
    int seen = 0;
    for (int i = 0; i < 2000; ++i) {
        for (int t : {Wanted, Nickname}) {
            const std::string text = TextOf(SoulOf(uint32_t(i) * 104729u + 7u, t));
            std::string nickname;
            if (t == Nickname) {
                const size_t at = text.find("was simply ");
                if (at != std::string::npos) nickname = text.substr(at + 11, text.find('.', at) - at - 11);
            } else {
                const size_t at = text.find('"');
                if (at != std::string::npos) nickname = text.substr(at + 1, text.find('"', at + 1) - at - 1);
            }
            if (nickname.empty()) {
                faults.Add("a nickname not found", text);
                continue;
            }
            ++seen;
            std::string word;
            for (size_t k = 0; k <= nickname.size(); ++k) {
                if (k < nickname.size() && nickname[k] != ' ') {
                    word += nickname[k];
                    continue;
                }
                if (!word.empty() && !OneOf(word, {"the", "of"}) && !std::isupper(static_cast<unsigned char>(word[0]))) {
                    faults.Add("a nickname in lower case (\"" + nickname + "\")", text);
                }
                word.clear();
            }
        }
    }
    EXPECT_EQ(seen, 4000);
    faults.ExpectNone();
}

// The file for a person to read: the 200 souls' texts, written and read
// back whole, every letter in it reading right.
TEST(SoulTexts, TheTwoHundredSoulsWrittenForReadingReadRight) {
    const std::vector<Read> texts = AllTexts();
    std::filesystem::create_directories("soul-texts");
    {
        std::ofstream out("soul-texts/souls.txt");
        for (const Read& r : texts) out << "=== soul " << r.soul << ", " << r.what << "\n" << r.text << "\n\n";
    }
    std::ifstream in("soul-texts/souls.txt");
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Faults faults;
    int letters = 0;
    size_t at = 0;
    for (const Read& r : texts) {
        const std::string block = "=== soul " + std::to_string(r.soul) + ", " + r.what + "\n" + r.text + "\n\n";
        if (file.compare(at, block.size(), block) != 0) {
            ADD_FAILURE() << "soul " << r.soul << "'s " << r.what << " is not in the file as written";
            return;
        }
        at += block.size();
        if (std::string(r.what) == "letter") {
            ++letters;
            CheckLetter(file.substr(at - r.text.size() - 2, r.text.size()), &faults);
        }
    }
    EXPECT_EQ(at, file.size()) << "the file holds more than the souls' texts";
    EXPECT_EQ(letters, Souls);
    faults.ExpectNone();
}

}  // namespace
