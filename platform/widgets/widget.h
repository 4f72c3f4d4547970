// The widget module: its start-up, its module hook and the per-frame service
// that runs the widgets' timed duties, plus the rules every widget shares.
//
// A widget is an ordinary window whose words area holds its state; its first
// word is its id (the list box keeps its record there instead). Widget
// messages from 32768 up are private to each kind of widget. A button or
// scroll bar posts its notifications to its parent with itself as the window
// argument; text entries and list boxes send theirs at once with the parent
// as the window argument and the widget in p1.
//
// This header also brings in every widget's own interface.
#pragma once

#include <cstdint>

#include "platform/widgets/button.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/text_entry.h"
#include "platform/widgets/text_view.h"

struct Window;

// Registers the module hook (suspend, resume, service) and puts all of the
// module's state back to the start. The module subscribes to the "window
// freed" notice when its first scroll bar or text entry is made.
int WgInitialize();
// Unregisters the hook and the notice, frees the scroll-bar skins.
int WgShutdown();
// The application was deactivated: the game's busy flag (ModalBusy) is saved
// and raised; WgResume puts the saved value back.
int WgSuspend();
int WgResume();
// Once per pump step: the message-box time-out, the auto-repeat of a held
// scroll-bar arrow and the caret blink of the text entry that has the caret,
// in that order.
int WgService();

// WnShow for a widget that exists.
void WgShow(Window* widget, int show);
// The widget's first word: its id (a list box's record).
intptr_t WgGetId(Window* widget);
// Searches the sibling list from `first` depth first, each window's children
// before the window itself, for the first window whose first word is `id`.
Window* WnFindById(Window* first, intptr_t id);

// The first timed duty of the service belongs to the dialogs module: the
// message box's time-out. The dialogs module installs its routine here (for
// instance when a box opens); the service calls it at the start of every
// step while it is installed. WgInitialize and WgShutdown remove it.
typedef void (*WgDuty)();
void WgSetMessageBoxDuty(WgDuty duty);
