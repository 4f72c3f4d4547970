// The deeds, quotes and hobbies of the biographies: phrases that hold
// tokens themselves, by virtue or sin kind.
#include "windows/soulview/soul_words.h"

namespace {

// Defines a constant table of phrases and checks at compile time that it holds exactly n entries.
// For the paired tables below, giving both halves the same n is what keeps a phrase and its
// own-words retelling at the same index.
#define PHRASES(name, n, ...)                            \
    const char* const name[] = {__VA_ARGS__};            \
    static_assert(sizeof name / sizeof name[0] == (n), #name " has the wrong size")

// Good deeds by virtue: contentment, charity, temperance, diligence,
// chastity, peace, humility.
PHRASES(kContent, 4, "never once complaining about the &(FOP)", "being happy with a single &(NOS)",
        "smiling through &(DI)", "living forty years in a &(PL) without a grumble");
// Token arguments follow the code inside the brackets, as NU with two numbers here. Codes such as
// AN, CU and CI are word lists of soul_words.cpp, so one phrase can nest words from several
// tables.
PHRASES(kCharity, 5, "giving &(NU 3 900) &(CU) to an orphaned &(AN)", "donating a &(NOS) to the poor",
        "feeding the hungry of &(CI) with &(FOP)", "lending &(SXP) &(BP) to science",
        "buying a round of &(DR) for total strangers");
PHRASES(kTemperance, 6, "refusing a second helping of &(FOP)", "drinking only &(DR) on Sundays",
        "eating &(ME) with a teaspoon", "sharing one &(FOS) among &(NU 4 12) people",
        "quitting &(AC) cold turkey", "skipping &(ME) for &(NU 2 30) years");
PHRASES(kDiligence, 5, "working &(NU 70 120) hours a week as a &(PR)", "polishing every &(NOS) in &(CI)",
        "never missing a day at the &(PL)", "finishing the crossword in &(NU 2 9) minutes",
        "filing &(NU 5 400) tax returns early");
PHRASES(kChastity, 5, "wearing &(CL) to bed", "taking a vow of silence in &(RE)",
        "blushing at the sight of a &(NOS)", "never dancing at &(CH)", "keeping &(SXP) &(BP) covered at all times");
PHRASES(kPeace, 6, "hugging a &(PR)", "settling a feud between a &(AN) and its landlord", "forgiving &(SXP) &(FR)",
        "planting &(FOP) in the &(PL)", "singing lullabies to &(IN)", "turning the other &(BP)");
PHRASES(kHumility, 4, "letting a &(AN) win at cards", "admitting &(SXS) was wrong about the &(FOP)",
        "sweeping the floor at &(RE)", "wearing &(CL) without shame");

// Evil deeds by sin: envy, avarice, gluttony, sloth, lust, wrath, pride.
// Each as a biography tells it of the soul (his, her), then as the soul
// tells it in its farewell letter (my, me): there in words of their own,
// none that the letter's other lines draw from a table (its object,
// garment, animal and place, its greeting's person and its postscript's
// quote), so that nothing in a letter is named twice. Null: the same words.
PHRASES(kEnvy, 5, "keying the hearse of a &(PR)", "coveting &(SXP) neighbour's &(NOS)",
        "poisoning a prize-winning &(FOS)", "sulking for &(NU 3 40) years over a &(NOS)",
        "stealing &(CL) from a &(PR)");
// Entry i retells kEnvy[i] in the soul's own words. For example, "keying the hearse of a &(PR)"
// becomes "keying the undertaker's new car", so the letter names no profession that its greeting
// line may also name.
PHRASES(kEnvyMine, 5, "keying the undertaker's new car", "coveting the vicar's &(CO) sports car",
        "poisoning a prize-winning marrow", "sulking for &(NU 3 40) years over a parking ticket",
        "stealing the magistrate's &(CO) wig");
// Three entries begin with &(SY ST), a pick from the synonym list ST (pinching, nicking and the
// like) rather than from the word lists, so the verb varies while the rest of the phrase stays the
// same.
PHRASES(kAvarice, 14, "&(SY ST) &(NU 2 900) &(CU) from the collection plate", "selling &(SXP) &(FR) for scrap",
        "charging rent to &(SXP) own &(RL)", "&(SY ST) a &(NOS) from a blind &(PR)",
        "hoarding &(NU 100 9000) &(FOP) in the attic", "pawning &(SXP) &(RL)'s &(BP)",
        "counterfeiting &(CU)", "tipping exactly nothing at &(RE)", "&(SY ST) the pennies off a dead &(AN)",
        "running a pyramid scheme in &(CI)", "selling fake &(FOP) at the &(PL)",
        "auctioning off the &(NOP) of &(CI)", "swindling a &(PR) out of &(SXP) &(NOS)",
        "never once paying for &(DR)");
// Nulls stand at indexes 0, 6 and 9, whose plain phrases hold no possessive, so the letter uses
// them as they stand. The other entries replace SXP and the table words with fixed wording.
PHRASES(kAvariceMine, 14, nullptr, "selling my own twin for scrap", "charging rent to my own grandchildren",
        "&(SY ST) the tin cup of a blind busker", "hoarding &(NU 100 9000) tins of beans in the attic",
        "pawning a widow's wedding ring", nullptr, "tipping exactly nothing at &(CH)",
        "&(SY ST) the pennies off a dead man's eyes", nullptr, "selling fake holy relics at the church fete",
        "auctioning off the church bells of &(CI)", "swindling &(NU 3 40) pensioners out of their savings",
        "never once paying for a round");
// &(SY GO) reads the synonym list GO (gorging, eating, feasting), while a bare &(GO) elsewhere is
// an exclamation: the same two letters name different lists in the two lookups.
PHRASES(kGluttony, 8, "&(SY GO) on &(NU 12 80) &(FOP) in one sitting", "eating &(SXP) &(RL)'s &(ME)",
        "licking the plates at &(RE)", "drinking a bathtub of &(DR)", "swallowing a &(NOS) whole",
        "&(SY GO) on &(FOP) at a funeral", "eating the display &(FOP) at the &(PL)",
        "having &(ME) &(NU 5 11) times a day");
// Only NU and SY tokens survive from the plain phrases; everything else is fixed wording.
PHRASES(kGluttonyMine, 8, "&(SY GO) on &(NU 12 80) cream cakes in one sitting",
        "eating my own wedding cake before the wedding", "licking the plates at every wake in town",
        "drinking a bathtub of milkshake", "swallowing a birthday cake whole", "&(SY GO) on the wreaths at a funeral",
        "eating the display fruit at the supermarket", "having dinner &(NU 5 11) times a day");
PHRASES(kSloth, 10, "sleeping through &(SXP) own wedding", "not getting out of bed for &(NU 2 19) years",
        "letting a &(AN) do &(SXP) homework", "napping at the &(PL)", "leaving &(FOP) to rot in the sink",
        "never returning a &(NOS)", "watching paint dry for a living", "sending &(SXP) &(RL) to work instead",
        "growing moss on &(SXP) &(BP)", "avoiding &(AC) for &(NU 3 60) years");
// Nulls at 1, 6 and 9 keep the plain phrase. The others trade SXP for "my" and table words for
// fixed ones, as the animal becomes "the cat". Growing moss keeps &(BP), which is none of the
// letter's other words.
PHRASES(kSlothMine, 10, "sleeping through my own wedding", nullptr, "letting the cat do my homework",
        "napping on duty at the fire station", "leaving the washing-up to rot in the sink",
        "never returning a library book", nullptr, "sending my twin to work instead", "growing moss on my &(BP)",
        nullptr);
PHRASES(kLust, 12, "winking at a &(PR)", "flirting with a &(AN) at &(CH)", "writing love letters to a &(NOS)",
        "dancing on the tables at &(CH)", "ogling the &(FOP) at the &(PL)",
        "running off with &(SXP) &(FR)'s &(PR)", "wearing &(CL) in public", "serenading &(NU 2 40) widows",
        "smuggling &(FOP) into &(RE)", "leering at &(SXP) &(RL)'s &(BP)", "proposing to a &(PR) at a funeral",
        "eloping with a &(AN)");
// Nulls at 3 and 7 keep the plain phrase, whose night club and number are none of the letter's
// other words. &(CO) draws from the colour list, which in the shown tables only the own-words
// deeds use.
PHRASES(kLustMine, 12, "winking at a bishop", "flirting with a lamppost at &(CH)",
        "writing love letters to a vending machine", nullptr, "ogling the mannequins at the department store",
        "running off with the mayor's chauffeur", "wearing &(CO) underpants in public", nullptr,
        "smuggling saucy postcards into a convent", "leering at the postman's &(BP)",
        "proposing to the widow at a funeral", "eloping with a scarecrow");
PHRASES(kWrath, 9, "throwing a &(NOS) at a &(PR)", "biting a &(AN)", "starting a brawl at &(CH)",
        "kicking &(SXP) &(RL) in the &(BP)", "shouting at &(IN)", "setting fire to the &(PL)",
        "strangling a &(FOS)", "insulting &(NU 10 300) mourners", "punching a &(PR) in &(CI)");
// Nulls at 2, 4 and 7 keep the plain phrase unchanged.
PHRASES(kWrathMine, 9, "throwing a brick at a street performer", "biting a police horse", nullptr,
        "kicking a choirboy in the &(BP)", nullptr, "setting fire to the village hall", "strangling a snowman",
        nullptr, "punching a tourist in &(CI)");
// &(SXO)self gives the reflexive form, which the own-words table writes as "myself".
PHRASES(kPride, 6, "naming &(NU 2 14) children after &(SXO)self", "building a statue of &(SXO)self out of &(FOP)",
        "refusing to be seen with a &(PR)", "wearing &(CL) to church to show off",
        "claiming to have invented the &(NOS)", "admiring &(SXP) &(BP) in every mirror");
PHRASES(kPrideMine, 6, "naming &(NU 2 14) children after myself", "building a statue of myself out of butter",
        "refusing to be seen with my own family", "wearing a crown of &(CO) velvet to church to show off",
        "claiming to have invented the wheel", "admiring my &(BP) in every mirror");

// The quotes name no object: they close texts that name one already.
PHRASES(kQuote, 12, "\"&(GO) Is that a ghost?\"", "\"Who ordered the &(FOP)?\"", "\"Pass the &(DR), &(BN).\"",
        "\"I told you I was ill.\"", "\"Don't touch my stamp collection!\"", "\"Is it &(ME) yet?\"",
        "\"That &(AN) looks hungry.\"", "\"I can fix that with a hammer.\"", "\"Tell my cat I &(EM) it.\"",
        "\"Hold my &(DR) and watch this.\"", "\"Which way to &(RA)?\"", "\"It's only a little &(BF).\"");
// The single entry is itself a token, so every hobby is an expansion of the activity list AC.
PHRASES(kHobby, 1, "&(AC)");

#undef PHRASES

// Builds a record in the order: format, entry count taken from the array's size, table, and a null
// own-words table.
#define RECORD(format, table) {format, static_cast<int>(sizeof table / sizeof table[0]), table, nullptr}
// Works like RECORD, with the own-words table last. The size of that table is not counted, so it
// relies on the static_assert giving both tables the same n.
#define TOLD(format, table, mine) {format, static_cast<int>(sizeof table / sizeof table[0]), table, mine}

}  // namespace

// Indexed by virtue kind in the order of the virtue comment above, which is also the order of
// kVirtues in soul_words.cpp; each format is a bare "%s".
const SoulPhraseRecord SoulGoodDeeds[SoulDeedKinds] = {
    RECORD("%s", kContent), RECORD("%s", kCharity),  RECORD("%s", kTemperance), RECORD("%s", kDiligence),
    RECORD("%s", kChastity), RECORD("%s", kPeace),   RECORD("%s", kHumility),
};
// Indexed by sin kind, envy first and pride last; every entry carries its own-words table.
const SoulPhraseRecord SoulEvilDeeds[SoulDeedKinds] = {
    TOLD("%s", kEnvy, kEnvyMine), TOLD("%s", kAvarice, kAvariceMine), TOLD("%s", kGluttony, kGluttonyMine),
    TOLD("%s", kSloth, kSlothMine), TOLD("%s", kLust, kLustMine),       TOLD("%s", kWrath, kWrathMine),
    TOLD("%s", kPride, kPrideMine),
};
// A quote is one whole phrase, quotation marks included.
const SoulPhraseRecord SoulQuotes = RECORD("%s", kQuote);
const SoulPhraseRecord SoulHobbies = RECORD("%s", kHobby);
