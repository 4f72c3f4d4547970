// The problem ranking: each realm is examined by twenty tests in a fixed
// order; every test that fires gives a problem code, and the smaller the
// code the more urgent the problem. Each realm keeps its five smallest codes
// (the realm record's problem list); the two lists are merged into five
// rows of the advisors' problem buttons, each row marked with the realm or
// realms that have the problem, and each row gets a short label.
#pragma once

#include <cstdint>

#include "advisors/problems/problem_figures.h"
#include "sim/world/problem_list.h"

typedef uint32_t ProblemList[ProblemListSize];

// The ranking's state: the two columns the buttons show, and what the
// advisors' window tells it. Row k is problem button 1001 + k; a column
// holds the row's code when its realm has the problem, else 220.
struct ProblemRankingState {
    uint32_t HeavenProblemColumn[ProblemListSize] = {220, 220, 220, 220, 220};
    uint32_t HellProblemColumn[ProblemListSize] = {220, 220, 220, 220, 220};
    // 1 while the advisors' own window procedure is installed; during a
    // lesson (another procedure) the ranking keeps the labels it has.
    uint32_t HelpersProcInstalled = 0;
    // Gives button row 0..4 its label (framed with the realm marks); the
    // advisors' window installs it.
    void (*labelButton)(int row, const char* label) = nullptr;
};
extern ProblemRankingState ProblemRanking;

inline uint32_t (&HeavenProblemColumn)[ProblemListSize] = ProblemRanking.HeavenProblemColumn;
inline uint32_t (&HellProblemColumn)[ProblemListSize] = ProblemRanking.HellProblemColumn;

// Puts a code into a list kept in increasing order: nothing when it is not
// among the five smallest or already there; otherwise the larger codes move
// one place up and the last drops out.
void InsertProblemCode(ProblemList& list, uint32_t code);

// The twenty tests on one realm's figures (heaven: which realm it is) and
// the world's; the list starts as five 220s.
void RankRealmProblems(const RealmRecord& realm, bool heaven, const WorldProblemFigures& world, ProblemList& list);

// The two columns from the two lists: the smaller head goes to its realm's
// column (220 in the other); equal heads go to both.
void MergeProblemLists(const ProblemList& heaven, const ProblemList& hell, uint32_t (&heavenColumn)[ProblemListSize],
                       uint32_t (&hellColumn)[ProblemListSize]);
// The same from the realm records into the ranking's columns.
void MergeProblemLists();

// The button word of a code ("-----" for 220, "Nada" for an unknown code).
const char* ProblemLabelWord(uint32_t code);
enum : char { HellMarkChar = 0x13, HeavenMarkChar = 0x14 };   // the realm marks of font 500
enum { ProblemLabelMax = 24 };
// A row's label: the word of its code, with 0x13 and a space before it when
// Hell has the problem and a space and 0x14 after it when Heaven has it.
void FormatProblemLabel(uint32_t heavenCode, uint32_t hellCode, char (&out)[ProblemLabelMax]);
// Labels the five buttons from the columns through the window's hook.
void LabelProblemButtons();

// Ranks both realms into their records, merges and labels; only while the
// advisors' procedure is installed. It reads each realm's record directly
// (Hell's, then Heaven's) and never selects a plane: the view's current
// plane is the one it was before.
void RankProblems();

void ProblemRankingReset();
