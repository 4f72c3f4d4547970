#include "view/view_seams.h"

namespace {

void Nothing() {}
void NoRange(int, int32_t, int32_t) {}
void NoPosition(int, int32_t) {}

constexpr ViewHookSeam DefaultHooks = {NoRange, NoPosition, Nothing};

}  // namespace

ViewHookSeam ViewHooks = DefaultHooks;

void ViewSeamsReset() { ViewHooks = DefaultHooks; }
