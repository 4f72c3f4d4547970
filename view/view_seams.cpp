#include "view/view_seams.h"

#include "sim/souls/gates_limbos.h"

namespace {

void Nothing() {}
int NoDrag() { return 0; }
void NoRange(int, int32_t, int32_t) {}
void NoPosition(int, int32_t) {}
void NoRelease(int) {}

constexpr ViewHookSeam DefaultHooks = {Nothing, NoDrag, NoRange, NoPosition, NoRelease, Nothing, Nothing};
constexpr LimboGaugeSeam DefaultGauges = {LimboBarFrame, LimboFillShade};

}  // namespace

ViewHookSeam ViewHooks = DefaultHooks;
LimboGaugeSeam ViewLimboGauges = DefaultGauges;

void ViewSeamsReset() {
    ViewHooks = DefaultHooks;
    ViewLimboGauges = DefaultGauges;
}
