#include "blesk/names.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "blesk/module.h"
#include "blesk/settings.h"
#include "blesk/signal.h"
#include "tessil/hooks.h"

namespace blesk {

int g_PrintTrueWire = 0;
int g_PrintFalseWire = 0;

namespace {

int freshNames = 0;

// Every text made, so that all stay reachable until the end of the run.
std::vector<char *> &Made() {
    static std::vector<char *> texts;
    return texts;
}

int InstanceNumber(const Index &n, int line) {
    if (n.IsUndefined()) {
        InternalError("name", line, "undefined instance number");
        return -1;
    }
    return int(n);
}

}  // namespace

char *Form(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) length = 0;
    char *text = new char[std::size_t(length) + 1];
    std::vsnprintf(text, std::size_t(length) + 1, format, again);
    va_end(again);
    Made().push_back(text);
    return text;
}

const char *ModuleGlobalName(const char *name) { return Form("__%s_%s", TheModuleName, name); }
const char *TrueName() { return ModuleGlobalName("true_wire"); }
const char *FalseName() { return ModuleGlobalName("false_wire"); }

// The nets of the module's signals carry the program's own names; no net the writer names may take one.
bool IsSignalNetName(const char *name) {
    static const void *module = nullptr;
    static std::unordered_set<std::string> names;
    if (module != TheModulePointer) {
        module = TheModulePointer;
        names.clear();
        ::Table<Signal> *signals = TheModulePointer ? TheModulePointer->signals : nullptr;
        for (int i = 0; signals && i < NumberOfSignals; ++i)
            if (Signal *s = signals->Get(i)) {
                names.insert(s->InName());
                names.insert(s->OutName());
            }
    }
    return names.count(name) != 0;
}

const char *NewVariableName() {
    const char *name;
    do {
        ++freshNames;
        name = Form("__%s_%d", TheModuleName, NumberOfVariables + freshNames);
    } while (IsSignalNetName(name));
    return name;
}

const char *InstanceName(const char *name, const Index &n) { return Form("%s_%d", name, n.Value()); }
const char *InstanceBodyName(const char *name, const Index &n) { return Form("%s_%d_body", name, n.Value()); }
const char *InstanceName(const Instance &instance) { return InstanceName(instance.Name(), instance.index); }
const char *InstanceBodyName(const Instance &instance) { return InstanceBodyName(instance.Name(), instance.index); }
const char *PackageInstanceName(const char *name) { return Form("%s.%s", BaseName, name); }
const char *PackageInstanceName(const Instance &instance) { return PackageInstanceName(InstanceName(instance)); }
const char *NewFileName(const char *dir, const char *stem, const char *suffix) {
    return Form("%s/%s.%s", dir, stem, suffix);
}
const char *NewFileName(const char *stem, const char *suffix) { return Form("%s.%s", stem, suffix); }

const char *TestInWireName(const char *name, const Index &instance) {
    return Form("%s_%d_IN", name, InstanceNumber(instance, 170));
}
const char *TestOutWireName(const char *name, const Index &instance) {
    return Form("%s_%d_OUT", name, InstanceNumber(instance, 177));
}
const char *ActionWireName(const char *name, const Index &instance) {
    return Form("%s_%d", name, InstanceNumber(instance, 184));
}

const char *MakeCounterName(int n) {
    static char buffer[32];
    std::snprintf(buffer, sizeof buffer, "counter_Z%d", n);
    return buffer;
}

char *NewCounterName(int n) {
    const char *text = MakeCounterName(n);
    std::size_t length = std::strlen(text);
    char *copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

const char *DszResetWireName(const Index &counter) { return Form("DszReset_%d", counter.Value()); }
const char *GlobalBootName() { return "GLOBAL_BOOT_"; }

}  // namespace blesk
