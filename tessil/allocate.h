// The retry loop of the standard operator new, for the heaps of their own: while `allocate` finds no
// room, the program's new-handler may free memory or end the run with its out-of-memory message.
#pragma once

#include <new>

namespace tessil {

template <class Allocate> void *AllocateOrAskHandler(Allocate allocate) {
    for (;;) {
        if (void *p = allocate()) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

}  // namespace tessil
