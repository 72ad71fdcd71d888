// The settings of one run of blesk. main owns a Settings value, filled by the option passes, and
// hands it to the reader, the passes and the writers.
#pragma once

namespace blesk {

// The script the outside optimiser runs.
enum class OptimiserScript { Speed = 0, HierarchicalSpeed = 1, Area = 2, User = 3 };

struct Settings {
    bool k = false;              // -K: recorded only
    bool hierarchy = false;      // -hierarchy: equations go to the instance their pragma names
    bool makefile = false;       // -makefile
    bool soft = false;           // -soft: actions stay in software, declarations are echoed
    OptimiserScript script = OptimiserScript::HierarchicalSpeed;
    const char *userScript = nullptr;
    bool devNull = false;        // -s: every output goes to the null device
    bool verbose = false;        // -v
    bool statistics = false;     // -stat: recorded only
    bool minorWarnings = false;  // -W
    const char *dirName = ".";
    const char *baseName = nullptr;
};

// The common options (-version, -info, -messages, -stat, -s, -v, -w, -W, -D, -B), then the
// program's own (-K, -hierarchy, -makefile, -soft, -area, -speed, -h_speed, -script): each argument
// consumed is set to null. The usage errors and the three requests end the run.
void OptionAnalysis(int argc, char **argv, Settings &settings);

}  // namespace blesk
