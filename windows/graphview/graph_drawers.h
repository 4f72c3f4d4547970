// The drawers of the Graphview's seven modes and the figures they work out,
// kept apart from the drawing where a test wants to see them.
#pragma once

#include <cstddef>
#include <cstdint>

struct Window;
struct MapView;

// Tenet graph (graph_tenet.cpp).
void DrawTenetGraph(Window* window);
void ExplainTenetGraph(int32_t x, int32_t y);
// Pie 1's angles from the HAHA, HOHO, OPRA and OCRA counts: each the
// nearest whole share of 360; while they add up to more, HOHO, OPRA and HAHA
// give up a degree in turn (those at 0 skipped); OCRA takes the rest.
void TenetPieAngles(const uint32_t parts[4], uint32_t total, int angles[4]);

// Population graph (graph_population.cpp). With scale base 0 it only
// measures: the largest of capacity and population over the shown bars.
uint32_t DrawPopulationGraph(Window* window, MapView* view, uint32_t scaleBase);
// The first of 1000, 5000, .. 390,625,000 that is at least the value, else
// 3,000,000,000.
uint32_t PopulationScale(uint32_t value);
void ExplainPopulationGraph(int32_t x, int32_t y);

// Structures graph.
void DrawStructuresGraph(Window* window);
void DrawStructureBar(Window* window, int32_t x, int32_t bottom, uint32_t population, uint32_t capacity,
                      uint32_t free, int32_t height, int32_t width, int frame, int fill);
void ExplainStructuresGraph(int32_t x, int32_t y);

// History graph (graph_history.cpp).
void DrawHistoryGraph(Window* window);
void DrawHistoryLegend(Window* window);
void DrawHistorySeries(Window* window, int record, int32_t low, int32_t high, int colour, int glyph, int32_t top,
                       int32_t bottom);
// The y of a sample between low (at bottom) and high (towards top).
int32_t HistorySampleY(int32_t value, int32_t low, int32_t high, int32_t top, int32_t bottom);
// The label of a series' last sample (not the rating's): "S: 10.00" for the
// SOUL rate (series 3), else the value with K, M or B.
void HistoryLabelText(int series, int32_t value, uint32_t shift, int glyph, char* out, size_t size);
// The two words of the rating of a spiffiness score.
void RatingTitleWords(uint32_t score, const char** first, const char** second);
void DrawRatingTitle(Window* window, uint32_t score, int32_t x, int32_t y);
void ShowHistoryToggleHelp(int series, int32_t x, int32_t y);

// Labor and Belief graphs (graph_labor.cpp).
void DrawLaborGraph(Window* window);
// The AMOK line of a realm (0 Heaven, 1 Hell): the long form, or the short
// one when the long is wider than 143 pixels in font 500.
void LaborAmokText(int realm, uint32_t amok, char* out, size_t size);
void DrawBeliefGraph(Window* window);
void ExplainBeliefGraph(int32_t x, int32_t y);

// Budget graph (graph_budget.cpp).
void DrawBudgetGraph(Window* window);
// Heaven's loan payments of the year: each bank's loan over its years
// left, over the snapshot's banks that are still banks.
uint32_t HeavenLoanPayments();
// Hell's SOULs at risk: the risk of every running loan plus the SOUL debt
// still owed.
uint32_t HellSoulsAtRisk();
// A realm's net income (0 Heaven, 1 Hell).
int64_t BudgetNetIncome(int realm);

// The right-click explanations (graph_explain.cpp).
void ExplainGraphPoint(int32_t x, int32_t y);
