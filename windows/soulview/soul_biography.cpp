/*
 * Builds a soul's biography from its seed: SoulBiographyText picks a template, fills its "%s"
 * holes with three words, and ExpandTokens writes the result while expanding "&(XX ...)" tokens.
 * Each token chooses words, nouns, phrases or dates from bits of the seed, and phrases may hold
 * further tokens, so Expand and WriteToken recurse, cut off past SoulExpandDepthMax. SoulTextState
 * carries what tokens share on the way: counter, which Plus adds to many choices and some deed
 * tokens set, the adjective count and the capitalise flag. Out writes into the caller's fixed
 * buffer and drops what does not fit.
 */
#include "windows/soulview/soul_biography.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "sim/numbers/numbers.h"
#include "sim/tracked/soul_seed.h"
#include "sim/tracked/tracked_souls.h"
#include "windows/soulview/soul_words.h"

namespace {

// Month lengths, January to November (December is never drawn).
const int kMonthLength[11] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30};

// A bounded writer: length stops at capacity - 1 and the text stays terminated after every Put, so
// with capacity 4, "abcdef" leaves "abc"; a capacity of 0 writes nothing.
struct Out {
    char* text;
    size_t length;
    size_t capacity;
    void Put(char c) {
        if (capacity == 0) return;
        if (length + 1 < capacity) text[length++] = c;
        text[length < capacity ? length : capacity - 1] = '\0';
    }
    void Put(const char* s) {
        for (; *s != '\0'; ++s) Put(*s);
    }
};

// A parsed token: its code, a letter argument, up to two numbers and, for
// OR, where its two alternatives lie.
struct Token {
    char code[2];
    char letter;
    char sub[2];
    int numbers[2];
    int numberCount;
    // Point into the input and are not terminated; altLength gives each one's length.
    const char* alt[2];
    size_t altLength[2];
    const char* end;   // the character after the token
};

const char* SkipSpaces(const char* p) {
    while (*p == ' ') ++p;
    return p;
}

// The text between the parenthesis at p and its partner; null when the
// text ends first.
const char* MatchParen(const char* p) {
    // p must point at an opening parenthesis; for "(a(b)c)" the result is the last character.
    int depth = 0;
    for (; *p != '\0'; ++p) {
        if (*p == '(') ++depth;
        if (*p == ')' && --depth == 0) return p;
    }
    return nullptr;
}

// Reads a token from the first "(" after amp: two code characters, an optional letter, then
// arguments by code. "&(NOS 3)" gives code NO, letter S and number 3; SY takes the next two
// characters as sub, as in "&(SY NN)"; OR takes two parenthesised alternatives; the rest take up
// to two space-separated numbers. Fails when there is no "(", fewer than two characters follow it,
// or it has no partner.
bool ParseToken(const char* amp, Token* t) {
    *t = Token{};
    const char* open = std::strchr(amp, '(');
    if (open == nullptr || open[1] == '\0' || open[2] == '\0') return false;
    const char* close = MatchParen(open);
    if (close == nullptr) return false;
    t->code[0] = open[1];
    t->code[1] = open[2];
    t->end = close + 1;
    const char* p = open + 3;
    // A letter counts only right after the code and inside the parentheses.
    if (std::isalpha(static_cast<unsigned char>(*p)) && p < close) t->letter = *p++;
    if (t->code[0] == 'S' && t->code[1] == 'Y') {
        p = SkipSpaces(p);
        if (p + 1 < close) {
            t->sub[0] = p[0];
            t->sub[1] = p[1];
        }
        return true;
    }
    if (t->code[0] == 'O' && t->code[1] == 'R') {
        for (int i = 0; i < 2; ++i) {
            p = SkipSpaces(p);
            if (*p != '(' || p >= close) break;
            const char* e = MatchParen(p);
            if (e == nullptr || e > close) break;
            t->alt[i] = p + 1;
            t->altLength[i] = static_cast<size_t>(e - p - 1);
            p = e + 1;
        }
        return true;
    }
    while (p < close && t->numberCount < 2) {
        p = SkipSpaces(p);
        if (p >= close || !std::isdigit(static_cast<unsigned char>(*p))) break;
        int v = 0;
        while (p < close && std::isdigit(static_cast<unsigned char>(*p))) v = v * 10 + (*p++ - '0') % 100000000;
        t->numbers[t->numberCount++] = v;
    }
    return true;
}

bool Is(const Token& t, const char* code) { return t.code[0] == code[0] && t.code[1] == code[1]; }

uint32_t Bits(const SoulTextState& st, int first, int count) { return SeedBits(st.seed, first, count); }

// The seed a token with a number argument k reads: rotated by k.
uint32_t TokenSeed(const SoulTextState& st, const Token& t) {
    return t.numberCount > 0 ? RotateSeed(st.seed, t.numbers[0]) : st.seed;
}

// The index wraps by the list's size, so any seed bits make a valid choice; an empty list gives
// "".
const char* Pick(const char* code, uint32_t index) {
    const SoulWordList list = SoulWords(code);
    if (list.count == 0) return "";
    return list.words[index % static_cast<uint32_t>(list.count)];
}

// Letter S gives the singular ending; any other letter, or none, the plural ending picked by the
// low two bits of noun.plural.
void WriteNoun(Out& out, const SoulNoun& noun, char letter) {
    out.Put(noun.stem);
    out.Put(letter == 'S' ? noun.singular : SoulPluralEndings[noun.plural & 3]);
}

// Writes "month-day-year": month 1..11 from four seed bits modulo 11, day from 1 to one less than
// the month's length, and year 0 when st.year is 0, otherwise seed bits as wide as st.year scaled
// by ScaleClamped onto 0..st.year.
void WriteDate(Out& out, const SoulTextState& st) {
    const int month = static_cast<int>(Bits(st, 14, 4) % 11) + 1;
    const int length = kMonthLength[month - 1];
    const int day = static_cast<int>(Bits(st, 18, 5) % static_cast<uint32_t>(length - 1)) + 1;
    uint32_t year = 0;
    if (st.year != 0) {
        const int b = SignificantBits(st.year);
        // From 32 bits on the mask is written out, since shifting 1u by 32 is undefined.
        year = ScaleClamped(SeedBits(st.seed, 16, b), (b >= 32 ? 0xFFFFFFFFu : (1u << b) - 1u), st.year);
    }
    char date[40];
    std::snprintf(date, sizeof date, "%d-%d-%u", month, day, year);
    out.Put(date);
}

// counter is 0 to 3 after BS, WS, FB or FW, so the same seed bits pick a different word once one
// of those has run.
uint32_t Plus(const SoulTextState& st, uint32_t v) { return v + static_cast<uint32_t>(st.counter); }

// A deed kind other than the soul's own (the evil deed of another sin).
int OtherKind(int k, int own) { return k == own ? (k + 1) % SoulDeedKinds : k; }

// Permanent souls use their stored kind; others derive one from seed bits 26 onward.
int OwnKind(const SoulTextState& st) {
    return st.permanent ? st.ownKind % SoulDeedKinds : static_cast<int>(Bits(st, 26, 4) % SoulDeedKinds);
}

void Expand(SoulTextState& st, const char* in, size_t inLength, Out& out, int depth);

void ExpandText(SoulTextState& st, const char* text, Out& out, int depth) {
    Expand(st, text, std::strlen(text), out, depth + 1);
}

// Writes phrase index modulo the record's count, preferring the record's own-words variant when
// both the state and the record have one. The format is split at its "%s": the part before, the
// phrase and the part after are each expanded a level deeper, so tokens in any of them work. A
// record with no phrases writes nothing.
void ExpandPhrase(SoulTextState& st, const SoulPhraseRecord& r, uint32_t index, Out& out, int depth) {
    if (r.count <= 0) return;
    const uint32_t i = index % static_cast<uint32_t>(r.count);
    const char* phrase = st.ownWords && r.ownWords && r.ownWords[i] ? r.ownWords[i] : r.phrases[i];
    // The record's format holds one "%s" for the phrase.
    const char* hole = std::strstr(r.format, "%s");
    if (hole == nullptr) return ExpandText(st, r.format, out, depth);
    Expand(st, r.format, static_cast<size_t>(hole - r.format), out, depth + 1);
    ExpandText(st, phrase, out, depth);
    ExpandText(st, hole + 2, out, depth);
}

// Writes a token's output.
void WriteToken(SoulTextState& st, const Token& t, Out& out, int depth) {
    // s1 is the seed rotated by the token's first number, read by the tokens that take one. A code
    // matched by none of the tests below writes nothing.
    const uint32_t s1 = TokenSeed(st, t);
    char name[kSoulNameMax + 1];
    if (Is(t, "AC")) return out.Put(Pick("AC", Plus(st, Bits(st, 6, 6))));
    if (Is(t, "AJ")) {
        const uint32_t v = SeedBits(RotateSeed(st.seed, st.adjectives), 24, 5);
        // Counting AJ tokens makes each read the seed under a different rotation, so successive
        // adjectives differ.
        ++st.adjectives;
        return out.Put(Pick("AJ", v));
    }
    if (Is(t, "AN")) return out.Put(Pick("AN", Bits(st, 18, 4)));
    if (Is(t, "BF")) return out.Put(Pick("BF", SeedBits(s1, 13, 3) & 7));
    if (Is(t, "BN")) return out.Put(Pick("BN", Bits(st, 27, 4)));
    if (Is(t, "BP")) return out.Put(Pick("BP", SeedBits(s1, 5, 6)));
    if (Is(t, "BS")) {
        // BS, WS, FB and FW set counter before expanding, so their phrase's tokens and later ones
        // read shifted choices through Plus.
        st.counter = 0;
        return ExpandPhrase(st, SoulGoodDeeds[OwnKind(st)], Bits(st, 9, 4), out, depth);
    }
    if (Is(t, "CH")) return out.Put(Pick("CH", Plus(st, Bits(st, 21, 5))));
    if (Is(t, "CI")) return out.Put(Pick("CI", Plus(st, Bits(st, 21, 5))));
    if (Is(t, "CL")) return out.Put(Pick("CL", SeedBits(s1, 24, 5)));
    if (Is(t, "CO")) return out.Put(Pick("CO", SeedBits(s1, 1, 5)));
    // Writes nothing; sets the flag so the next character written is upper-cased.
    if (Is(t, "CP")) {
        st.capitalise = 1;
        return;
    }
    if (Is(t, "CU")) return out.Put(Pick("CU", Plus(st, Bits(st, 3, 4))));
    if (Is(t, "DA")) return WriteDate(out, st);
    if (Is(t, "DI")) return out.Put(Pick("DI", Plus(st, Bits(st, 28, 7))));
    if (Is(t, "DR")) return out.Put(Pick("DR", Plus(st, Bits(st, 12, 4))));
    if (Is(t, "ED")) {
        return ExpandPhrase(st, SoulEvilDeeds[Bits(st, 16, 3) % SoulDeedKinds], Bits(st, 2, 4), out, depth);
    }
    if (Is(t, "EM")) return out.Put(Pick("EM", Plus(st, Bits(st, 29, 5))));
    if (Is(t, "FB")) {
        st.counter = 2;
        return ExpandPhrase(st, SoulGoodDeeds[Bits(st, 20, 2) % SoulDeedKinds], Bits(st, 1, 4), out, depth);
    }
    if (Is(t, "FO")) return WriteNoun(out, SoulFoods[Plus(st, Bits(st, 7, 6)) % SoulNounFoods], t.letter);
    if (Is(t, "FR")) return ExpandText(st, Pick("FR", Plus(st, Bits(st, 26, 5))), out, depth);
    if (Is(t, "FW")) {
        st.counter = 3;
        const int k1 = static_cast<int>(Bits(st, 20, 2) % SoulDeedKinds);
        const int k2 = OtherKind(static_cast<int>(Bits(st, 23, 2) % SoulDeedKinds), k1);
        return ExpandPhrase(st, SoulEvilDeeds[k2], Bits(st, 4, 4), out, depth);
    }
    if (Is(t, "GD")) {
        return ExpandPhrase(st, SoulGoodDeeds[Bits(st, 22, 3) % SoulDeedKinds], Bits(st, 4, 4), out, depth);
    }
    if (Is(t, "GO")) return ExpandText(st, Pick("GO", Plus(st, Bits(st, 13, 4)) & 7), out, depth);
    if (Is(t, "HO")) return ExpandPhrase(st, SoulHobbies, Bits(st, 15, 5), out, depth);
    if (Is(t, "IN")) return out.Put(Pick("IN", Plus(st, Bits(st, 29, 7)) & 7));
    if (Is(t, "LN")) return out.Put(Pick("LN", Plus(st, Bits(st, 22, 6))));
    if (Is(t, "ME")) return out.Put(Pick("ME", Plus(st, Bits(st, 5, 3))));
    if (Is(t, "NA")) {
        NameFromSeed(s1, name, sizeof name);
        return out.Put(name);
    }
    if (Is(t, "NO")) {
        // With a number the whole rotated seed is the index; without, six seed bits plus counter.
        const uint32_t v = t.numberCount > 0 ? RotateSeed(st.seed, t.numbers[0]) : Plus(st, Bits(st, 10, 6));
        return WriteNoun(out, SoulObjects[v % SoulNounObjects], t.letter);
    }
    if (Is(t, "NU")) {
        const uint32_t lo = t.numberCount > 0 ? static_cast<uint32_t>(t.numbers[0]) : 0;
        const uint32_t hi = t.numberCount > 1 ? static_cast<uint32_t>(t.numbers[1]) : lo;
        // lo plus ten seed bits scaled by ScaleClamped from 0..1023 onto hi - lo: "&(NU 5)" always
        // writes 5 and "&(NU)" writes 0.
        const uint32_t v = lo + (hi > lo ? ScaleClamped(Bits(st, 0, 10), 1023, hi - lo) : 0);
        char number[16];
        std::snprintf(number, sizeof number, "%u", v);
        return out.Put(number);
    }
    if (Is(t, "OG")) return out.Put(Pick("OG", SeedBits(s1, 22, 5)));
    if (Is(t, "OR")) {
        // Seed bit 1 chooses the alternative; a missing one writes nothing.
        const int side = Bits(st, 1, 1) == 0 ? 0 : 1;
        if (t.alt[side] != nullptr) Expand(st, t.alt[side], t.altLength[side], out, depth + 1);
        return;
    }
    if (Is(t, "PL")) return out.Put(Pick("PL", Plus(st, Bits(st, 11, 6))));
    if (Is(t, "PR")) return out.Put(Pick("PR", Plus(st, SeedBits(s1, 8, 7))));
    if (Is(t, "QO")) return ExpandPhrase(st, SoulQuotes, Bits(st, 15, 4), out, depth);
    if (Is(t, "RA")) return out.Put(st.realm == 1 ? "Hell" : "Heaven");
    if (Is(t, "RE")) return out.Put(Pick("RE", Plus(st, Bits(st, 25, 5)) & 15));
    if (Is(t, "RL")) return out.Put(Pick("RL", Plus(st, Bits(st, 27, 5))));
    if (Is(t, "SH")) return out.Put(Pick("SH", Plus(st, Bits(st, 27, 4))));
    if (Is(t, "SX")) {
        const bool female = Bits(st, 16, 1) != 0;
        // O gives the object pronoun, P the possessive before a noun, N the one standing alone,
        // and anything else the subject.
        switch (t.letter) {
        case 'O': return out.Put(female ? "her" : "him");
        case 'P': return out.Put(female ? "her" : "his");
        case 'N': return out.Put(female ? "hers" : "his");
        default: return out.Put(female ? "she" : "he");
        }
    }
    if (Is(t, "SY")) {
        const SoulWordList list = SoulSynonyms(t.sub);
        if (list.count == 0) return;
        uint32_t v = Plus(st, Bits(st, 6, 4));
        // "dubbed" and its kin are four: the choice masks two bits.
        v = t.sub[0] == 'N' && t.sub[1] == 'N' ? v & 3 : v % static_cast<uint32_t>(list.count);
        return out.Put(list.words[v % static_cast<uint32_t>(list.count)]);
    }
    if (Is(t, "VI")) return out.Put(Pick("VI", Bits(st, 12, 3)));
    if (Is(t, "WS")) {
        st.counter = 1;
        // Permanent souls read other seed bits than the rest; either way OtherKind keeps the deed
        // off the soul's own kind.
        const uint32_t bits = st.permanent ? Bits(st, 13, 4) : Bits(st, 27, 4);
        const int k = OtherKind(static_cast<int>(bits % SoulDeedKinds), OwnKind(st));
        return ExpandPhrase(st, SoulEvilDeeds[k], Bits(st, 7, 4), out, depth);
    }
    if (Is(t, "ZO")) return out.Put(Pick("ZO", Plus(st, Bits(st, 2, 4))));
}

// The capitalise flag after `text`, from `flag` before it: set by a full
// stop, question or exclamation mark, cleared by a letter or a digit.
int CapitaliseAfter(const char* text, size_t length, int flag) {
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '.' || c == '?' || c == '!') {
            flag = 1;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            flag = 0;
        }
    }
    return flag;
}

// Copies up to inLength characters or a NUL, expanding each "&" that begins a token ending inside
// this span; an "&" that does not is copied as it stands. Plain characters are upper-cased while
// the flag is set and update it by the same rule as CapitaliseAfter.
void Expand(SoulTextState& st, const char* in, size_t inLength, Out& out, int depth) {
    if (depth > SoulExpandDepthMax) return;
    const char* end = in + inLength;
    for (const char* p = in; p < end && *p != '\0';) {
        if (*p == '&') {
            Token t;
            // The end test keeps a token from running past the OR alternative or format part being
            // expanded.
            if (ParseToken(p, &t) && t.end <= end) {
                const size_t before = out.length;
                const int wasCapital = st.capitalise;
                WriteToken(st, t, out, depth);
                // A token that writes nothing leaves the flag as it was, so the flag set by
                // "&(CP)" carries to the next output.
                if (out.length > before) {
                    // The token's first character starts the sentence when
                    // one was due; the flag then follows what the token
                    // wrote, so that an output ending a sentence ("Holy
                    // smoke!") capitalises what comes after it.
                    if (wasCapital) {
                        out.text[before] = static_cast<char>(std::toupper(static_cast<unsigned char>(out.text[before])));
                    }
                    st.capitalise = CapitaliseAfter(out.text + before, out.length - before, wasCapital);
                }
                p = t.end;
                continue;
            }
        }
        const char c = *p++;
        out.Put(st.capitalise ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        if (c == '.' || c == '?' || c == '!') {
            st.capitalise = 1;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            st.capitalise = 0;
        }
    }
}

}  // namespace

// Appends after the first length characters already in out, clipped to capacity - 1, and returns
// the final length; a null out or zero capacity writes nothing and returns 0.
size_t ExpandTokens(SoulTextState& st, const char* in, char* out, size_t length, size_t capacity, int depth) {
    if (out == nullptr || capacity == 0) return 0;
    if (length >= capacity) length = capacity - 1;
    Out o{out, length, capacity};
    out[length] = '\0';
    if (in != nullptr) Expand(st, in, std::strlen(in), o, depth);
    return o.length;
}

// Five seed bits from bit 0, wrapped by the number of templates.
int SoulTemplateOf(uint32_t seed) { return static_cast<int>(SeedBits(seed, 0, 5) % SoulTemplateCount); }

// A free slot gives an empty string and 0; otherwise returns the length written, at most capacity
// - 1.
size_t SoulBiographyText(const TrackedSoulSlot& slot, uint32_t year, char* text, size_t capacity) {
    if (text == nullptr || capacity == 0) return 0;
    text[0] = '\0';
    if (slot.state == TrackedFree) return 0;
    const uint32_t seed = slot.seed;
    const SoulTemplate& tp = SoulTemplates[SoulTemplateOf(seed)];
    const int g1 = tp.groups[0], g2 = tp.groups[1], g3 = tp.groups[2];
    // The template's words lie in three groups one after another: with groups 3, 2 and 4, the
    // second word is word 3 or 4 and the third one of words 5 to 8.
    const char* words[3] = {
        tp.words[SeedBits(seed, 10, 4) % static_cast<uint32_t>(g1)],
        tp.words[g1 + SeedBits(seed, 11, 4) % static_cast<uint32_t>(g2)],
        tp.words[g1 + g2 + SeedBits(seed, 12, 4) % static_cast<uint32_t>(g3)],
    };
    // The format with its words put in (not a printf format: only "%s").
    char filled[SoulBiographyBytes * 2];
    Out f{filled, 0, sizeof filled};
    filled[0] = '\0';
    int used = 0;
    // Holes past the third are dropped and a "%" not followed by "s" is copied; a filled format
    // longer than the buffer is cut short by Out.
    for (const char* p = tp.format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (used < 3) f.Put(words[used++]);
            ++p;
            continue;
        }
        f.Put(*p);
    }
    SoulTextState st{seed, slot.realm, slot.permanent != 0, slot.kind % SoulDeedKinds, year};
    // Told-by templates make ExpandPhrase prefer the records' own-words phrases.
    st.ownWords = tp.voice == SoulToldBy;
    return ExpandTokens(st, filled, text, 0, capacity);
}
