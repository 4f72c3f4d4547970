// The simple word lists of the biographies (the deeds, quotes and templates
// are in soul_phrases.cpp and soul_templates.cpp).
#include <cstring>

#include "windows/soulview/soul_words.h"

namespace {

// Uses the same pattern as the other word files: a constant array whose size must equal n at
// compile time.
#define WORDS(name, n, ...)                              \
    const char* const name[] = {__VA_ARGS__};            \
    static_assert(sizeof name / sizeof name[0] == (n), #name " has the wrong size")

// AC: the activities, read by &(AC) tokens and, through the one-entry hobby table, by every hobby.
WORDS(kActivities, 29, "juggling live coals", "alphabetising the damned", "knitting with barbed wire",
      "polishing halos", "yodelling at funerals", "collecting toenail clippings", "arguing with parking meters",
      "licking envelopes for fun", "counting ceiling tiles", "stuffing small regrets", "sulking competitively",
      "sniffing old library books", "breeding sarcastic parrots", "whittling spoons out of spite",
      "judging other people's lawns", "ironing socks", "hoarding ketchup sachets", "tap dancing on graves",
      "reading tax law aloud", "bird-watching through keyholes", "re-gifting fruitcake", "napping for sport",
      "building ships in bottles of gin", "writing angry letters to the weather", "dusting the cat",
      "playing the spoons badly", "inventing new smells", "sculpting lint", "having staring contests with fish");
// AJ: bare adjectives without an article, so phrases write "a &(AJ) &(PR)" themselves.
WORDS(kAdjectives, 21, "greasy", "smug", "wobbly", "damp", "sticky", "pompous", "flatulent", "lumpy",
      "half-baked", "suspicious", "moist", "crusty", "lukewarm", "fuzzy", "squeaky", "twitchy", "bloated",
      "pungent", "soggy", "gormless", "sanctimonious");
WORDS(kAnimals, 14, "weasel", "goat", "wombat", "badger", "llama", "ferret", "walrus", "toad", "hamster",
      "platypus", "vulture", "slug", "hedgehog", "baboon");
WORDS(kBodyFluids, 8, "sweat", "drool", "earwax", "bile", "snot", "spit", "gravy-coloured ooze",
      "nervous perspiration");
WORDS(kInsults, 9, "nincompoop", "dunderhead", "twit", "numbskull", "windbag", "clod", "nitwit", "dingbat",
      "pillock");
// BP: written after a possessive or "the", as in "kicking &(SXP) &(RL) in the &(BP)".
WORDS(kBodyParts, 41, "nose", "left elbow", "big toe", "earlobe", "kneecap", "eyebrow", "belly button",
      "chin", "pinkie", "shin", "scalp", "nostril", "armpit", "ankle", "cheek", "forehead", "heel", "wrist",
      "thumb", "lower lip", "tongue", "back teeth", "collarbone", "hip", "shoulder blade", "knuckles",
      "tailbone", "neck", "buttocks", "eyelid", "gums", "calf", "upper lip", "sideburns", "jaw", "navel lint",
      "ribs", "palm", "instep", "funny bone", "double chin");
WORDS(kNightClubs, 12, "the Sulphur Lounge", "Club Limbo", "the Velvet Coffin", "the Pearly Disco",
      "Brimstone Bob's", "the Halo Hut", "the Last Gasp", "Club Purgatory", "the Fiery Flamingo",
      "the Cloud Nine Cellar", "the Pitchfork Palace", "the Eternal Happy Hour");
WORDS(kCities, 11, "Lower Grumbleton", "Sludgeford", "Much Wallowing", "Port Dismal", "East Nowhere",
      "Bogsworth-on-Mire", "Little Tedium", "Grimsby Flats", "Saint Mediocre", "Upper Drabley", "Mudchester");
// CL: each garment brings its own article or none ("socks with sandals"), so phrases write
// "wearing &(CL)" without one.
WORDS(kGarments, 28, "a plaid cummerbund", "socks with sandals", "a sequinned onesie", "a tartan tutu",
      "a moth-eaten cardigan", "a fishnet poncho", "leather lederhosen", "a beige safari suit",
      "a polka-dot cape", "a velvet tracksuit", "a feather boa", "rubber waders", "a lime-green leisure suit",
      "a crocheted bikini", "a toga made of curtains", "a bowling shirt", "clown shoes", "a corduroy kilt",
      "a tinfoil hat", "a paisley smoking jacket", "thermal long johns", "a hairnet", "a wedding dress",
      "a chicken costume", "a sombrero", "flared trousers", "a monocle and nothing else", "an apron");
// CO: in the shown tables, only the own-words deeds use colours, as in "the vicar's &(CO) sports
// car".
WORDS(kColours, 18, "puce", "mauve", "beige", "chartreuse", "mustard", "taupe", "bile green", "salmon",
      "magenta", "khaki", "burnt orange", "tangerine", "lilac", "avocado", "fuchsia", "teal", "ochre",
      "liver brown");
WORDS(kCurrencies, 15, "pennies", "soul-shekels", "halo-dollars", "brimstone bucks", "doubloons",
      "karma coins", "bottle caps", "harp-notes", "ghost guineas", "cherub chits", "grudge groats",
      "limbo lira", "pitch-pesos", "sin-cents", "cloud crowns");
// DI: diseases carry their own article, so "died of &(DI)" and "fellow victim of &(DI)" read
// correctly without one.
WORDS(kDiseases, 10, "the galloping grumps", "chronic smugness", "foot rot", "the vapours", "terminal dandruff",
      "acute hiccups", "ingrown everything", "scurvy", "the Monday flu", "a rash of unknown origin");
WORDS(kDrinks, 12, "lukewarm cocoa", "turnip schnapps", "flat cola", "brimstone brandy", "prune juice",
      "nectar spritzer", "swamp water", "elderberry gin", "cold tea", "cloud milk", "sulphur stout",
      "holy water on the rocks");
WORDS(kFeelings, 10, "loathe", "adore", "fear", "envy", "pity", "tolerate", "worship", "resent", "ignore",
      "secretly admire");
// FR: the first entry is itself a token, so one of the five entries expands further into the
// relatives list RL.
WORDS(kRelations, 5, "&(RL)", "best friend", "landlord", "neighbour", "parole officer");
// GO: two exclamations hold tokens of their own, so the result can nest another expansion, as "Oh,
// &(BN)!" takes an insult.
WORDS(kExclamations, 8, "Great gravy!", "Heavens to Betsy!", "Holy smoke!", "Well, I'll be damned!",
      "Good grief!", "Blistering brimstone!", "Sweet &(FOS)!", "Oh, &(BN)!");
WORDS(kPests, 8, "a swarm of locusts", "a plague of frogs", "a horde of termites", "a cloud of midges",
      "a nest of wasps", "a colony of bedbugs", "a stampede of cockroaches", "a flock of pigeons");
WORDS(kSurnames, 31, "Puddlefoot", "Grimsby-Wattle", "Snodgrass", "Muckleberry", "Fizzwhistle",
      "Bottomley-Crump", "Wigglesworth", "Ploughshaft", "Turnipseed", "Gubbins", "Crumblehorn", "Mothball",
      "Pickering-Snook", "Dribbleton", "Quagmire", "Nettlebed", "Fusspot", "Higgleby", "Sprocket", "Bunion",
      "Scrimshaw", "Waffleton", "Grubstake", "Pennywhistle", "Lumpkin", "Sludge", "Gristle", "Noodleman",
      "Frumpington", "Cabbagepatch", "Wormwood");
// ME: meals keep their own article where they need one ("a midnight snack").
WORDS(kMeals, 6, "breakfast", "brunch", "lunch", "afternoon tea", "supper", "a midnight snack");
WORDS(kOrgans, 19, "liver", "spleen", "gall bladder", "appendix", "left kidney", "pancreas", "colon",
      "tonsils", "small intestine", "stomach", "lungs", "heart", "bladder", "thyroid", "large intestine",
      "right kidney", "duodenum", "oesophagus", "adenoids");
// PL: places without an article; phrases add "a" or "the" before &(PL).
WORDS(kPlaces, 26, "bus shelter", "car wash", "launderette", "bowling alley", "dentist's waiting room",
      "public toilet", "sewage works", "garden centre", "bingo hall", "petrol station", "chip shop",
      "used car lot", "tax office", "morgue", "slaughterhouse", "hairdresser's", "motorway service station",
      "waxworks", "car park", "pawn shop", "tanning salon", "funeral parlour", "cattle market", "cinema",
      "zoo", "skating rink");
// PR: professions without an article, so phrases add one, as in "a &(PR) from &(CI)".
WORDS(kProfessions, 55, "chartered accountant", "dentist", "traffic warden", "clown", "tax inspector", "plumber",
      "lawyer", "mime", "dodgy estate agent", "dog groomer", "chimney sweep", "lion tamer", "butcher", "poet",
      "door-to-door seller", "hairdresser", "gravedigger", "snake-oil seller", "bus driver", "tattooist",
      "politician", "pickpocket", "pastry chef", "sword swallower", "telemarketer", "bailiff",
      "wedding planner", "magician's assistant", "rat catcher", "lifeguard", "fortune teller", "taxidermist",
      "part-time ice-cream seller", "bouncer", "chiropodist", "stunt double", "librarian", "barrel-organ grinder", "ventriloquist",
      "debt collector", "stamp dealer", "nightclub singer", "used-car dealer", "sewer inspector", "cinema usher",
      "cheese maker", "beekeeper", "tuba player", "knife thrower", "second-hand coffin dealer", "lollipop warden",
      "snail racer", "ghost writer", "town crier", "professional mourner");
WORDS(kRestaurants, 16, "the Greasy Halo", "Burger Inferno", "the Damned Good Diner", "the Last Supper Club",
      "Cafe Purgatorio", "the Sizzling Sinner", "Pie in the Sky", "the Brimstone Grill", "the Angel Cake Shop",
      "Satan's Snack Shack", "the Holy Cow", "the Sulky Sausage", "the Forked Tongue", "Fish and Sins",
      "the Hereafter Tavern", "the Eternal Buffet");
WORDS(kRelatives, 11, "mother", "father", "aunt", "uncle", "grandmother", "grandfather", "cousin",
      "brother-in-law", "stepsister", "second cousin twice removed", "mother-in-law");
// SH: names that carry their own article where needed, so "To &(SH)" reads as an address.
WORDS(kSuperheroes, 20, "Captain Lukewarm", "the Caped Procrastinator", "Wonder Accountant", "Doctor Dandruff",
      "the Masked Mumbler", "Major Inconvenience", "the Human Sponge", "Lady Leftovers", "the Beige Avenger",
      "Sergeant Soggy", "Mister Mildew", "the Flying Pensioner", "Captain Cardigan", "the Invisible Slacker",
      "Professor Pudding", "the Mighty Mollusc", "Colonel Crumb", "the Tepid Torch", "Kid Cutlery",
      "the Incontinent Crusader");
// VI: the seven virtue adjectives in the order of the good-deed kinds of SoulGoodDeeds, contented
// first and humble last.
WORDS(kVirtues, 7, "contented", "charitable", "temperate", "diligent", "chaste", "peaceful", "humble");
WORDS(kZodiac, 12, "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
      "Capricorn", "Aquarius", "Pisces");

// The synonym lists, reached through SoulSynonyms rather than SoulWords. A deed's "&(SY GO)" takes
// gorging, eating or feasting, while a plain &(GO) is an exclamation.
WORDS(kGorging, 3, "gorging", "eating", "feasting");
WORDS(kFormerly, 3, "formerly", "previously", "once");
WORDS(kHated, 3, "hated", "despised", "detested");
WORDS(kDubbed, 4, "dubbed", "nicknamed", "known as", "called");
WORDS(kStealing, 7, "pinching", "nicking", "swiping", "pilfering", "filching", "lifting", "snaffling");

#undef WORDS

// Pairs a two-letter code with its table and an entry count taken from the array's size, so the
// count cannot drift from the table.
#define LIST(code, table) {code, {table, static_cast<int>(sizeof table / sizeof table[0])}}
// Find compares only the first two characters of code.
struct CodedList {
    const char* code;
    SoulWordList list;
};
// Order does not matter to lookups, but each code must be unique here. Find returns the first
// match, so a second entry with a taken code would never be reached.
const CodedList kLists[] = {
    LIST("AC", kActivities), LIST("AJ", kAdjectives),   LIST("AN", kAnimals),    LIST("BF", kBodyFluids),
    LIST("BN", kInsults),    LIST("BP", kBodyParts),    LIST("CH", kNightClubs), LIST("CI", kCities),
    LIST("CL", kGarments),   LIST("CO", kColours),      LIST("CU", kCurrencies), LIST("DI", kDiseases),
    LIST("DR", kDrinks),     LIST("EM", kFeelings),     LIST("FR", kRelations),  LIST("GO", kExclamations),
    LIST("IN", kPests),      LIST("LN", kSurnames),     LIST("ME", kMeals),      LIST("OG", kOrgans),
    LIST("PL", kPlaces),     LIST("PR", kProfessions),  LIST("RE", kRestaurants), LIST("RL", kRelatives),
    LIST("SH", kSuperheroes), LIST("VI", kVirtues),     LIST("ZO", kZodiac),
};
// A separate table, so its codes may repeat those of kLists (GO here means the gorging synonyms)
// without a clash.
const CodedList kSynonyms[] = {
    LIST("GO", kGorging), LIST("FO", kFormerly), LIST("HA", kHated), LIST("NN", kDubbed), LIST("ST", kStealing),
};
#undef LIST

// A linear scan comparing exactly two characters, so the code needs no terminator and "ACX" would
// match AC. An unknown code yields {nullptr, 0}, a list with no entries. For example, "CI" returns
// kCities with a count of 11.
SoulWordList Find(const CodedList* lists, int count, const char code[2]) {
    for (int i = 0; i < count; ++i) {
        if (lists[i].code[0] == code[0] && lists[i].code[1] == code[1]) return lists[i].list;
    }
    return {nullptr, 0};
}

}  // namespace

// Plural endings indexed by a noun's third field: 0 adds s, 1 adds ies, 2 adds es and 3 adds
// nothing. For example, {"broll", "y", 1} gives brolly and brollies, {"box", "", 2} gives box and
// boxes, and {"sheep", "", 3} gives sheep for both.
const char* const SoulPluralEndings[4] = {"s", "ies", "es", ""};

// Stem, singular ending, plural ending.
const SoulNoun SoulObjects[SoulNounObjects] = {
    {"toothbrush", "", 2}, {"lamp", "", 0},      {"bucket", "", 0},     {"squeezebox", "", 2}, {"teapot", "", 0},
    {"lawnmower", "", 0},  {"trumpet", "", 0},   {"garden gnome", "", 0}, {"broll", "y", 1}, {"toaster", "", 0},
    {"doll", "", 0},       {"wheelbarrow", "", 0}, {"box", "", 2},      {"brush", "", 2},     {"bicycle", "", 0},
    {"ukulele", "", 0},    {"dictionar", "y", 1}, {"hairbrush", "", 2}, {"sheep", "", 3},     {"denture", "", 0},
    {"kettle", "", 0},     {"tuba", "", 0},      {"thimble", "", 0}, {"rubber duck", "", 0},
    {"canoe", "", 0},      {"potato peeler", "", 0}, {"fridge", "", 0}, {"hearse", "", 0},    {"lollipop", "", 0},
    {"mousetrap", "", 0},  {"troph", "y", 1},    {"hymn book", "", 0},  {"whoopee cushion", "", 0},
    {"bagpipe", "", 0},    {"feather duster", "", 0},
};
// Each food follows the same scheme as the objects: {"cherr", "y", 1} gives cherry and cherries,
// and {"potato", "", 2} gives potato and potatoes.
const SoulNoun SoulFoods[SoulNounFoods] = {
    {"turnip", "", 0},     {"sausage", "", 0},    {"pickled egg", "", 0}, {"cabbage", "", 0},  {"pork pie", "", 0},
    {"sardine", "", 0},    {"meatball", "", 0},   {"jelly bab", "y", 1},  {"custard tart", "", 0},
    {"potato", "", 2},     {"tomato", "", 2},     {"radish", "", 2},      {"dumpling", "", 0}, {"sprat", "", 0},
    {"cream puff", "", 0}, {"fish finger", "", 0}, {"sprout", "", 0},     {"pickle", "", 0},   {"kipper", "", 0},
    {"shallot", "", 0},      {"crumpet", "", 0},    {"beetroot", "", 0},    {"doughnut", "", 0}, {"cherr", "y", 1},
    {"pastr", "y", 1},     {"haggis", "", 2},     {"prune", "", 0},       {"waffle", "", 0},   {"lentil", "", 0},
    {"pancake", "", 0},   {"spam fritter", "", 0}, {"marshmallow", "", 0}, {"sandwich", "", 2},
    {"parsnip", "", 0},    {"scone", "", 0},      {"mushroom", "", 0},    {"peanut", "", 0},
};

// Looks up a two-letter code among the word lists; an unknown code gives {nullptr, 0}.
SoulWordList SoulWords(const char code[2]) {
    return Find(kLists, static_cast<int>(sizeof kLists / sizeof kLists[0]), code);
}

// The same lookup over the synonym lists only, so "GO" here returns gorging, eating and feasting
// rather than the exclamations.
SoulWordList SoulSynonyms(const char code[2]) {
    return Find(kSynonyms, static_cast<int>(sizeof kSynonyms / sizeof kSynonyms[0]), code);
}
