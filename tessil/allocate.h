// The retry loop of the standard operator new, for the heaps of their own: while `allocate` finds no
// room, the program's new-handler may free memory or end the run with its out-of-memory message.
#pragma once

#include <new>

// Defined when AddressSanitizer instruments the build (gcc says so with a macro, clang with a feature):
// the heaps of their own then hand out plain heap blocks, so that overruns and uses after free are caught.
#if defined(__SANITIZE_ADDRESS__)
#define TESSIL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSIL_ADDRESS_SANITIZER 1
#endif
#endif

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
