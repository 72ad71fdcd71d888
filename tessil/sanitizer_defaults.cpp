// Linked into every program (not into the tessil library, where nothing would pull it in), and into
// the unit tests that say they keep leaks (cmake/Zembril.cmake); the one definition in the tree.
// The programs keep what they build until the run ends, and error recovery drops half-built
// constructs on purpose: a leak report of a sanitizer build would list only those.
extern "C" const char *__asan_default_options() { return "detect_leaks=0"; }
