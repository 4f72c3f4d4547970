/*
 * Colour indexes and words for each SinKind 0..6. Each colour table gives one colour per kind. The
 * virtue and sin tables give each kind's word as an adjective and as a noun. Entries at the same
 * index in the virtue and sin tables are the matching pair, such as CHARITY and AVARICE at 1.
 */
#include "windows/graphview/graph_tables.h"

const uint8_t GraphPermanentColour[7] = {10, 77, 86, 103, 54, 68, 126};
const uint8_t GraphTemporaryColour[7] = {88, 11, 13, 98, 48, 12, 14};
const char* const GraphVirtueAdjectives[7] = {"CONTENTED", "CHARITABLE", "TEMPERATE", "DILIGENT",
                                              "CHASTE",    "PEACEFUL",   "HUMBLE"};
const char* const GraphSinAdjectives[7] = {"ENVIOUS", "AVARICIOUS", "GLUTTONOUS", "SLOTHFUL",
                                           "LUSTFUL", "WRATHFUL",   "PROUD"};
const char* const GraphVirtueNames[7] = {"CONTENTMENT", "CHARITY", "TEMPERANCE", "DILIGENCE",
                                         "CHASTITY",    "PEACE",   "HUMILITY"};
const char* const GraphSinNames[7] = {"ENVY", "AVARICE", "GLUTTONY", "SLOTH", "LUST", "WRATH", "PRIDE"};
