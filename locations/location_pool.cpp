// The slot pool behind TLocation's operator new and delete. A large database makes
// 16380 records in a row; the general allocator spends more time on them than
// decoding does. Slots are carved from blocks of kSlotsPerBlock, reused through a
// free list and never handed back to the system: the program keeps one list alive
// for its whole run. One thread only, like everything that touches locations.
#include <new>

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
static_assert(kSlotSize >= sizeof(FreeSlot));
static_assert(kSlotSize % alignof(TLocation) == 0);

FreeSlot* freeSlots = nullptr;

// Poisoned while free, so that a use after release is still caught under the
// address sanitizer; only the link word stays readable for the pool itself.
void Release(void* p) {
    auto* slot = static_cast<FreeSlot*>(p);
    HORALUX_UNPOISON(slot, kSlotSize);
    slot->next = freeSlots;
    freeSlots = slot;
    HORALUX_POISON(reinterpret_cast<unsigned char*>(slot) + sizeof(FreeSlot),
                   kSlotSize - sizeof(FreeSlot));
}

void AddBlock() {
    // Held through the free list and the records made from it, so never a leak.
    auto* block = static_cast<unsigned char*>(::operator new(kSlotSize* kSlotsPerBlock));
    for (std::size_t i = kSlotsPerBlock; i-- > 0;)
        Release(block + i * kSlotSize);
}

} // namespace

void* TLocation::operator new(std::size_t size) {
    if (size != kSlotSize) // a derived record: not from the pool
        return ::operator new(size);
    if (freeSlots == nullptr)
        AddBlock();
    FreeSlot* slot = freeSlots;
    HORALUX_UNPOISON(slot, kSlotSize);
    freeSlots = slot->next;
    return slot;
}

void TLocation::operator delete(void* p, std::size_t size) noexcept {
    if (p == nullptr)
        return;
    if (size != kSlotSize) {
        ::operator delete(p);
        return;
    }
    Release(p);
}
