// The right-click explanations of the Graphview: what the graph under the
// pointer shows, in a help balloon.
#include "windows/graphview/graph_drawers.h"
#include "windows/graphview/graphview.h"

// Nothing is explained until a graph has been fully drawn.
void ExplainGraphPoint(int32_t x, int32_t y) {
    if (Graphview.GraphDrawn != 1) return;
    const bool inPlot = x >= GraphPlotX && x <= GraphPlotRight && y >= GraphPlotY && y <= GraphPlotBottom;
    if (!inPlot) {
        // Outside the plot only the History legend explains itself.
        if (Graphview.GraphMode != GraphModeHistory || x < 16 || x > 295 || y < 222 || y > 301) return;
        // Legend rows are 10 pixels high from y 222, capped at row 5, and the right half adds 6.
        // Rows 0 and 1 swap to series 1 and 0, so y 225 at x 100 gives series 1. Right-half rows
        // 10 and 11 show nothing.
        int row = (y - 222) / 10;
        if (row > 5) row = 5;
        if (x > 158) row += 6;
        if (row < 2) row = 1 - row;
        if (row < 10) ShowHistoryToggleHelp(row, x, y);
        return;
    }
    // Inside the plot, each mode gives its own explanation or a fixed balloon.
    switch (Graphview.GraphMode) {
    case GraphModeTenet: ExplainTenetGraph(x, y); break;
    case GraphModePopulation: ExplainPopulationGraph(x, y); break;
    case GraphModeStructures: ExplainStructuresGraph(x, y); break;
    case GraphModeHistory: GraphBalloon(x, y, 120, "This is the HISTORY GRAPH."); break;
    case GraphModeLabor:
        GraphBalloon(x, y, 120,
                     "This is the LABOR GRAPH.  You use it to get all kinds of interesting information about your "
                     "workforce.");
        break;
    case GraphModeBelief: ExplainBeliefGraph(x, y); break;
    case GraphModeBudget:
        GraphBalloon(x, y, 120,
                     "This is the BUDGET GRAPH.  You use it to get detailed information on where your pennies are "
                     "going.");
        break;
    default: break;
    }
}
