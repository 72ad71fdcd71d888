// The causality display: the simulator's interface opened inside this process on the module
// records that show an error (a causality error, a signal emitted twice, static cycles).
#include <X11/Xlib.h>

#include <iostream>

#include "causality/vetch.h"
#include "kiv/startup.h"

namespace vetch {

void ShowCausalityDisplay(const ScNetwork *scNetwork, __ModuleEntry **table, int count) {
    if (!scNetwork->settings.display) return;
    // Without source positions the display would have nothing to point at.
    if (scNetwork->noSourcePragma) {
        NoSourcePragmaWarning();
        return;
    }
    if (count <= 0) return;
    // Without a display the error ends the run with its own status, as it does with -no_kiv.
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        NoDisplayWarning();
        EndWithoutDisplay();
    }
    XCloseDisplay(display);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // The display runs in the Tk event loop and comes back when its windows close.
    ShowVetchError(table, count);
}

}  // namespace vetch
