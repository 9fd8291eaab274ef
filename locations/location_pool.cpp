// The slot pool behind TLocation's operator new and delete. A large database makes
// 16380 records in a row; the general allocator spends more time on them than
// decoding does. Slots are carved in order from blocks of kSlotsPerBlock, reused
// through a free list and never handed back to the system: the program keeps one
// list alive for its whole run. One thread only, like everything that touches
// locations.
#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <vector>

#include "locations/location.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HORALUX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HORALUX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HORALUX_POISON(p, n) ((void)(p), (void)(n))
#define HORALUX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

struct FreeSlot {
    FreeSlot* next;
};

constexpr std::size_t kSlotSize = sizeof(TLocation);
constexpr std::size_t kSlotsPerBlock = 1024;
constexpr std::size_t kBlockSize = kSlotSize * kSlotsPerBlock;
static_assert(kSlotSize >= sizeof(FreeSlot));
static_assert(kSlotSize % alignof(TLocation) == 0);

FreeSlot* freeSlots = nullptr;
std::size_t freeCount = 0;
// Every block, in the order they came; slots are carved from blocks[current].
struct Block {
    unsigned char* begin;
    unsigned char* end; // after its last whole slot
};
std::vector<Block> blocks;
std::size_t current = 0;
// The part of blocks[current] no record has had yet.
unsigned char* unused = nullptr;
unsigned char* unusedEnd = nullptr;
// Records in slots now.
std::size_t live = 0;
// Slots carved ahead of the record being made are fetched while it is filled, so
// that a large load into memory that is not in the cache does not wait at each one.
constexpr std::size_t kPrefetchAhead = 4;

// Poisoned while free, so that a use after release is still caught under the
// address sanitizer; only the link word stays readable for the pool itself.
void Release(void* p) {
    auto* slot = static_cast<FreeSlot*>(p);
    HORALUX_UNPOISON(slot, kSlotSize);
    slot->next = freeSlots;
    freeSlots = slot;
    ++freeCount;
    HORALUX_POISON(reinterpret_cast<unsigned char*>(slot) + sizeof(FreeSlot),
                   kSlotSize - sizeof(FreeSlot));
}

// Whole slots only: a large block's size is a number of huge pages.
void UseBlock(void* block, std::size_t bytes) {
    unused = static_cast<unsigned char*>(block);
    unusedEnd = unused + bytes / kSlotSize * kSlotSize;
    HORALUX_POISON(unused, bytes);
    blocks.push_back({unused, unusedEnd});
    current = blocks.size() - 1;
}

// Carving goes on in the next block there is; false when there is none.
bool NextBlock() {
    if (current + 1 >= blocks.size())
        return false;
    ++current;
    unused = blocks[current].begin;
    unusedEnd = blocks[current].end;
    return true;
}

// With no record left, every slot is free: carving starts again at the first
// block and the free list is forgotten.
void Restart() {
    freeSlots = nullptr;
    freeCount = 0;
    for (const Block& b : blocks)
        HORALUX_POISON(b.begin, static_cast<std::size_t>(b.end - b.begin));
    current = 0;
    unused = blocks.front().begin;
    unusedEnd = blocks.front().end;
}

// Slots not carved yet, in this block and the ones after it.
std::size_t CarvableSlots() {
    std::size_t bytes = static_cast<std::size_t>(unusedEnd - unused);
    for (std::size_t i = current + 1; i < blocks.size(); ++i)
        bytes += static_cast<std::size_t>(blocks[i].end - blocks[i].begin);
    return bytes / kSlotSize;
}

void AddBlock() {
    // Mapped with its pages in place: a large database fills every slot, and one
    // call that provides them all costs far less than a page fault per page.
    // Held through the records made from it, so never a leak.
    void* block = ::mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
        block = ::operator new(kBlockSize); // throws as any allocation does
    UseBlock(block, kBlockSize);
}

// Slots for a large load in one mapping on whole huge pages where the system
// offers them: the system then clears a few large pages instead of a thousand
// small ones, which is most of the time a large database takes to load. When
// nothing can be mapped the usual blocks serve.
void AddLargeBlock(std::size_t bytes) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    // Trimmed to a huge-page boundary at both ends.
    auto start = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    ::munmap(reinterpret_cast<void*>(aligned + bytes), start + kHugePage - aligned);
    void* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, bytes, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    ::madvise(block, bytes, MADV_POPULATE_WRITE); // else each page comes on first use
#endif
    UseBlock(block, bytes);
}

} // namespace

void* TLocation::operator new(std::size_t size) {
    if (size != kSlotSize) // a derived record: not from the pool
        return ::operator new(size);
    void* slot = freeSlots;
    if (slot != nullptr) {
        freeSlots = freeSlots->next;
        --freeCount;
        // A load takes thousands of freed slots in a row, in no order a cache
        // foresees: the next one is fetched while this one is filled, so the walk
        // of the list does not wait on memory at every record.
        if (freeSlots != nullptr)
            for (std::size_t line = 0; line < kSlotSize; line += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(freeSlots) + line, 1);
    } else {
        if (unused == unusedEnd && !NextBlock())
            AddBlock();
        slot = unused;
        unused += kSlotSize;
        if (static_cast<std::size_t>(unusedEnd - unused) > kPrefetchAhead * kSlotSize)
            for (std::size_t line = 0; line < kSlotSize; line += 64)
                __builtin_prefetch(unused + kPrefetchAhead * kSlotSize + line, 1);
    }
    ++live;
    HORALUX_UNPOISON(slot, kSlotSize);
    return slot;
}

void TLocation::operator delete(void* p, std::size_t size) noexcept {
    if (p == nullptr)
        return;
    if (size != kSlotSize) {
        ::operator delete(p);
        return;
    }
    --live;
    Release(p);
}

void TLocation::ReserveSlots(std::size_t count) {
    // Below a few huge pages' worth the usual blocks do as well.
    constexpr std::size_t kLargeLoad = 4 * kSlotsPerBlock;
    if (count < kLargeLoad)
        return;
    if (live == 0 && !blocks.empty())
        Restart();
    if (count <= freeCount + CarvableSlots())
        return;
    // What is left of the blocks stays in use through the free list.
    do
        for (; unused != unusedEnd; unused += kSlotSize)
            Release(unused);
    while (NextBlock());
    AddLargeBlock(count * kSlotSize);
}
