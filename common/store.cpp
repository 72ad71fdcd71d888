#include "common/store.h"

#include <deque>

#include "tessil/arena.h"
#include "tessil/pragma.h"
#include "tessil/pragma_list.h"

namespace module_store {

namespace {

// In blocks, so that a million entries are never copied to a larger array. What is still kept when
// the run ends (the module an error stopped in: the error ends the run at once) goes with them.
struct PragmaStore : std::deque<Pragma *> {
    ~PragmaStore() {
        for (Pragma *p : *this) delete p;
    }
};
struct TextStore : std::deque<char *> {
    ~TextStore() {
        for (char *t : *this) delete[] t;
    }
};
PragmaStore pragmas;
TextStore texts;

bool begun = false;
tessil::ArenaMark mark;  // where the module's expressions begin

// How far back Drop looks for a pragma: those of one item and its look-ahead.
const size_t DropReach = 256;

}  // namespace

void Begin() {
    if (begun) return;
    begun = true;
    mark = tessil::ArenaPosition();
}

Pragma *Keep(Pragma *pragma) {
    if (pragma) pragmas.push_back(pragma);
    return pragma;
}

char *Keep(char *text) {
    if (text) texts.push_back(text);
    return text;
}

void Drop(Pragma *pragma) {
    if (!pragma) return;
    size_t stop = pragmas.size() > DropReach ? pragmas.size() - DropReach : 0;
    for (size_t i = pragmas.size(); i > stop; --i) {
        if (pragmas[i - 1] != pragma) continue;
        pragmas[i - 1] = pragmas.back();
        pragmas.pop_back();
        delete pragma;
        return;
    }
}

void Forget(PragmaList *list) {
    if (!list) return;
    PragmaListIterator next(*list);
    while (Pragma *p = next()) Drop(p);
    delete list;
}

void Release(bool keepLastText) {
    char *last = keepLastText && !texts.empty() ? texts.back() : nullptr;
    if (last) texts.pop_back();
    for (Pragma *p : pragmas) delete p;
    for (char *t : texts) delete[] t;
    if (begun) tessil::ArenaRelease(mark);
    begun = false;
    // A large module's blocks are not kept for the next ones.
    std::deque<Pragma *>().swap(pragmas);
    std::deque<char *>().swap(texts);
    if (last) texts.push_back(last);
}

Counts Kept() { return {pragmas.size(), texts.size()}; }

}  // namespace module_store
