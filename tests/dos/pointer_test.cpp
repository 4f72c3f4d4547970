// The DOS mouse and its software pointer: the driver's event routine with
// raw motion counts, the ring of button changes, the clamp, the show count,
// the save-under drawing and the blit's guard.
#include "dos/mouse.h"

#include "dos/timer.h"
#include "platform/input/mouse.h"
#include "platform/resources/resource.h"
#include "platform/windows/window.h"
#include "tests/dos/dos_screen_fixture.h"

namespace {

class DosPointer : public DosScreenTest {
protected:
    void SetUp() override {
        DosScreenTest::SetUp();
        CursorImage small = SampleArrowCursor();
        small.width = small.height = 16;
        small.pixels.assign(16 * 16, 1);
        dir_.Write("VNTRL.000", ResourceFileBytes({{6001, CursorFileBytes(SampleArrowCursor())},
                                                   {6002, CursorFileBytes(small)}}));
        ASSERT_EQ(Start({{"CD Path", dir_.File("VNTRL.000")}, {"Resource file", dir_.File("VNTRL.000")}}), 1);
        ASSERT_EQ(RcInitialize(), 0);
        ASSERT_EQ(TmInitialize(), 0);
        ASSERT_EQ(MsInitialize(), 0);
        InputEnabled = 1;
    }
    void TearDown() override {
        MsShutdown();
        TmShutdown();
        RcShutdown();
        DosScreenTest::TearDown();
    }
    // One call of the driver: cumulative counts and the button state.
    static void Driver(int countX, int countY, int buttons) {
        PcRegs r = {};
        r.ebx = uint32_t(buttons);
        r.esi = uint16_t(int16_t(countX));
        r.edi = uint16_t(int16_t(countY));
        MsEventRoutine(&r);
    }
    static uint8_t Screen(int x, int y) { return Vram()[y * 640 + x]; }
};

TEST_F(DosPointer, TheFirstTwoDriverCallsMoveNothing) {
    int x, y;
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, 320);   // warped to the middle at the start
    EXPECT_EQ(y, 240);
    Driver(100, 100, 0);
    Driver(150, 90, 0);
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, 320);
    Driver(155, 87, 0);   // counts since the last call: (+5, -3)
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, 325);
    EXPECT_EQ(y, 237);
    EXPECT_EQ(MsMovedFlag(), 1);
}

TEST_F(DosPointer, OnlyButtonChangesQueueAndThePositionIsClamped) {
    Driver(0, 0, 0);
    Driver(0, 0, 0);
    Driver(10, 0, 1);     // left down: one event
    Driver(30, 20, 1);    // moved with the button held: none
    Driver(30, 20, 0);    // released: one
    int x, y;
    EXPECT_EQ(MsGetState(&x, &y), 1u);
    EXPECT_EQ(x, 330);
    EXPECT_EQ(MsGetState(&x, &y), 0u);
    EXPECT_EQ(x, 350);
    EXPECT_EQ(y, 260);
    Driver(5000, 5000, 0);
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, 638);
    EXPECT_EQ(y, 478);
    Driver(-5000, -5000, 0);
    MsGetPosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(DosPointer, TheRingHoldsThirtyOneChangesAndDropsTheNext) {
    Driver(0, 0, 0);
    Driver(0, 0, 0);
    for (int i = 0; i < 32; i++) Driver(i, 0, (i & 1) ? 0 : 1);   // 32 changes
    int changes = 0;
    while (true) {
        const uint32_t before = MsGetButtons();
        int x;
        const uint32_t b = MsGetState(&x, nullptr);
        if (changes == 31) {
            EXPECT_EQ(b, before);   // the ring is empty: the live state
            EXPECT_EQ(x, 320 + 31);
            break;
        }
        EXPECT_EQ(b, (changes & 1) ? 0u : 1u) << changes;
        EXPECT_EQ(x, 320 + changes) << changes;
        ++changes;
    }
}

// MsFlushEvents (and the shared MsFlush, which is it) empties the ring:
// the live state answers next.
TEST_F(DosPointer, FlushingTheEventsEmptiesTheRing) {
    void (*const flushes[])() = {MsFlushEvents, MsFlush};
    for (auto flush : flushes) {
        Driver(0, 0, 0);
        Driver(0, 0, 0);
        Driver(10, 0, 1);
        Driver(20, 0, 0);
        Driver(30, 0, 1);   // three changes wait
        flush();
        int x;
        EXPECT_EQ(MsGetState(&x, nullptr), 1u);   // the live state, not the first change
        EXPECT_EQ(x, MsPositionX());
        Driver(40, 0, 0);
        EXPECT_EQ(MsGetState(nullptr, nullptr), 0u);
        MsFlushEvents();
    }
}

// The clip as MsSetClipRect left it; every set goes through the clamp.
TEST_F(DosPointer, TheClipRectangleReadsBackAsSet) {
    const struct {
        Rect set, read;
    } cases[] = {
        {{10, 200, 20, 100}, {10, 200, 20, 100}},
        {{-5, 10000, -1, 10000}, {0, 639, 0, 479}},   // the whole screen
    };
    for (const auto& c : cases) {
        Rect previous;
        MsSetClipRect(&previous, &c.set);
        Rect read = {1, 2, 3, 4};
        MsGetClipRect(&read);
        EXPECT_EQ(read.x1, c.read.x1);
        EXPECT_EQ(read.x2, c.read.x2);
        EXPECT_EQ(read.y1, c.read.y1);
        EXPECT_EQ(read.y2, c.read.y2);
    }
    MsGetClipRect(nullptr);   // nothing to write into: nothing happens
}

// The event hook is stored and given back, kept across a restart of the
// mouse (a child program), and never called by the driver's events.
int HookCalls = 0;
void HookA(const MouseEvent*) { HookCalls++; }
void HookB(const MouseEvent*) { HookCalls++; }

TEST_F(DosPointer, TheEventHookIsStoredOnly) {
    HookCalls = 0;
    EXPECT_EQ(MsSetEventHook(HookA), nullptr);
    EXPECT_EQ(MsSetEventHook(HookB), &HookA);
    MsRestoreEventHook(HookA);
    MsShutdown();
    ASSERT_EQ(MsInitialize(), 0);
    Driver(0, 0, 0);
    Driver(0, 0, 0);
    Driver(5, 5, 1);
    Driver(9, 9, 0);
    EXPECT_EQ(MsSetEventHook(nullptr), &HookA);
    EXPECT_EQ(HookCalls, 0);
}

TEST_F(DosPointer, AutopilotInputDropsEveryDriverEvent) {
    Driver(0, 0, 0);
    Driver(0, 0, 0);
    InputEnabled = 0;
    Driver(40, 0, 1);
    int x;
    MsGetPosition(&x, nullptr);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(MsGetState(nullptr, nullptr), 0u);
}

TEST_F(DosPointer, OnlyA32By32CursorLoads) {
    EXPECT_NE(CursorLoad(1), 0);
    EXPECT_EQ(CursorLoad(2), 0);   // 16 x 16
    EXPECT_EQ(CursorLoad(3), 0);   // missing: not fatal
}

TEST_F(DosPointer, ThePointerDrawsOverTheScreenAndErasesToWhatWasThere) {
    Surface* grey = DiCreateSurface(640, 480);
    std::memset(grey->pixels, 100, size_t(grey->pitch) * 480);
    DiBlit(nullptr, 0, 0, 640, 480, grey, 0, 0);
    const CursorHandle arrow = CursorLoad(1);
    ASSERT_NE(arrow, 0);
    CursorSet(arrow);
    EXPECT_EQ(PcDac()[3 * 3], 0);              // value 1: black at entry 3
    EXPECT_EQ(PcDac()[253 * 3], 0xFF >> 2);    // value 15: white at entry 253
    MsPointerClient(0, 0);
    // Hot spot (1, 2) at (320, 240): the image's (0, 0) at (319, 238).
    EXPECT_EQ(Screen(319, 238), 3);
    EXPECT_EQ(Screen(320, 250), 253);   // inside the arrow
    EXPECT_EQ(Screen(340, 238), 100);   // transparent
    // A blit under the pointer: the pointer comes back over the new pixels.
    std::memset(grey->pixels, 7, size_t(grey->pitch) * 480);
    DiBlit(nullptr, 300, 200, 100, 100, grey, 0, 0);
    EXPECT_EQ(Screen(319, 238), 3);
    EXPECT_EQ(Screen(340, 238), 7);
    // Hidden: the screen shows what the blit left, not the old save-under.
    CursorShow(0);
    EXPECT_EQ(PointerShowCount(), 0);
    EXPECT_EQ(Screen(319, 238), 7);
    CursorShow(1);
    MsPointerClient(0, 0);
    EXPECT_EQ(Screen(319, 238), 3);
    CursorSet(0);
    CursorDestroy(arrow);
    DiFreeSurface(grey);
}

TEST_F(DosPointer, NoPointerIsDrawnWhileABlitRuns) {
    const CursorHandle arrow = CursorLoad(1);
    CursorSet(arrow);
    DiScreen.blitBusy = 1;
    MsPointerClient(0, 0);
    DiScreen.blitBusy = 0;
    EXPECT_EQ(Screen(319, 238), 0);
    EXPECT_EQ(MsMovedFlag(), 1);   // the redraw waits for a later tick
    MsPointerClient(0, 0);
    EXPECT_EQ(Screen(319, 238), 3);
    CursorSet(0);
    CursorDestroy(arrow);
}

}  // namespace
