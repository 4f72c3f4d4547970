/*
 * Builds the main window's menu bar from static record tables. Four titles go straight onto the
 * bar. Popups hang under those titles and under three items of the Global popup. AddMenuItems
 * walks a table up to the first record with null text, creating one item per record and storing it
 * in MenuItems by id when the id fits. That is how BuildMenuBar finds the Tempo, Bad Things and
 * Options items, so kGlobal must be added before their popups.
 */
#include "platform/app/edge_traits.h"
#include "platform/menus/menu.h"
#include "platform/windows/window.h"
#include "shell/main_loop/game_state.h"
#include "shell/main_window/main_window.h"
#include "view/map_view.h"

namespace {

// Item flags: Checkable is a text item that can also carry a check mark.
enum : uint32_t {
    Text = MnItemText,                         // 0x1000000
    Checkable = MnItemText | MnItemCheckable,  // 0x1000400
    Separator = MnItemSeparator,               // 0x8000000
};
// Every separator shares SeparatorId, so MenuItems can hold at most one of them, the last one
// added.
enum { MenuFont = 501, SeparatorId = 666 };
#define DEVIDER {SeparatorId, "DEVIDER", Separator}

// The titles on the bar and the items of their popups. A table ends at the
// first record without text.
const MenuRecord kTitles[] = {
    {100, "&File", Text}, {200, "&Global", Text}, {300, "&Window", Text}, {400, "&Tutorial", Text}, {0, nullptr, 0},
};
const MenuRecord kFile[] = {
    {1, "&Save Game\tF5", Text},
    {2, "&Load Game\tF2", Text},
    {3, "Load S&cenario\tF3", Text},
    {4, "&Delete Game", Text},
    {5, "&New Game\tF10", Text},
    {28, EdgeTraits.versionMenuText, Checkable},   // the edge's version
    DEVIDER,
    {6, "E&xit Game\tF8", Text},
    {0, nullptr, 0},
};
const MenuRecord kGlobal[] = {
    {7, "&Audio Settings\tF9", Checkable},
    DEVIDER,
    {8, "&Tempo", Checkable},
    {9, "&Bad Things", Text},
    {10, "&Misc. Options", Text},
    {0, nullptr, 0},
};
const MenuRecord kTempo[] = {
    {11, "&Demonically Fast", Checkable},
    {12, "&Hounds of Hell", Checkable},
    {13, "&Mortal Plodding", Checkable},
    {14, "Divine &Intervention", Checkable},
    {0, nullptr, 0},
};
const MenuRecord kBadThings[] = {
    {49, "N&o Bad Things", Checkable},
    DEVIDER,
    {15, "B&irds of Paradise", Checkable},
    {16, "B&ats out of Hell", Checkable},
    {17, "My Bl&ue Heaven", Checkable},
    {18, "Hell Fr&eezes Over", Checkable},
    {19, "Heaven No&se", Checkable},
    {20, "Hell in a Ha&ndbasket", Checkable},
    {21, "Paradise Pair of Di&ce", Checkable},
    {22, "Disco In&ferno", Checkable},
    {0, nullptr, 0},
};
const MenuRecord kOptions[] = {
    {31, "&Auto Scroll", Checkable},
    {32, "&Technology Announcements", Checkable},
    {33, "&Planet Disaster Announcements", Checkable},
    {34, "&Message Box Timeout", Checkable},
    {35, "&Hide Scrollbars", Checkable},
    {0, nullptr, 0},
};
const MenuRecord kWindow[] = {
    {27, "&Helpers\tH", Checkable},
    DEVIDER,
    {24, "&Planetview\tP", Checkable},
    {25, "&Graphview\tD", Checkable},
    {26, "Map&view\tF", Checkable},
    {23, "&MacroManager\tU", Checkable},
    DEVIDER,
    {29, "&Remote Control\tZ", Checkable},
    {0, nullptr, 0},
};
const MenuRecord kTutorial[] = {
    {37, "Getting S&tarted", Text},
    {38, "Lost &SOULs", Text},
    {39, "Basic &Karma", Text},
    {40, "Your &Workforce", Text},
    {41, "&Graphs and Maps", Text},
    {42, "&Limbos", Text},
    {43, "&Rocks and Siphons", Text},
    {44, "&Ports", Text},
    {0, nullptr, 0},
};

// Hangs a popup of the table's items under opener. With no opener it creates nothing and returns
// null, as when a title or a MenuItems entry is missing.
Window* Popup(Window* opener, const MenuRecord* table) {
    if (opener == nullptr) return nullptr;
    Window* popup = MnCreate(opener, nullptr, 0);
    AddMenuItems(popup, table);
    return popup;
}

}  // namespace

void AddMenuItems(Window* menu, const MenuRecord* table) {
    if (menu == nullptr) return;
    for (const MenuRecord* record = table; record->text != nullptr; ++record) {
        Window* item = MnCreateItem(menu, record->flags, int32_t(record->id), record->text, MenuFont);
        // Ids at or past MenuItemSlots still get an item but are not recorded, so they cannot be
        // found later by id.
        if (record->id < MenuItemSlots) MenuItems[record->id] = item;
    }
}

void BuildMenuBar() {
    UiBuildHighlightRemap();
    // The highlight remap is built even when there is no bar to add items to.
    if (MainWindow == nullptr || MainWindow->bar == nullptr) return;
    Window* titles[4] = {};
    // Only the first four records are read; the terminator is never passed to MnCreateItem.
    for (int i = 0; i < 4; ++i) {
        titles[i] = MnCreateItem(MainWindow->bar, kTitles[i].flags, int32_t(kTitles[i].id), kTitles[i].text, MenuFont);
    }
    Popup(titles[0], kFile);
    Popup(titles[1], kGlobal);
    // These lookups read entries that AddMenuItems stored while adding kGlobal just above; run
    // before it, they would find no opener.
    Popup(MenuItems[CmdTempo], kTempo);
    Popup(MenuItems[CmdBadThings], kBadThings);
    Popup(MenuItems[CmdOptions], kOptions);
    Popup(titles[2], kWindow);
    Popup(titles[3], kTutorial);
}
