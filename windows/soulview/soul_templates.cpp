// The eighteen biography templates: a format with up to three "%s" and the
// words of its three groups, one after the other.
#include "windows/soulview/soul_words.h"

namespace {

// Defines a constant word array and checks its total at compile time. The check covers only the
// total, not how the template's three group sizes split it, so a word added to a table must also
// be counted in that template's group sizes. In every template the group sizes add up to the
// table's n: kNews's 17, 9 and 5 make 31. kIdentity's three empty words let its format end in
// %s%s%s without adding any text.
#define WORDS(name, n, ...)                              \
    const char* const name[] = {__VA_ARGS__};            \
    static_assert(sizeof name / sizeof name[0] == (n), #name " has the wrong size")

// A short character sketch.
WORDS(kSketch, 3, "&(AJ)", "So &(SXS) spends eternity &(AC) in &(RA).", "Born under &(ZO), of course.");
// A wanted poster.
WORDS(kWanted, 11, "grand theft of a &(NOS)", "illegal &(AC)", "impersonating a &(PR)", "smuggling &(FOP)",
      "cruelty to a &(AN)", "indecent exposure in &(CL)", "loitering in a &(PL)", "forging &(CU)", "arson at &(RE)",
      "&(NU 50 5000) &(CU)", "Approach with a &(NOS) and caution.");
// A memorial report.
WORDS(kMemorial, 3, "&(AJ)", "&(DR)", "&(SH)");
// A newcomer's portrait.
WORDS(kNewcomer, 3, "&(AJ)", "&(FOP)", "&(IN)");
// A nickname portrait.
// The nicknames are names: every word of them capitalised.
WORDS(kNickname, 6, "the &(CP)&(AJ) &(CP)&(AN)", "Old &(CP)&(AJ)-Face", "the Terror of &(CI)", "&(CP)&(AJ) &(LN)",
      "a &(BN)", "&(DI)");
// A news flash.
WORDS(kNews, 31, "exploded", "was eaten by a &(AN)", "fell into a vat of &(DR)", "choked on a &(FOS)",
      "was struck by a falling &(NOS)", "laughed &(SXO)self to death", "was trampled by &(IN)",
      "tripped over a &(NOS)", "was mistaken for a &(FOS)", "sneezed fatally", "lost a fight with &(SH)",
      "was buried alive in &(FOP)", "spontaneously combusted at &(CH)", "was flattened by a &(NOS)",
      "ate &(SXP) own &(BP)", "was bored to death by &(SXP) &(RL)", "drowned in &(BF)",
      "the &(LN) family", "&(SH)", "a &(AJ) &(AN)", "a passing &(AN)", "&(SXP) &(FR)", "the staff of &(RE)",
      "a tourist from abroad", "a very surprised &(SH)", "nobody in particular",
      "Film at eleven.", "More after the weather.", "Details are sketchy.", "Flowers are not required.",
      "Sport follows.");
// An obituary.
WORDS(kObituary, 6, "peacefully", "noisily", "in a &(PL)", "after &(ME)", "&(FOP)", "&(DR)");
// A game-show introduction.
WORDS(kGameShow, 17, "a &(AJ) &(PR)", "a part-time &(PR)", "a retired &(PR)", "an amateur &(AN) trainer",
      "a champion of &(AC)", "a notorious &(PR)", "the pride of &(SXP) street", "a disgraced &(PR)",
      "a former &(PR)", "a &(AJ) &(AN) lover", "a lifelong fan of &(DR)", "a &(ZO) with ambition",
      "a year's supply of &(FOP)", "a brand new &(NOS)", "&(NU 10 999) &(CU)", "a weekend in Limbo",
      "Let's play Judgement Day!");
// An identity card.
WORDS(kIdentity, 3, "", "", "");
// A personal advertisement.
WORDS(kPersonal, 10, "&(AJ)", "lonely", "well-preserved", "slightly used", "&(AC)", "&(FOP)", "walks in the &(PL)",
      "a fellow &(ZO)", "someone who likes &(DR)", "a soulmate from &(CI)");
// An essay on good and evil.
WORDS(kEssay, 15, "good", "wicked", "virtuous", "rotten", "saintly", "dreadful", "average", "misunderstood",
      "unremarkable", "&(BS)", "&(GD)", "&(FB)", "kindness to a &(AN)", "remembering &(SXP) &(RL)'s birthday",
      "Discuss.");
// Two spotlight profiles.
WORDS(kSpotlightOne, 13, "&(AC)", "eating &(FOP)", "drinking &(DR)", "visiting &(CI)", "dining at &(RE)",
      "the &(AN)", "taxes", "&(IN)", "any &(PR)", "Mondays", "&(DI)", "&(FOP)", "Next week: another soul.");
// Some words appear twice, and a repeated word takes two of its group's slots. With sizes 8, 7 and
// 7, the regrets group is indexes 15..21 and holds &(ED) at both 15 and 21. By contrast, &(SH) at
// 6 and at 8 falls once in the first group and once in the hero group.
WORDS(kSpotlightTwo, 22, "&(DR)", "&(FOP)", "&(CU)", "&(CL)", "&(NOP)", "the &(AN)", "&(SH)", "&(CH)",
      "&(SH)", "&(SXP) &(RL)", "&(SXP) &(FR)", "the chef at &(RE)", "the &(AN) next door", "Granny &(LN)", "&(SXO)self",
      "&(ED)", "&(GD)", "&(FW)", "&(WS)", "&(BS)", "&(FB)", "&(ED)");
// A farewell letter, in the soul's own words.
WORDS(kFarewell, 14, "Dear &(RL)", "Dear &(FR)", "Dear Sir or Madam", "To whom it may concern",
      "Dear fellow victim of &(DI)", "Dear fellow &(PR)", "Dear &(LN) family", "To &(SH)", "Dear staff of &(RE)",
      "Dear people of &(CI)", "Dear tax office", "Dear diary", "Yours from beyond the grave,", "&(QO)");
// A detective story.
WORDS(kDetective, 3, "&(PL)", "&(NOS)", "&(PR)");
// A nightmare.
WORDS(kNightmare, 3, "&(IN)", "&(FOP)", "&(CL)");
// A coroner's report.
WORDS(kCoroner, 3, "&(OG)", "&(NOS 9)", "&(DI)");
// A list of what the soul was not.
WORDS(kNot, 3, "team player", "&(AN)", "&(SH)");

#undef WORDS

}  // namespace

// Indexed by the number SoulTemplateOf returns (0..17). Each entry holds the format, the sizes of
// its three word groups, the word table and who tells it. The n-th %s takes a word from the n-th
// group: kWanted's {9, 1, 1} makes the first %s one of the nine crimes, the second the reward at
// index 9 and the third the closing sentence at index 10. Every format here has exactly three %s.
// Only the farewell letter is marked SoulToldBy; all others are SoulToldOf.
const SoulTemplate SoulTemplates[SoulTemplateCount] = {
    {"&(NA) was a %s &(PR) from &(CI). &(NA)'s most memorable deed was &(BS). Regrettably, &(NA)'s habit of "
     "&(FB) did not make up for &(SXP) &(FW). %s %s",
     {1, 1, 1}, kSketch, SoulToldOf},
    {"WANTED! For %s.\n\n&(NA), also &(SY NN) \"the &(CP)&(AN)\", last seen in &(CI) wearing &(CL). Wanted for "
     "&(ED) and &(WS). Reward: %s. %s",
     {9, 1, 1}, kWanted, SoulToldOf},
    {"In memoriam: &(NA) &(LN), %s &(PR), beloved by &(SXP) &(RL) and by nobody else. &(SXS) will be remembered for &(GD), and "
     "forgotten for &(ED). The wake will be held at &(RE); bring your own %s. Music by %s.",
     {1, 1, 1}, kMemorial, SoulToldOf},
    {"Please welcome &(NA) to &(RA)! A %s newcomer from &(CI), &(SXS) arrived with a suitcase of %s and a "
     "&(NOS). Likes: &(AC). Dislikes: %s. Known for &(GD) and, less fondly, &(ED).",
     {1, 1, 1}, kNewcomer, SoulToldOf},
    {"To &(SXP) friends &(NA) was simply %s. Enemies called &(SXO) %s, and &(SXP) &(RL) called &(SXO) nothing at "
     "all after &(FW). &(SXS) died of %s at the age of &(NU 40 99).",
     {4, 1, 1}, kNickname, SoulToldOf},
    {"NEWS FLASH! &(NA), a &(PR) from &(CI), %s today at &(RE). Witnesses blame %s. &(SXS) had been &(SY FO) "
     "famous for &(ED). %s",
     {17, 9, 5}, kNews, SoulToldOf},
    {"&(NA) &(LN) (born &(DA)) passed away %s. &(SXS) was a &(PR), a &(ZO) and devoted to &(SXP) &(RL). &(SXS) "
     "will be missed by the staff of &(RE) and by &(SXP) &(AN). In lieu of flowers, send %s. Drinks: %s.",
     {4, 1, 1}, kObituary, SoulToldOf},
    {"&(GO) Our next contestant is %s from &(CI)! &(SXS) enjoys &(AC) and once won a prize for &(GD). Tonight "
     "&(SXS) plays for %s! %s",
     {12, 4, 1}, kGameShow, SoulToldOf},
    {"Name:   &(NA)\nHeight: &(NU 122 152) cm\nWeight: &(NU 68 95) kg\nDOB.:   &(DA)\nHome:   &(CI)\n\nWorst "
     "Deeds:\n  &(FW)\n  &(WS)\n\nBest Deeds:\n  &(FB)\n  &(BS)\n\n&(OR (Favorite pastime) (Hobby)):\n  "
     "&(HO)\n\nFamous last words:\n  &(QO)%s%s%s",
     {1, 1, 1}, kIdentity, SoulToldOf},
    {"PERSONAL: %s &(AJ) &(PR), &(NU 25 99), &(VI) but only on weekends, into %s, seeks %s for eternal "
     "companionship. No &(AN) owners. Must enjoy &(ME) at &(RE). Write to &(NA), &(RA).",
     {4, 3, 3}, kPersonal, SoulToldOf},
    {"Was &(NA) %s? On the one hand, &(SXS) is known for %s. On the other hand, there was &(ED), and the &(FOP) "
     "incident. &(OR (The jury is still out.) (Judgement was swift.)) %s",
     {9, 5, 1}, kEssay, SoulToldOf},
    {"Soulview Spotlight: &(NA)\nFavorite pastime: %s\nFavorite enemy: %s\nSign: &(ZO)\nBest deed: &(GD)\nWorst "
     "deed: &(ED)\n\n%s",
     {5, 7, 1}, kSpotlightOne, SoulToldOf},
    {"Soulview Spotlight: &(NA) &(LN)\nCan't live without: %s\nHero: %s\nProfession: &(PR)\n\nIn &(SXP) own "
     "words: &(QO)\n\nWhat &(SXS) regrets most: %s",
     {8, 7, 7}, kSpotlightTwo, SoulToldOf},
    {"%s,\n\nBy the time you read this I will be in &(RA). I am sorry about &(ED), and about the &(NOS). "
     "Please feed the &(AN) and take &(CL) back to the &(PL) for me. I always &(EM) you.\n\n%s\n&(NA)\n\nP.S. %s",
     {12, 1, 1}, kFarewell, SoulToldBy},
    {"It was a dark night in &(CI). Detective &(LN) found the body in the %s, clutching a %s. The suspect: &(NA), "
     "a &(PR) &(SY FO) seen &(AC). The motive: &(WS). The verdict: the %s did it.",
     {1, 1, 1}, kDetective, SoulToldOf},
    {"Every night &(NA) dreams the same dream: &(SXS) is chased through a &(PL) by %s, wearing nothing but %s "
     "and %s borrowed from &(SXP) &(RL). &(GO) &(SXS) wakes up in &(RA).",
     {1, 1, 1}, kNightmare, SoulToldOf},
    {"CORONER'S REPORT. Subject: &(NA). Cause of death: a &(FOS) lodged in the %s. Also found: one %s, a &(NOS) "
     "and traces of &(BF). Contributing factors: %s, &(AC) and &(ED).",
     {1, 1, 1}, kCoroner, SoulToldOf},
    {"Things &(NA) was not: a &(VI) person, a %s, a %s, tidy, on time, or %s. Things &(NA) was: a &(AJ) &(PR) "
     "who loved &(AC) and will be remembered for &(FB).",
     {1, 1, 1}, kNot, SoulToldOf},
};
