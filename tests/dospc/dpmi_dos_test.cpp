// The linear space, DPMI's services and DOS's memory, vectors, drives and
// the end of the program.
#include <cstring>

#include "tests/dospc/pc_fixture.h"

namespace {

using Dpmi = PcTest;

uint8_t gAround[102];
uint8_t* const gStatic = gAround + 1;   // 100 bytes of program data between two others
const uint32_t kStaticSize = 100;
void Routine(PcRegs*) {}
void OtherRoutine(PcRegs*) {}

TEST_F(Dpmi, LinearAddressesMapBackToHostMemory) {
    uint8_t* low = PcPointer(0xA0000, 16);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(PcLinear(low + 5), 0xA0005u);
    const uint32_t heap = PcExtendedAlloc(4 << 20);
    ASSERT_GE(heap, 0x100000u);
    EXPECT_EQ(PcLinear(PcPointer(heap, 4 << 20)), heap);
    EXPECT_EQ(PcPointer(PcSpaceSize() - 8, 16), nullptr);   // runs past the end
    // Program data outside the space gets an alias of its own.
    const uint32_t data = PcDataAddress(gStatic, kStaticSize);
    ASSERT_NE(data, PcNoAddress);
    EXPECT_EQ(PcPointer(data + 10, 4), gStatic + 10);
    EXPECT_EQ(PcLinear(gStatic + 99), data + 99);
    EXPECT_EQ(PcDataAddress(gStatic, kStaticSize), data);
    EXPECT_EQ(PcPointer(data + 98, 4), nullptr);
    EXPECT_EQ(PcLinear(gAround), PcNoAddress);
    // Routines: one address each, the same again for the same routine.
    const uint32_t code = PcCodeAddress(Routine);
    EXPECT_EQ(PcCodeAddress(Routine), code);
    EXPECT_NE(PcCodeAddress(OtherRoutine), code);
    EXPECT_EQ(PcCodeAt(code), &Routine);
    EXPECT_EQ(PcCodeAt(code + 1), nullptr);
}

TEST_F(Dpmi, ExtendedMemoryIsHandedOutFirstFitAndMergedOnFree) {
    const uint32_t a = PcExtendedAlloc(1000), b = PcExtendedAlloc(1000), c = PcExtendedAlloc(1000);
    EXPECT_EQ(b - a, 1008u);
    EXPECT_EQ(PcExtendedFree(b), 0);
    EXPECT_EQ(PcExtendedFree(b), -1);
    EXPECT_EQ(PcExtendedAlloc(500), b);   // first fit in the hole
    EXPECT_EQ(PcExtendedFree(a), 0);
    EXPECT_EQ(PcExtendedFree(b), 0);
    EXPECT_EQ(PcExtendedAlloc(2016), a);  // the two freed blocks merged
    EXPECT_EQ(PcExtendedFree(c + 1), -1);
    EXPECT_EQ(PcExtendedAlloc(PcSpaceSize()), 0u);
}

TEST_F(Dpmi, RealModeInterruptsRoundTripTheRegisterBlock) {
    // A service that answers: only what it returns changes.
    PcRegs r = {};
    r.eax = 0x12344F03;
    r.ebx = 0xAAAA0000;
    r.ecx = 0x11111111;
    r.edx = 0x22222222;
    r.esi = 0x33333333;
    r.edi = 0x44444444;
    r.ebp = 0x55555555;
    r.ds = 0x6666;
    r.es = 0x7777;
    r.flags = 0x0202;
    ASSERT_TRUE(RealInt(0x10, &r));
    EXPECT_EQ(r.eax, 0x1234004Fu);
    EXPECT_EQ(r.ebx, 0xAAAA0003u);   // text mode 03h
    EXPECT_EQ(r.ecx, 0x11111111u);
    EXPECT_EQ(r.edx, 0x22222222u);
    EXPECT_EQ(r.esi, 0x33333333u);
    EXPECT_EQ(r.edi, 0x44444444u);
    EXPECT_EQ(r.ebp, 0x55555555u);
    EXPECT_EQ(r.ds, 0x6666);
    EXPECT_EQ(r.es, 0x7777);
    EXPECT_EQ(r.flags, 0x0202);
    // An interrupt nobody serves gives every register back as it went.
    PcRegs same = r;
    ASSERT_TRUE(RealInt(0x99, &same));
    EXPECT_EQ(std::memcmp(&same, &r, sizeof r), 0);
    // A DOS call's carry comes back in the block's flags.
    PcRegs big = {};
    big.eax = 0x4800;
    big.ebx = 0xFFFF;
    RealInt(0x21, &big);
    EXPECT_TRUE(big.flags & PcCarry);
    EXPECT_EQ(big.eax & 0xFFFF, 8u);
    EXPECT_EQ(big.ebx & 0xFFFF, PcDosLargestFree());
    // The block's fields at their offsets: EAX at 28 in, EBX at 16 out,
    // ES at 34 and EDI at 0 untouched.
    const uint32_t at = 0x700;
    PcPoke32(at + 28, 0x4F03);
    PcPoke32(at + 16, 0xFFFFFFFF);
    PcPoke16(at + 34, 0x1234);
    PcPoke32(at + 0, 0x89ABCDEF);
    PcRegs raw = {};
    raw.eax = 0x0300;
    raw.ebx = 0x10;
    raw.edi = at;
    PcInt(0x31, &raw);
    EXPECT_EQ(PcPeek32(at + 28), 0x004Fu);
    EXPECT_EQ(PcPeek32(at + 16), 0xFFFF0003u);
    EXPECT_EQ(PcPeek16(at + 34), 0x1234);
    EXPECT_EQ(PcPeek32(at + 0), 0x89ABCDEFu);
    // A block outside memory is refused.
    PcRegs outside = {};
    outside.eax = 0x0300;
    outside.ebx = 0x10;
    outside.edi = PcSpaceSize() - 10;
    PcInt(0x31, &outside);
    EXPECT_TRUE(outside.flags & PcCarry);
}

TEST_F(Dpmi, DosMemoryBlocksComeAndGoBelowOneMegabyte) {
    const uint32_t largest = PcDosLargestFree();
    EXPECT_EQ(largest, (0xA0000u - 0x10000u) / 16);
    const PcRegs a = Call(0x31, 0x0100, 8);   // 128 bytes
    ASSERT_FALSE(a.flags & PcCarry);
    EXPECT_EQ(a.edx & 0xFFFF, a.eax & 0xFFFF);
    EXPECT_LT((a.eax & 0xFFFF) * 16u, 0xA0000u);
    PcRegs b = {};
    b.eax = 0x4800;
    b.ebx = 0x100;
    ASSERT_TRUE(RealInt(0x21, &b));
    EXPECT_EQ(PcDosLargestFree(), largest - 8 - 0x100);
    PcRegs freeB = {};
    freeB.eax = 0x4900;
    freeB.es = uint16_t(b.eax);
    ASSERT_TRUE(RealInt(0x21, &freeB));
    EXPECT_FALSE(freeB.flags & PcCarry);
    PcRegs again = {};   // a block freed twice
    again.eax = 0x4900;
    again.es = uint16_t(b.eax);
    RealInt(0x21, &again);
    EXPECT_TRUE(again.flags & PcCarry);
    EXPECT_EQ(again.eax & 0xFFFF, 9u);
    EXPECT_FALSE(Call(0x31, 0x0101, 0, 0, a.edx).flags & PcCarry);
    EXPECT_EQ(PcDosLargestFree(), largest);
}

TEST_F(Dpmi, LocksAreRecordedAndBalanced) {
    PcRegs r = {};
    auto lock = [&](uint16_t service, uint32_t linear, uint32_t size) {
        r = {};
        r.eax = service;
        r.ebx = linear >> 16;
        r.ecx = linear & 0xFFFF;
        r.esi = size >> 16;
        r.edi = size & 0xFFFF;
        PcInt(0x31, &r);
        return !(r.flags & PcCarry);
    };
    const uint32_t heap = PcExtendedAlloc(100000);
    const uint32_t code = PcCodeAddress(Routine);
    const uint32_t data = PcDataAddress(gStatic, kStaticSize);
    EXPECT_TRUE(lock(0x600, heap, 100000));
    EXPECT_TRUE(lock(0x600, code, 4096));
    EXPECT_TRUE(lock(0x600, data, kStaticSize));
    EXPECT_TRUE(lock(0x600, data, kStaticSize));   // twice, held twice
    EXPECT_EQ(PcLockCount(), 4);
    EXPECT_TRUE(PcIsLocked(heap + 500, 10));
    EXPECT_TRUE(lock(0x601, data, kStaticSize));
    EXPECT_TRUE(PcIsLocked(data, kStaticSize));
    EXPECT_TRUE(lock(0x601, data, kStaticSize));
    EXPECT_FALSE(PcIsLocked(data, kStaticSize));
    EXPECT_FALSE(lock(0x601, data, kStaticSize));   // one unlock too many
    EXPECT_EQ(r.eax & 0xFFFF, 0x8002u);
    EXPECT_EQ(PcUnbalancedUnlocks(), 1);
    EXPECT_FALSE(lock(0x601, heap, 99999));   // not the range that was locked
    EXPECT_EQ(PcUnbalancedUnlocks(), 2);
    EXPECT_EQ(PcLockCount(), 2);
    // What is not memory cannot be locked.
    EXPECT_FALSE(lock(0x600, PcSpaceSize() - 4, 8));
    EXPECT_EQ(r.eax & 0xFFFF, 0x8025u);
    EXPECT_FALSE(lock(0x600, 0xE0000000u, 16));
}

TEST_F(Dpmi, InjectedLockFailuresFailTheChosenCalls) {
    PcFailLocks(2, 2);
    int failed[6];
    for (int i = 0; i < 6; i++) {
        PcRegs r = {};
        r.eax = 0x600;
        r.ecx = uint32_t(0x20000 + i * 16);
        r.edi = 16;
        PcInt(0x31, &r);
        failed[i] = (r.flags & PcCarry) ? int(r.eax & 0xFFFF) : 0;
    }
    const int expected[6] = {0, 0, 0x8013, 0x8013, 0, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(failed[i], expected[i]) << i;
    EXPECT_EQ(PcLockCount(), 4);
}

TEST_F(Dpmi, VectorsThroughDosAndDpmi) {
    const uint32_t previous = Call(0x21, 0x3508).ebx;
    ASSERT_NE(PcCodeAt(previous), nullptr);   // the BIOS's tick handler
    SetVector(8, Routine);
    EXPECT_EQ(Call(0x21, 0x3508).ebx, PcCodeAddress(Routine));
    EXPECT_EQ(Call(0x31, 0x0204, 0x08).edx, PcCodeAddress(Routine));
    EXPECT_FALSE(Call(0x31, 0x0205, 0x70, 0x08, PcCodeAddress(OtherRoutine)).flags & PcCarry);
    EXPECT_EQ(Call(0x21, 0x3570).ebx, PcCodeAddress(OtherRoutine));
    EXPECT_TRUE(Call(0x31, 0x0205, 0x70, 0x08, 0x1234).flags & PcCarry);   // not a routine
    // Real-mode vectors: seg:off in the table at 0.
    Call(0x31, 0x0201, 0x70, 0x1234, 0x0005);
    const PcRegs r = Call(0x31, 0x0200, 0x70);
    EXPECT_EQ(r.ecx & 0xFFFF, 0x1234u);
    EXPECT_EQ(r.edx & 0xFFFF, 0x0005u);
    // The old handler, chained to, still keeps the BIOS count.
    PcChain(previous);
    EXPECT_EQ(PcBiosTicks(), 1u);
}

TEST_F(Dpmi, BootDriveAndFreeSpacePerDrive) {
    PcSetBootDrive(4);
    EXPECT_EQ(Call(0x21, 0x3305).edx & 0xFF, 4u);
    HostMapDrive('D', "/tmp");
    struct Case {
        uint64_t bytes;
        uint64_t reported;
    };
    const Case cases[] = {
        {1 << 20, 1 << 20},
        {100000, 98304},                        // whole 32 KB clusters
        {3ull << 30, 65535ull * 32768},         // below 2 GB, so the product fits 32 bits
    };
    for (const Case& c : cases) {
        PcSetFreeSpace(4, c.bytes);
        const PcRegs r = Call(0x21, 0x3600, 0, 0, 4);
        const uint32_t product = (r.eax & 0xFFFF) * (r.ebx & 0xFFFF) * (r.ecx & 0xFFFF);
        EXPECT_EQ(product, c.reported);
        EXPECT_LT(product, 0x80000000u);
    }
    EXPECT_EQ(Call(0x21, 0x3600, 0, 0, 3).eax & 0xFFFF, 64u);   // C: untouched
    EXPECT_EQ(Call(0x21, 0x3600, 0, 0, 17).eax & 0xFFFF, 0xFFFFu);   // Q: does not exist
}

void ExitHook() { PcPrint("exit hook\n"); }

TEST_F(Dpmi, ExitRunsTheHookOnceAndEndsWithTheStatus) {
    EXPECT_EQ(PcSetExitHook(ExitHook), nullptr);
    int status = -1;
    ::testing::internal::CaptureStdout();
    const int trapped = HlRunTrapped([](void*) { Call(0x21, 0x4C05); }, nullptr, &status);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "exit hook\n");
    EXPECT_EQ(trapped, 1);
    EXPECT_EQ(status, 5);
    ::testing::internal::CaptureStdout();
    HlRunTrapped([](void*) { PcExit(2); }, nullptr, &status);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 2);
}

}  // namespace
