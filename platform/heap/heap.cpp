// The platform heap. One block from the standard library is carved first-fit
// through a list of free-area descriptors taken from a fixed pool; freed
// blocks are appended to the list as they come and neighbours are merged only
// when an allocation does not fit or a caller asks for it.
//
// Every descriptor records the whole extent of its area: a freed block
// records its rounded size plus its header, a carved area what is left of it.
// Two areas are neighbours when one's address plus its size is the other's
// address, so whatever is freed can always merge again with what lies beside
// it; no byte of the heap is ever lost between two areas.
#include "platform/heap/heap.h"
#include "platform/app/platform_reset.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "platform/app/application.h"
#include "platform/app/sysbox.h"
#include "platform/ini/ini.h"
#include "platform/ini/ini_number.h"

#if defined(__SANITIZE_ADDRESS__)
#define HEAP_CHECKS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_CHECKS_POISON 1
#endif
#endif

#if defined(VNTRL_ASAN) || defined(HEAP_CHECKS_POISON)
#include <sanitizer/asan_interface.h>
// Free areas and block headers stay poisoned, so a stray access inside our
// own heap is reported like one into the system heap.
#define HEAP_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define HEAP_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define HEAP_POISON(address, size) ((void)(address), (void)(size))
#define HEAP_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

uint32_t HeapBytesUsed;
HeapMemorySnapshot HeapMemory;

namespace {

struct HeapBlock {
    HeapBlock* next;
    HeapBlock* previous;
    uintptr_t address;
    uint32_t size;
};

struct BlockList {
    HeapBlock* head;
    HeapBlock* tail;
};

// The header in front of every block handed out.
struct BlockHeader {
    uintptr_t self;     // the header's own address while the block is in use
    uint64_t size;      // the size the caller asked for
};
static_assert(sizeof(BlockHeader) == HeapHeaderSize, "the header keeps blocks aligned");

// A freed header no longer holds its own address, so a second free of the
// same block is recognised and ignored.
constexpr uintptr_t FreedMark = 0;

// Off the platform's reset list: the heap's start frees a reservation an
// earlier start left behind, so it must find these as that start left them.
HeapBlock descriptors[HeapDescriptorCount];
BlockList spareList;
BlockList freeList;
uint32_t freeCount;
int orderMode = 3;
void* reserved;         // what the standard library gave us
uint8_t* base;          // first byte of the heap
uint32_t heapSize;

// A live block's header is always poisoned; bytes that are not cannot be a
// header of ours (they are a caller's data), so we must not touch them.
bool LooksLikeHeader(const void* header) {
#ifdef HEAP_CHECKS_POISON
    const uint8_t* bytes = static_cast<const uint8_t*>(header);
    for (int i = 0; i < HeapHeaderSize; i++)
        if (!__asan_address_is_poisoned(bytes + i))
            return false;
#else
    (void)header;
#endif
    return true;
}

uint64_t RoundUp(uint64_t size) {
    return (size + HeapAlignment - 1) & ~uint64_t(HeapAlignment - 1);
}

void Append(BlockList& list, HeapBlock* block) {
    block->next = nullptr;
    block->previous = list.tail;
    if (list.tail)
        list.tail->next = block;
    else
        list.head = block;
    list.tail = block;
}

void Unlink(BlockList& list, HeapBlock* block) {
    if (block->previous)
        block->previous->next = block->next;
    else
        list.head = block->next;
    if (block->next)
        block->next->previous = block->previous;
    else
        list.tail = block->previous;
    block->next = block->previous = nullptr;
}

HeapBlock* TakeSpare() {
    HeapBlock* block = spareList.head;
    if (block)
        Unlink(spareList, block);
    return block;
}

void ReturnSpare(HeapBlock* block) {
    Unlink(freeList, block);
    block->address = 0;
    block->size = 0;
    Append(spareList, block);
    freeCount--;
}

HeapBlock* FirstFit(uint64_t need) {
    for (HeapBlock* block = freeList.head; block; block = block->next)
        if (block->size >= need)
            return block;
    return nullptr;
}

// The smallest heap the running program starts with, in bytes (0: none).
uint64_t SmallestHeap() {
    const Application* application = AppGetApplication();
    return application ? uint64_t(application->smallestHeapKilobytes) * 1024 : 0;
}

// The heap size in bytes from the INI file: a positive decimal number of
// kilobytes, read as "%d" reads it (the digits it starts with: "1e3" is 1).
// One whose byte count does not fit 32 bits, or one below the program's
// smallest heap, is refused by name; anything else that is no positive
// number keeps the default, or the program's smallest heap when that is more.
uint32_t ConfiguredHeapSize() {
    const uint64_t smallest = SmallestHeap();
    const uint32_t fallback = smallest > HeapDefaultSize && smallest <= UINT32_MAX ? uint32_t(smallest) : HeapDefaultSize;
    const char* value = IniGetString(nullptr, 0, "Heap size");
    if (!value)
        return fallback;
    const char* p = value;
    int32_t kilobytes = 0;
    const int read = IniScanNumber(&p, &kilobytes);
    if (read == IniNumberTooLarge || (read == IniNumberFits && kilobytes > 0 && uint64_t(kilobytes) * 1024 > UINT32_MAX)) {
        IniRefuseOutOfRange("LODEX ERROR HeInitialize", "Heap size", value);
        return fallback;
    }
    if (read != IniNumberFits || kilobytes <= 0)
        return fallback;
    if (uint64_t(kilobytes) * 1024 < smallest) {
        IniRefuseTooSmall("LODEX ERROR HeInitialize", "Heap size", value);
        return fallback;
    }
    return uint32_t(kilobytes) * 1024;
}

void ResetState() {
    std::memset(descriptors, 0, sizeof descriptors);
    spareList = BlockList{};
    freeList = BlockList{};
    freeCount = 0;
    orderMode = 3;
    reserved = nullptr;
    base = nullptr;
    heapSize = 0;
    HeapBytesUsed = 0;
}

bool OutOfOrder(const HeapBlock& first, const HeapBlock& second, int mode) {
    switch (mode) {
        case 1: return second.address < first.address;
        case 2: return second.address > first.address;
        case 3: return second.size < first.size;
        case 4: return second.size > first.size;
    }
    return false;
}

// Puts the areas of the free list in the order of the mode. The descriptors
// keep their places; their (address, size) pairs move. Pairs with equal keys
// keep their relative order, as an exchange sort of neighbours would.
void SortAreas(int mode) {
    if (mode < 1 || mode > 4 || freeCount < 2)
        return;
    struct Area {
        uintptr_t address;
        uint32_t size;
    };
    static Area areas[HeapDescriptorCount];
    uint32_t count = 0;
    for (HeapBlock* block = freeList.head; block; block = block->next)
        areas[count++] = Area{block->address, block->size};
    // a goes before b when the pair (b, a) would be out of order.
    std::stable_sort(areas, areas + count, [mode](const Area& a, const Area& b) {
        HeapBlock earlier{nullptr, nullptr, b.address, b.size};
        HeapBlock later{nullptr, nullptr, a.address, a.size};
        return OutOfOrder(earlier, later, mode);
    });
    count = 0;
    for (HeapBlock* block = freeList.head; block; block = block->next) {
        block->address = areas[count].address;
        block->size = areas[count].size;
        count++;
    }
}

[[noreturn]] void OutOfMemory(const char* title, uint32_t size) {
    FatalError(title, "Unable to allocate memory (size %u.)\n", 1, size);
    HostExit(1);   // not reached: the fatal box ends the program
}

}  // namespace

int HeInitialize() {
    if (reserved)
        HeShutdown();   // a second start begins from nothing, like the first
    ResetState();

    HostMemoryStatus status{};
    HostGetMemoryStatus(&status);
    HeapMemory.availablePhysical = status.availablePhysical;
    HeapMemory.totalPhysical = status.totalPhysical;
    HeapMemory.availablePageFile = status.availablePageFile;
    HeapMemory.totalPageFile = status.totalPageFile;
    HeapMemory.totalAll = status.totalPhysical + status.totalPageFile;
    HeapMemory.availableAll = status.availablePhysical + status.availablePageFile;

    McLock(reinterpret_cast<const void*>(&HeMemset), 4096);
    McLock(reinterpret_cast<const void*>(&std::memset), 4096);
    McLock(reinterpret_cast<const void*>(&std::memmove), 4096);

    heapSize = ConfiguredHeapSize();

    // The size word sits in front of the heap; the heap itself starts on the
    // next 16-byte boundary.
    reserved = std::malloc(size_t(heapSize) + 2 * HeapAlignment);
    if (!reserved) {
        FatalError("LODEX ERROR HeInitialize",
                   "Unable to allocate heap (size %u)\nTry closing one or more applications and try "
                   "again.\nMake sure you have at least 16MB of free space on your hard drive for "
                   "swapfile use\n",
                   1, heapSize);
        return -1;
    }
    std::memcpy(reserved, &heapSize, sizeof heapSize);
    base = reinterpret_cast<uint8_t*>(
        RoundUp(reinterpret_cast<uintptr_t>(reserved) + sizeof heapSize));
    HEAP_POISON(base, heapSize);

    for (HeapBlock& block : descriptors)
        Append(spareList, &block);
    HeapBlock* whole = TakeSpare();
    whole->address = reinterpret_cast<uintptr_t>(base);
    whole->size = heapSize;
    Append(freeList, whole);
    freeCount = 1;
    return 0;
}

int HeShutdown() {
    McUnlock(reinterpret_cast<const void*>(&HeMemset), 4096);
    McUnlock(reinterpret_cast<const void*>(&std::memset), 4096);
    McUnlock(reinterpret_cast<const void*>(&std::memmove), 4096);
    if (base)
        HEAP_UNPOISON(base, heapSize);
    std::free(reserved);
    ResetState();
    return 0;
}

int HeSuspend() { return 0; }
int HeResume() { return 0; }

void* HeMalloc(uint32_t size) {
    // Worked out in 64 bits: a size near 4 GB must not wrap into a small need.
    uint64_t need = RoundUp(size) + HeapHeaderSize;
    HeapBlock* block = need <= heapSize ? FirstFit(need) : nullptr;
    if (!block && need <= heapSize && freeList.head) {
        HeMergeFree();
        block = FirstFit(need);
    }
    if (!block)
        OutOfMemory("LODEX ERROR HeMalloc", size);

    uint8_t* start = reinterpret_cast<uint8_t*>(block->address);
    if (block->size > need) {
        block->address += need;
        block->size -= uint32_t(need);
    } else {
        ReturnSpare(block);
    }

    BlockHeader* header = reinterpret_cast<BlockHeader*>(start);
    HEAP_UNPOISON(header, HeapHeaderSize);
    header->self = reinterpret_cast<uintptr_t>(header);
    header->size = size;
    HEAP_POISON(header, HeapHeaderSize);
    HEAP_UNPOISON(start + HeapHeaderSize, size);
    HeapBytesUsed += uint32_t(need);
    return start + HeapHeaderSize;
}

void HeFree(void* pointer) {
    if (!pointer)
        return;
    uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    uintptr_t first = reinterpret_cast<uintptr_t>(base);
    // Only a pointer that can be one of ours has a header we may look at.
    if (!base || address < first + HeapHeaderSize || address > first + heapSize ||
        (address - first) % HeapAlignment != 0)
        return;

    BlockHeader* header = reinterpret_cast<BlockHeader*>(address - HeapHeaderSize);
    if (!LooksLikeHeader(header))
        return;
    HEAP_UNPOISON(header, HeapHeaderSize);
    bool inUse = header->self == reinterpret_cast<uintptr_t>(header);
    uint64_t size = header->size;
    if (inUse)
        header->self = FreedMark;
    HEAP_POISON(header, HeapHeaderSize);
    if (!inUse)
        return;
    uint32_t extent = uint32_t(RoundUp(size)) + HeapHeaderSize;
    HEAP_POISON(pointer, extent - HeapHeaderSize);

    if (!spareList.head)
        HeMergeFree();   // a merge may hand descriptors back
    HeapBlock* block = TakeSpare();
    if (!block)
        OutOfMemory("LODEX ERROR HeFree", uint32_t(size));
    block->address = reinterpret_cast<uintptr_t>(header);
    block->size = extent;
    Append(freeList, block);
    freeCount++;
    HeapBytesUsed -= extent;
}

void HeCompact() { HeMergeFree(); }

void HeMergeFree() {
    int kept = HeSortFree(1);
    for (;;) {
        uint32_t before = freeCount;
        HeapBlock* block = freeList.head;
        while (block && block->next) {
            HeapBlock* next = block->next;
            if (block->address + block->size == next->address) {
                block->size += next->size;
                HeapBlock* after = next->next;
                ReturnSpare(next);
                block = after;   // this block is not compared again in this pass
            } else {
                block = next;
            }
        }
        if (freeCount == before)
            break;
    }
    HeSortFree(kept);
}

int HeSortFree(int mode) {
    SortAreas(mode);
    int previous = orderMode;
    orderMode = mode;
    return previous;
}

void HeMemset(void* pointer, int byte, uint32_t count) { std::memset(pointer, byte, count); }

void HeMemmove(void* destination, const void* source, uint32_t count) {
    std::memmove(destination, source, count);
}

uint32_t HeStrlen(const char* text) { return uint32_t(std::strlen(text)); }

// The module's records on the platform's reset list.
namespace {

const PlatformStateRecord Records[] = {
    PLATFORM_RECORD(HeapBytesUsed),
    PLATFORM_RECORD(HeapMemory),
};

}  // namespace

const PlatformModuleReset HeapStateRecords = PLATFORM_MODULE(Records, "heap");
