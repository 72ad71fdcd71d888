#include "blesk/makefile_writer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "blesk/control_table.h"
#include "blesk/messages.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/netlist_writer.h"
#include "blesk/settings.h"
#include "blesk/targets.h"
#include "support/errors.h"

namespace blesk {

namespace {

const std::string separator = "#" + std::string(60, '-');
const std::string ruleIndent(12, ' ');
const char defaultOptimizer[] = "trimlo-1.2";

// The instances below and including the given one, each before its sons, sons in order.
std::vector<Instance *> PreOrder(Instance &top) {
    std::vector<Instance *> order, work{&top};
    while (!work.empty()) {
        Instance *instance = work.back();
        work.pop_back();
        order.push_back(instance);
        for (auto it = instance->sons.rbegin(); it != instance->sons.rend(); ++it) work.push_back(*it);
    }
    return order;
}

bool IsRoot(const Instance &instance) { return &instance == &RootInstance(); }

bool HasBody(const Instance &instance) { return HierarchyFlag && !instance.noOwnEquations && !instance.sons.empty(); }

// The longest model name among the instances that hold equations.
std::size_t MaxLenInstanceName() {
    std::size_t longest = 0;
    for (Instance *instance : PreOrder(RootInstance()))
        if (!instance->empty) longest = std::max(longest, std::strlen(InstanceName(*instance)));
    return longest;
}

// "<name>_script", left-justified in a column as wide as the longest model name and 13 more.
void PrintScriptName(std::ostream &os, const char *name) {
    static std::size_t width = MaxLenInstanceName() + 13;
    std::string text = std::string(name) + "_script";
    if (text.size() < width) text.append(width - text.size(), ' ');
    os << text << " = ";
}

void PrintScriptOption(std::ostream &os, bool latches) {
    if (!latches) {
        os << "-light\n";
        return;
    }
    switch (script_used) {
    case 0: os << "-speed\n"; break;
    case 1: os << "-h_speed\n"; break;
    case 2: os << "-area\n"; break;
    default: os << "-script " << userScript << '\n'; break;
    }
}

void PrintScriptUsed(std::ostream &os) {
    for (Instance *instance : PreOrder(RootInstance())) {
        if (instance->empty) continue;
        PrintScriptName(os, IsRoot(*instance) ? BaseName : InstanceName(*instance));
        PrintScriptOption(os, instance->Latches());
        if (HasBody(*instance)) {
            PrintScriptName(os, InstanceBodyName(*instance));
            PrintScriptOption(os, instance->localLatches);
        }
    }
}

// The recursive make of one netlist by the rule leave or node.
void PrintSubMake(std::ostream &os, const char *module, const char *script, const char *rule) {
    os << "\t@$(MAKE) -f " << BaseName << ".make \\\n"
       << "\t        OPTIMIZER=\"$(OPTIMIZER)\" \\\n"
       << "\t        MODULE=" << module << " \\\n"
       << "\t        SCRIPT=\"$(" << script << "_script)\"" << rule;
}

void PrintMakefileRules(std::ostream &os) {
    for (Instance *instance : PreOrder(RootInstance())) {
        if (instance->empty) continue;
        bool root = IsRoot(*instance);
        const char *module = root ? (HasCounters() ? Form("%s.ctl", BaseName) : BaseName)
                                  : PackageInstanceName(*instance);
        const char *script = root ? BaseName : InstanceName(*instance);
        os << '\n' << NewFileName(module, "opt.blif") << " : " << NewFileName(module, "blif");
        for (Instance *sub : instance->sons)
            if (!sub->empty) os << " \\\n" << ruleIndent << NewFileName(PackageInstanceName(*sub), "opt.blif");
        if (!HasBody(*instance)) {
            os << '\n';
            PrintSubMake(os, module, script, "  leave 2>&1 \n");
        } else {
            const char *body = PackageInstanceName(InstanceBodyName(*instance));
            os << " \\\n" << ruleIndent << NewFileName(body, "opt.blif") << '\n';
            PrintSubMake(os, module, script, " node 2>&1\n\n");
            os << NewFileName(body, "opt.blif") << " : " << NewFileName(body, "blif") << '\n';
            PrintSubMake(os, body, InstanceBodyName(*instance), " leave 2>&1 \n");
        }
        os << '\n';
    }
}

// The base name inside a sed expression whose delimiter is "/".
std::string SedText(const char *text) {
    std::string escaped;
    for (const char *c = text; *c; ++c) {
        if (*c == '/') escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

void PrintOptimizeRule(std::ostream &os) {
    const char *B = BaseName;
    if (SoftFlag) {
        const char *O = NewFileName(B, "opt.blif");
        os << "optimize : " << O << '\n' << "\t@if test -f " << O << " ;\\\n" << "\tthen \\\n" << "\t    echo \"#";
        PrintSignature(os, 1);
        os << "\" | cat - " << O << " > " << B << ".tmp ;\\\n"
           << "\t    mv " << B << ".tmp " << O << " ;\\\n\telse exit 1 ; fi \n";
    } else if (HasCounters()) {
        std::string sed = SedText(B);
        os << "optimize : " << B << ".ctl.opt.blif\n"
           << "\t@rm -f " << B << ".opt.blif\n"
           << "\t@if test -f " << B << ".ctl.opt.blif ;\\\n"
           << "\tthen \\\n"
           << "\t    sed -e 's/" << sed << ".ctl.blif/" << sed << ".ctl.opt.blif/' \\\n"
           << "\t       " << B << ".blif > " << B << ".opt.blif ;\\\n"
           << "\telse \\\n"
           << "\t    exit 1 ;\\\n"
           << "\tfi\n";
    } else {
        // The optimiser may end well and write nothing.
        os << "optimize : " << B << ".opt.blif\n" << "\t@test -f " << B << ".opt.blif\n";
    }
}

void PrintMakefileCleanRules(std::ostream &os) {
    const char *B = BaseName;
    bool listed = false;
    if (HierarchyFlag) {
        os << "\nINSTANCES =";
        BleskInstanceTable &table = *TheModulePointer->instances;
        for (int i = 0; i < table.Count(); ++i) {
            Instance *instance = table.Get(i);
            if (!instance || IsRoot(*instance)) continue;
            os << " \\\n    " << PackageInstanceName(*instance);
            listed = true;
        }
        os << "\n\n\n";
    }
    os << "clean : \n";
    if (listed)
        os << "\t@for file in $(INSTANCES) ;\\\n" << "\tdo\\\n"
           << "\t    rm -f $$file.blif $$file.opt.blif $$file.rel.blif $$file.LOG" << ";\\\n" << "\tdone\n";
    os << "\t@rm -f " << B << ".blif \\\n" << "\t       " << B << ".LOG \\\n" << "\t       " << B << ".make \\\n";
    if (HasCounters())
        os << "\t       " << B << ".ctl.blif \\\n" << "\t       " << B << ".ctl.rel.blif \\\n"
           << "\t       " << B << ".ctl.LOG\n";
    else
        os << "\t       " << B << ".rel.blif\n";
    os << "\n\n" << "clobber : clean\n" << "\t@rm -f " << B << ".opt.blif \\\n";
    if (HasCounters()) os << "\t       " << B << ".ctl.opt.blif \\\n";
}

}  // namespace

bool MakefileSafeName(const char *name) {
    if (!*name) return false;
    for (const char *c = name; *c; ++c) {
        bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9');
        if (!plain && !std::strchr("._/+-", *c)) return false;
    }
    return true;
}

namespace {
// The source the comment names: BLESK_SOURCE when set (the driver names the user's source there,
// in place of the temporary ssc it hands over), else the input file.
const char *SourceName(const char *inputFile) {
    const char *source = std::getenv("BLESK_SOURCE");
    return source && *source ? source : inputFile;
}
}  // namespace

void CheckMakefileNames(const char *inputFile) {
    if (!makefileFlag) return;
    for (const char *name : {BaseName, script_used == 3 ? userScript : nullptr, SourceName(inputFile)})
        if (name && !MakefileSafeName(name)) MakefileName_Syst(name);
}

void PrintMakefile() {
    if (!makefileFlag) return;
    // Instance names are identifiers, which may end with a colon: a make target cannot hold one.
    BleskInstanceTable &instances = *TheModulePointer->instances;
    for (int i = 0; i < instances.Count(); ++i)
        if (Instance *instance = instances.Get(i))
            if (!MakefileSafeName(InstanceName(*instance))) MakefileName_Syst(InstanceName(*instance));
    const char *file = NewFileName(DirName, BaseName, "make");
    std::ofstream out;
    OpenAuxiliaryOutputFile(out, file);
    const char *B = BaseName;
    const char *optimizer = std::getenv("BLESK_OPT");
    out << "#\n# This Makefile has been " << "generated automatically by blesk\n"
        << "# source file : " << SourceName(CodeFileName) << "\n#\n\n\n";
    out << '\n' << separator << '\n' << "# optimizer\n" << separator << "\n\n";
    out << "# optimizer\n" << "OPTIMIZER = " << (optimizer ? optimizer : defaultOptimizer) << " -verbose" << "\n\n\n";
    out << separator << '\n' << "# scripts used\n" << separator << "\n\n";
    PrintScriptUsed(out);
    out << "\n\n";
    out << "\n#\n# Targets \n#\n\n" << "all : \n" << "\t@$(MAKE) -f " << B << ".make" << " \\\n"
        << std::string(17, ' ') << "OPTIMIZER=\"$(OPTIMIZER)\"" << " -k " << " \\\n" << std::string(17, ' ')
        << "optimize 2>&1 \n\n\n";
    out << '\n' << separator << '\n' << "# global rules\n" << separator << "\n\n";
    // A pipe into tee ends with tee's status: the result itself tells whether the optimiser worked.
    out << "leave :\n" << "\t@rm -f $(MODULE).opt.blif\n" << "\t$(OPTIMIZER) $(SCRIPT) \\\n"
        << "\t    $(MODULE).blif 2>&1 | tee $(MODULE).LOG\n" << "\t@test -f $(MODULE).opt.blif\n";
    out << "node :\n" << "\t@rm -f $(MODULE).opt.blif $(MODULE).TMP.opt.blif\n"
        << "\t@sed -e '/\\.search/s/\\.blif/.opt.blif/' \\\n" << "\t    $(MODULE).blif > $(MODULE).TMP.blif\n"
        << "\t@-if test -f $(MODULE).rel.blif ;\\\n" << "\tthen \\\n"
        << "\t    ln -s $(MODULE).rel.blif $(MODULE).TMP.rel.blif;\\\n" << "\tfi\n" << "\t$(OPTIMIZER) $(SCRIPT) \\\n"
        << "\t    $(MODULE).TMP.blif 2>&1 | tee $(MODULE).LOG\n" << "\t@if test -f $(MODULE).TMP.opt.blif ; \\\n"
        << "\tthen \\\n" << "\t    rm -f $(MODULE).TMP.blif $(MODULE).TMP.rel.blif ;\\\n"
        << "\t    mv $(MODULE).TMP.opt.blif $(MODULE).opt.blif;\\\n" << "\telse \\\n" << "\t    exit 1; \\\n"
        << "\tfi\n";
    out << '\n' << separator << '\n' << "# beginning of rules\n" << separator << "\n\n";
    PrintOptimizeRule(out);
    out << '\n';
    PrintMakefileRules(out);
    out << "\n\n" << separator << '\n' << "# end of rules\n" << separator << "\n\n";
    PrintMakefileCleanRules(out);
    CloseAuxiliaryOutputFile(out, file);
}

}  // namespace blesk
