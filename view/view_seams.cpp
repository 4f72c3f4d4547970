#include "view/view_seams.h"

namespace {

void Nothing() {}
void NoRange(int, int32_t, int32_t) {}
void NoPosition(int, int32_t) {}

constexpr ViewHookSeam DefaultHooks = {NoRange, NoPosition, Nothing};

}  // namespace

// Off the view reset list: the seam the game's wiring installs (ViewSeamsReset
// puts the defaults back).
ViewHookSeam ViewHooks = DefaultHooks;

void ViewSeamsReset() { ViewHooks = DefaultHooks; }
