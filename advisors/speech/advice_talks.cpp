#include "advisors/speech/advice_talks.h"

// code, line count, voice ids; generated once from the talks as written
// and kept by hand since.
const AdviceTalk HeavenAdviceTalks[] = {
    {20, 2, {65829, 69082}},   // no Gate
    {25, 3, {69324, 66079, 66080}},   // no zones: souls find no Fate Structures
    {30, 2, {65830, 69083}},   // Gates full
    {35, 2, {65948, 65949}},   // heavy soul losses
    {40, 3, {65831, 69084, 65832}},   // no Karma Station
    {45, 2, {65833, 65834}},   // Karma Station not hooked to a Portal
    {50, 2, {65835, 69085}},   // Karma Stations full
    {55, 5, {65925, 65926, 65927, 69156, 65928}},   // far more zones than souls
    {60, 3, {65836, 65837, 69086}},   // no Topia, workforce above 100,000
    {65, 3, {65838, 65839, 69087}},   // no Topia, workforce above 10,000
    {70, 4, {65840, 65841, 69088, 69089}},   // Topias overflowing
    {75, 6, {69090, 65842, 65843, 65844, 69091, 65845}},   // imported workers: build a Training Center
    {80, 3, {65950, 65951, 65952}},   // losses through badly connected Roads
    {85, 2, {65846, 65847}},   // Training Centers full
    {90, 4, {65848, 65849, 69092, 69093}},   // too many trained workers
    {95, 3, {65850, 65851, 69094}},   // Ports overflowing
    {100, 2, {65946, 65947}},   // substantial soul losses
    {105, 3, {65852, 69095, 65853}},   // Limbos overcrowded
    {110, 4, {65856, 65857, 69096, 65858}},   // no zone empowered: build a Siphon
    {115, 2, {65859, 65860}},   // a Siphon touching nothing
    {120, 2, {65861, 69097}},   // more Siphons needed
    {125, 2, {65944, 65945}},   // small soul losses
    {130, 2, {65854, 65855}},   // no Bank while cash lasts
    {145, 2, {65864, 65865}},   // Heaven's Roads a tangled mess
    {155, 2, {65866, 69100}},   // Heaven's souls walk too far
    {160, 3, {65870, 65871, 69103}},   // many zones out of balance
    {165, 5, {65867, 65868, 69101, 65869, 69102}},   // a few zones out of balance
    {171, 4, {65872, 65873, 69104, 65874}},   // bad vibes in Heaven
    {175, 2, {65875, 65876}},   // Heaven needs diversity
    {185, 4, {69105, 65877, 69106, 65878}},   // low belief in a Vantrel
    {190, 4, {65879, 65880, 69107, 65881}},   // the realm will be overrun: belief in reincarnation
    {195, 2, {65882, 65883}},   // Heaven grows slowly: belief in reincarnation
    {200, 3, {65884, 69108, 69109}},   // an evil planet
    {210, 4, {65934, 65935, 65936, 65937}},   // little belief in Heaven
};
const int HeavenAdviceTalksCount = static_cast<int>(sizeof HeavenAdviceTalks / sizeof HeavenAdviceTalks[0]);

const AdviceTalk HellAdviceTalks[] = {
    {20, 1, {69001}},   // no Gate
    {25, 3, {69324, 66079, 66080}},   // no zones: souls find no Fate Structures
    {30, 4, {69002, 69003, 65801, 69081}},   // Gates full
    {35, 4, {69184, 69185, 69186, 69187}},   // heavy soul losses
    {40, 5, {69009, 69010, 65804, 65805, 69011}},   // no Karma Station
    {45, 5, {69012, 69013, 65806, 65807, 69014}},   // Karma Station not hooked to a Portal
    {50, 2, {69015, 69016}},   // Karma Stations full
    {55, 4, {69157, 65929, 69158, 69159}},   // far more zones than souls
    {60, 3, {69006, 69007, 69008}},   // no Topia, workforce above 100,000
    {65, 4, {69004, 69005, 65802, 65803}},   // no Topia, workforce above 10,000
    {70, 3, {69018, 69019, 65808}},   // Topias overflowing
    {75, 8, {65809, 69020, 69021, 65810, 69022, 69023, 65811, 69024}},   // imported workers: build a Training Center
    {80, 3, {69188, 69189, 69190}},   // losses through badly connected Roads
    {85, 3, {69025, 69026, 69027}},   // Training Centers full
    {90, 8, {69028, 69029, 69030, 69031, 65812, 65813, 69032, 69033}},   // too many trained workers
    {95, 5, {69034, 69035, 65814, 65815, 69036}},   // Ports overflowing
    {100, 3, {69181, 69182, 69183}},   // substantial soul losses
    {105, 5, {69037, 69038, 69039, 65816, 69040}},   // Limbos overcrowded
    {110, 5, {69043, 69044, 69045, 69046, 65819}},   // no zone empowered: build a Siphon
    {115, 2, {69047, 69048}},   // a Siphon touching nothing
    {120, 2, {69049, 69050}},   // more Siphons needed
    {125, 3, {69178, 69179, 69180}},   // small soul losses
    {130, 4, {69041, 69042, 65817, 65818}},   // no Bank while cash lasts
    {140, 7, {69053, 69054, 65822, 69055, 69056, 69057, 69058}},   // Hell's Roads too efficient
    {150, 4, {69051, 65820, 69052, 65821}},   // the Damned walk too little
    {160, 5, {69062, 69063, 65824, 69064, 69065}},   // many zones out of balance
    {165, 4, {69059, 65823, 69060, 69061}},   // a few zones out of balance
    {170, 5, {69066, 65825, 69067, 69068, 69069}},   // good vibes in Hell
    {180, 4, {69070, 65826, 69071, 69072}},   // Hell too diverse
    {185, 4, {69105, 65877, 69106, 65878}},   // low belief in a Vantrel
    {190, 2, {69073, 69074}},   // the realm will be overrun: belief in reincarnation
    {205, 4, {69075, 69076, 65827, 69077}},   // a sickeningly sweet planet
    {215, 3, {69078, 69079, 69080}},   // little belief in Hell
};
const int HellAdviceTalksCount = static_cast<int>(sizeof HellAdviceTalks / sizeof HellAdviceTalks[0]);

const AdviceTalk BothRealmsAdviceTalks[] = {
    {5, 3, {69163, 65932, 65933}},   // 45 to 49 years in debt: five years left
    {10, 3, {69161, 69162, 65931}},   // 10 to 44 years in debt: wages unpaid
    {15, 2, {65930, 69160}},   // in debt
    {20, 2, {69110, 65885}},   // no Gate
    {25, 3, {69324, 66079, 66080}},   // no zones: souls find no Fate Structures
    {30, 3, {65886, 69111, 65887}},   // Gates full
    {35, 2, {66081, 69328}},   // heavy soul losses
    {40, 2, {69112, 65888}},   // no Karma Station
    {45, 3, {65889, 69113, 69114}},   // Karma Station not hooked to a Portal
    {50, 3, {65890, 69115, 65891}},   // Karma Stations full
    {55, 2, {65924, 69321}},   // far more zones than souls
    {60, 4, {69116, 65892, 69117, 69118}},   // no Topia, workforce above 100,000
    {65, 4, {69116, 65892, 69117, 69118}},   // no Topia, workforce above 10,000
    {70, 2, {65893, 69119}},   // Topias overflowing
    {75, 3, {69120, 69121, 65894}},   // imported workers: build a Training Center
    {80, 2, {69329, 66082}},   // losses through badly connected Roads
    {85, 2, {69164, 66064}},   // Training Centers full
    {90, 5, {65895, 65896, 69122, 69123, 69124}},   // too many trained workers
    {95, 3, {69165, 69166, 66065}},   // Ports overflowing
    {100, 3, {69327, 66079, 66080}},   // substantial soul losses
    {105, 3, {66066, 69167, 69168}},   // Limbos overcrowded
    {110, 3, {69169, 66067, 69170}},   // no zone empowered: build a Siphon
    {115, 2, {69171, 66068}},   // a Siphon touching nothing
    {120, 2, {69172, 66069}},   // more Siphons needed
    {125, 2, {69326, 66078}},   // small soul losses
    {130, 4, {69041, 69042, 65817, 65818}},   // no Bank while cash lasts
    {135, 4, {65862, 65863, 69098, 69099}},   // low cash: take a loan
    {160, 4, {69175, 65943, 69176, 69177}},   // many zones out of balance
    {165, 5, {65940, 65941, 69173, 69174, 65942}},   // a few zones out of balance
    {185, 4, {69105, 65877, 69106, 65878}},   // low belief in a Vantrel
    {190, 0, {}},   // the realm will be overrun: belief in reincarnation: no line
};
const int BothRealmsAdviceTalksCount = static_cast<int>(sizeof BothRealmsAdviceTalks / sizeof BothRealmsAdviceTalks[0]);

// Heaven's: Morgrub defends his brethren's prices; Hell's and both realms':
// the punch line of the Gates joke.
const AdviceTalk HeavenDefaultTalk = {0, 2, {69020, 69021}};
const AdviceTalk HellDefaultTalk = {0, 1, {69081}};

const uint32_t AdviceQuips[AdviceQuipCount] = {69019, 69040, 65821, 65823, 65826, 65845, 69094,
                                               69107, 65943, 65933, 65954, 65988, 69214};

const AdviceTalk& FindAdviceTalk(AdviceTable table, uint32_t code) {
    const AdviceTalk* talks = table == AdviceTableHeaven ? HeavenAdviceTalks
                              : table == AdviceTableHell ? HellAdviceTalks
                                                         : BothRealmsAdviceTalks;
    const int count = table == AdviceTableHeaven ? HeavenAdviceTalksCount
                      : table == AdviceTableHell ? HellAdviceTalksCount
                                                 : BothRealmsAdviceTalksCount;
    for (int i = 0; i < count; ++i) {
        if (talks[i].code == code) return talks[i];
    }
    return table == AdviceTableHeaven ? HeavenDefaultTalk : HellDefaultTalk;
}
