#include "view/view_seams.h"

namespace {

void Nothing() {}
int NoDrag() { return 0; }
void NoRange(int, int32_t, int32_t) {}
void NoPosition(int, int32_t) {}
void NoRelease(int) {}
int EmptyBar(int, int, int) { return 1; }
int IdleShade(int, int, int) { return 255; }

constexpr ViewHookSeam DefaultHooks = {Nothing, NoDrag, NoRange, NoPosition, NoRelease, Nothing, Nothing};
constexpr LimboGaugeSeam DefaultGauges = {EmptyBar, IdleShade};

}  // namespace

ViewHookSeam ViewHooks = DefaultHooks;
LimboGaugeSeam ViewLimboGauges = DefaultGauges;

void ViewSeamsReset() {
    ViewHooks = DefaultHooks;
    ViewLimboGauges = DefaultGauges;
}
