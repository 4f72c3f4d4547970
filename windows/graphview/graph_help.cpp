// The help balloons' texts of the Graphview's buttons.
#include "platform/windows/window.h"
#include "windows/graphview/graphview.h"

namespace {

// Indexed by id minus GraphButtonFirst. The entries are the seven tenet pairs, all tenets, the
// eight belief toggles, all beliefs, Hell, Heaven, the seven mode buttons and the three history
// spans. Then come ten null entries with no text, and last the close button.
const char* const kButtonHelp[GraphButtonCount] = {
    "This button toggles the presence of CONTENTMENT and ENVY in and out of this graph.",
    "This button toggles the presence of CHARITY and AVARICE in and out of this graph.",
    "This button toggles the presence of TEMPERANCE and GLUTTONY in and out of this graph.",
    "This button toggles the presence of DILIGENCE and SLOTH in and out of this graph.",
    "This button toggles the presence of CHASTITY and LUST in and out of this graph.",
    "This button toggles the presence of PEACEFULNESS and WRATH in and out of this graph.",
    "This button toggles the presence of HUMILITY and PRIDE in and out of this graph.",
    "This button toggles the presence of ALL VIRTUES and/or SINS in and out of this graph.",
    "This button toggles HAHAists in and out of this graph.  HAHAists believe that SOULS go to Heaven AND Hell.",
    "This button toggles HOHOists in and out of this graph.  HOHOists believe that SOULS go to Heaven OR Hell.",
    "This button toggles OPRAists in and out of this graph.  OPRAists believe that all SOULs go to Hell.",
    "This button toggles OCRAists in and out of this graph.  OCRAists believe that all SOULs go to Heaven.",
    "This button toggles ALFists in and out of this graph.  ALFists DO NOT believe in REINCARNATION.",
    "This button toggles RALFists in and out of this graph.  RALFists DO believe in REINCARNATION.",
    "This button toggles SUMAists in and out of this graph.  SUMAists believe that SOULS have multiple Vantrel "
    "experiences",
    "This button toggles SUSAists in and out of this graph.  SUSAists believe that SOULS only experience one Vantrel",
    "This button toggles ALL the TENETS OF BELIEF into this graph.",
    "This button toggles HELL in and out of this graph.",
    "This button toggles HEAVEN in and out of this graph.",
    "This button puts you into TENET GRAPH mode, which can be used to check the TENET levels of all SOULS.  TENETS "
    "are the building blocks upon which every belief system is based.",
    "This button puts the Graphview into POPULATION GRAPH mode.",
    "This button puts the Graphview into STRUCTURES GRAPH mode.  You can use it to watch the population levels of "
    "Gates, Karma Stations, Topias, Ports, and Training Centers.",
    "This button puts the Graphview into HISTORY GRAPH mode, which you can use to track your progress as a demiurge.",
    "This button puts you into LABOR GRAPH mode, which can be used to check up on your workforce.",
    "This button puts you into BELIEF GRAPH mode, which can be used to check the BELIEF SYSTEM levels of all SOULS.",
    "This button puts you into BUDGET GRAPH mode, which shows where your cash goes.",
    "This button changes the focus of the History Graph to the most recent 25 YEARS.",
    "This button changes the focus of the History Graph to the most recent 500 YEARS.",
    "This button changes the focus of the History Graph to the most recent 10000 YEARS.",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,   // 130..139
    "This button CLOSES the Graphview.",
};

// By series: 0 Heaven population, 1 Hell population, 2..9 the others.
const char* const kSeriesHelp[GraphHistoryToggleCount] = {
    "This button toggles HEAVEN POPULATION in and out of the History Graph.",
    "This button toggles HELL POPULATION in and out of the History Graph.",
    "This button toggles TOTAL PENNIES FROM HEAVEN in and out of the History Graph.",
    "This button toggles SOUL RATE in and out of this graph.  The SOUL RATE is the number of Pennies you get for "
    "every SOUL you process.",
    "This button toggles PENNY INFLOW in and out of the History Graph.",
    "This button toggles PENNY OUTFLOW in and out of the History Graph.",
    "This button toggles SOUL LOSSES in and out of the History Graph.",
    "This button toggles AVERAGE EFFICIENCY in and out of the History Graph.",
    "This button toggles the TOTAL NUMBER OF FATE STRUCTURES in and out of the History Graph.",
    "This button toggles your Vantrel's OVERALL SPIFFINESS in and out of the History Graph.",
};

}  // namespace

// A series outside 0 to GraphHistoryToggleCount - 1 has no text and gives null.
const char* GraphHistoryHelp(int series) {
    return series >= 0 && series < GraphHistoryToggleCount ? kSeriesHelp[series] : nullptr;
}

// The checks run in this order: the collapse button, then the history toggles, then the main
// button range, and anything else gives null. The collapse text follows the window's current
// state, so it names the action a click would take.
const char* GraphButtonHelp(int id) {
    if (id == WnCollapseButtonId) {
        return WnIsMinimised(Graphview.window) ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    }
    // The toggles list Hell's population first, the series Heaven's.
    if (id >= GraphToggleFirst && id < GraphToggleFirst + GraphHistoryToggleCount) {
        // Toggle 0 maps to series 1 and toggle 1 to series 0, while toggles 2 and up keep their
        // number.
        const int toggle = id - GraphToggleFirst;
        return GraphHistoryHelp(toggle < 2 ? 1 - toggle : toggle);
    }
    // An id in range can still give null, through the ten empty entries before the close button.
    if (id < GraphButtonFirst || id >= GraphButtonFirst + GraphButtonCount) return nullptr;
    return kButtonHelp[id - GraphButtonFirst];
}
