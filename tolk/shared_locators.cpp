#include "tolk/shared_locators.h"

#include <cstddef>

namespace tolk {

namespace {

// A slot is valid only in the generation it was filled in: a new module forgets all slots at
// once by moving to the next generation, without touching them.
struct Slot {
    unsigned generation;
    int kind;
    int line;
    int column;
    int instance;
    LcPragma *pragma;
};

const std::size_t SlotCount = 1024;
Slot slots[SlotCount];
unsigned generation = 1;

std::size_t SlotOf(int kind, int line, int column, int instance) {
    std::size_t h = std::size_t(unsigned(line)) * 0x9E3779B1u;
    h ^= std::size_t(unsigned(column)) * 0x85EBCA77u + std::size_t(unsigned(instance)) * 0xC2B2AE3Du + unsigned(kind);
    h ^= h >> 15;
    return h % SlotCount;
}

}  // namespace

bool IsSharedLocator(const Pragma *p) {
    if (p == nullptr)
        return false;
    Pragma::PragmaKind kind = p->Kind();
    return kind == Pragma::LcPragmaKind || kind == Pragma::LcEndPragmaKind || kind == Pragma::InstancePragmaKind;
}

Pragma *ShareLocator(Pragma *p) {
    if (!IsSharedLocator(p))
        return p;
    LcPragma *lc = static_cast<LcPragma *>(p);
    int kind = p->Kind(), line = lc->LineNum(), column = lc->ColumnNum(), instance = lc->InstanceNum();
    Slot &s = slots[SlotOf(kind, line, column, instance)];
    if (s.generation == generation && s.kind == kind && s.line == line && s.column == column &&
        s.instance == instance) {
        delete p;
        return s.pragma;
    }
    s = Slot{generation, kind, line, column, instance, lc};
    return p;
}

void ForgetSharedLocators() {
    // Slots start at generation 0, which is never current; on wrapping round, old slots would
    // look current again, so they are cleared.
    if (++generation == 0) {
        for (Slot &s : slots)
            s = Slot{};
        generation = 1;
    }
}

}  // namespace tolk
