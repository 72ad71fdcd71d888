/*
 * Writes the Makefile that runs the outside optimiser over the netlists of a module. Its target
 * all calls make again for optimize, which waits for the root's optimised netlist; that one waits
 * for those of its sons, so the work goes from the leaves up. Each netlist's rule calls make once
 * more with MODULE and SCRIPT set, for one of two general rules, leave or node. The names used in
 * script variables, targets and prerequisites come from separate methods and must match.
 * CheckMakefileNames is meant to run before the input is read, PrintMakefile once the instance
 * flags are known.
 */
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

const char separator[] = "#------------------------------------------------------------";
const char ruleIndent[] = "            ";
static_assert(sizeof separator == 62 && sizeof ruleIndent == 13, "a '#' and 60 dashes; 12 blanks");
// Written as OPTIMIZER when BLESK_OPT is not in the environment.
const char defaultOptimizer[] = "trimlo-1.2";

// The instances below and including the given one, each before its sons, sons in order.
std::vector<Instance *> PreOrder(Instance &top) {
    std::vector<Instance *> order, work{&top};
    while (!work.empty()) {
        Instance *instance = work.back();
        work.pop_back();
        order.push_back(instance);
        // Pushed in reverse because the stack gives back the last one first: sons 1, 2, 3 go in as
        // 3, 2, 1 and come out as 1, 2, 3.
        for (auto it = instance->sons.rbegin(); it != instance->sons.rend(); ++it) work.push_back(*it);
    }
    return order;
}

// The Makefile of one module, written with the run's settings.
class MakefileWriter {
public:
    // Keeps references to the settings and the module, so both must outlive the writer.
    MakefileWriter(const Settings &settings, const Module &module)
        : settings(settings), module(module), hasCounters(HasCounters(settings, module)) {}
    void Write();

private:
    bool IsRoot(const Instance &instance) const;
    bool HasBody(const Instance &instance) const;
    std::size_t MaxLenInstanceName() const;
    void PrintScriptName(std::ostream &os, const char *name);
    void PrintScriptOption(std::ostream &os, bool latches) const;
    void PrintScriptUsed(std::ostream &os);
    void PrintSubMake(std::ostream &os, const char *module, const char *script, const char *rule) const;
    void PrintMakefileRules(std::ostream &os) const;
    void PrintOptimizeRule(std::ostream &os) const;
    void PrintMakefileCleanRules(std::ostream &os) const;

    const Settings &settings;
    const Module &module;
    const bool hasCounters;
    std::size_t scriptNameWidth = 0;  // once the first script name is written
};

bool MakefileWriter::IsRoot(const Instance &instance) const { return &instance == &module.RootInstance(); }

// True for an instance with both sons and equations of its own under -hierarchy. Its own equations
// are then optimised as a separate body netlist by the rule leave, and the instance's netlist by
// the rule node, after the body and the sons.
bool MakefileWriter::HasBody(const Instance &instance) const {
    return settings.hierarchy && !instance.noOwnEquations && !instance.sons.empty();
}

// The longest model name among the instances that hold equations.
std::size_t MakefileWriter::MaxLenInstanceName() const {
    std::size_t longest = 0;
    for (Instance *instance : PreOrder(module.RootInstance()))
        if (!instance->empty) longest = std::max(longest, std::strlen(InstanceName(*instance)));
    return longest;
}

// "<name>_script", left-justified in a column as wide as the longest model name and 13 more.
void MakefileWriter::PrintScriptName(std::ostream &os, const char *name) {
    // Zero means not measured yet; the 13 added keeps it from being zero afterwards. With a
    // longest name of 5 the column is 18 wide: "abcde_script" takes 12 and 6 blanks follow. The
    // root's base name and the body names are not measured, and a longer one is written in full.
    if (!scriptNameWidth) scriptNameWidth = MaxLenInstanceName() + 13;
    std::size_t width = scriptNameWidth;
    std::string text = std::string(name) + "_script";
    if (text.size() < width) text.append(width - text.size(), ' ');
    os << text << " = ";
}

void MakefileWriter::PrintScriptOption(std::ostream &os, bool latches) const {
    // Without registers the chosen script does not matter: -light is written whatever the options
    // said.
    if (!latches) {
        os << "-light\n";
        return;
    }
    switch (settings.script) {
    case OptimiserScript::Speed: os << "-speed\n"; break;
    case OptimiserScript::HierarchicalSpeed: os << "-h_speed\n"; break;
    case OptimiserScript::Area: os << "-area\n"; break;
    default: os << "-script " << settings.userScript << '\n'; break;
    }
}

// Defines the variables that PrintSubMake refers to as $(name_script), so the names must be chosen
// as in PrintMakefileRules: the base name for the root, the instance name for the others, the body
// name for a body. An instance's option depends on registers anywhere below it, a body's only on
// the instance's own.
void MakefileWriter::PrintScriptUsed(std::ostream &os) {
    for (Instance *instance : PreOrder(module.RootInstance())) {
        if (instance->empty) continue;
        PrintScriptName(os, IsRoot(*instance) ? settings.baseName : InstanceName(*instance));
        PrintScriptOption(os, instance->Latches());
        if (HasBody(*instance)) {
            PrintScriptName(os, InstanceBodyName(*instance));
            PrintScriptOption(os, instance->localLatches);
        }
    }
}

// The recursive make of one netlist by the rule leave or node.
void MakefileWriter::PrintSubMake(std::ostream &os, const char *module, const char *script, const char *rule) const {
    os << "\t@$(MAKE) -f " << settings.baseName << ".make \\\n"
       << "\t        OPTIMIZER=\"$(OPTIMIZER)\" \\\n"
       << "\t        MODULE=" << module << " \\\n"
       << "\t        SCRIPT=\"$(" << script << "_script)\"" << rule;
}

// Gives each instance that is not empty a rule whose prerequisites are its own netlist and the
// optimised netlists of its sons. A root "top" with a son s waits for top.blif and for the son's
// .opt.blif.
void MakefileWriter::PrintMakefileRules(std::ostream &os) const {
    for (Instance *instance : PreOrder(module.RootInstance())) {
        if (instance->empty) continue;
        bool root = IsRoot(*instance);
        const char *base = settings.baseName;
        // With counters the root's equations are optimised under the name base.ctl, so its rule
        // makes base.ctl.opt.blif, the file the optimize rule waits for in that case.
        const char *model = root ? (hasCounters ? Form("%s.ctl", base) : base) : PackageInstanceName(base, *instance);
        const char *script = root ? base : InstanceName(*instance);
        os << '\n' << NewFileName(model, "opt.blif") << " : " << NewFileName(model, "blif");
        for (Instance *sub : instance->sons)
            if (!sub->empty)
                os << " \\\n" << ruleIndent << NewFileName(PackageInstanceName(settings.baseName, *sub), "opt.blif");
        if (!HasBody(*instance)) {
            os << '\n';
            PrintSubMake(os, model, script, "  leave 2>&1 \n");
        } else {
            // The body becomes one more prerequisite of the instance and gets a rule of its own
            // straight after. The empty line at the end of the node command parts the two rules.
            const char *body = PackageInstanceName(settings.baseName, InstanceBodyName(*instance));
            os << " \\\n" << ruleIndent << NewFileName(body, "opt.blif") << '\n';
            PrintSubMake(os, model, script, " node 2>&1\n\n");
            os << NewFileName(body, "opt.blif") << " : " << NewFileName(body, "blif") << '\n';
            PrintSubMake(os, body, InstanceBodyName(*instance), " leave 2>&1 \n");
        }
        os << '\n';
    }
}

// The command that prints the netlist's lines but its role lines.
std::string OtherLines(const char *netlist) { return std::string("grep -v -e '^#%role: ' ") + netlist; }

// The base name inside a sed expression whose delimiter is "/".
std::string SedText(const char *text) {
    // Of the characters CheckMakefileNames lets through in a base name, only "/" would end the sed
    // expression early: "out/top" becomes "out\/top".
    std::string escaped;
    for (const char *c = text; *c; ++c) {
        if (*c == '/') escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

// Writes the last step of the run, in one of three forms: soft mode puts the signature and roles
// on top of the result, counters have the top netlist point to the optimised one, and otherwise
// the result is tested and its role lines are restored.
void MakefileWriter::PrintOptimizeRule(std::ostream &os) const {
    const char *B = settings.baseName;
    if (settings.soft) {
        const char *O = NewFileName(B, "opt.blif");
        // The signature, and the verifier's role lines when the netlist has them, go back on top.
        std::vector<std::pair<const char *, std::string>> roles = Roles(module);
        // With role lines a shell group collects several commands into one output; without them a
        // single echo is piped in front of the netlist, and no group is opened.
        os << "optimize : " << O << '\n' << "\t@if test -f " << O << " ;\\\n" << "\tthen \\\n" << "\t    ";
        if (!roles.empty()) os << "{ ";
        os << "echo \"#";
        PrintSignature(os, module, true);
        os << '"';
        for (const auto &role : roles) {
            // The name ends up inside a quoted shell command in a make recipe, where a "$" or a
            // quote would be taken as syntax, so such a name is refused.
            if (!MakefileSafeName(role.second.c_str())) MakefileName_Syst(role.second.c_str());
            os << " ;\\\n\t      echo \"" << RoleComment(role) << '"';
        }
        // A second run finds the lines there already: they are given once.
        if (!roles.empty()) os << " ;\\\n\t      " << OtherLines(O) << " ; } > " << B << ".tmp ;\\\n";
        else os << " | cat - " << O << " > " << B << ".tmp ;\\\n";
        // The new text goes through a temporary file: redirecting straight into the netlist would
        // empty it before it was read.
        os << "\t    mv " << B << ".tmp " << O << " ;\\\n\telse exit 1 ; fi \n";
    } else if (hasCounters) {
        // The top netlist is not optimised itself. It is copied with its reference changed, for
        // base "top" from top.ctl.blif to top.ctl.opt.blif. The old copy is removed first, so a
        // failed run leaves no earlier result behind.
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
        // The optimiser may end well and write nothing. The verifier's role lines go back on top:
        // an optimiser keeps no comment. It removes a termination wire that no output reads, and
        // the verifier refuses a line naming a wire the netlist lacks.
        os << "optimize : " << B << ".opt.blif\n" << "\t@test -f " << B << ".opt.blif\n";
        std::vector<std::pair<const char *, std::string>> roles = Roles(module);
        // Without roles the rule ends at the test that the result exists.
        if (roles.empty()) return;
        const char *O = NewFileName(B, "opt.blif");
        // The group takes the status of its last command, the grep that prints the netlist, so the
        // mv after && replaces the result only when that grep found lines to print.
        os << "\t@{ ";
        for (const auto &role : roles) {
            if (!MakefileSafeName(role.second.c_str())) MakefileName_Syst(role.second.c_str());
            // The separator goes before each role but the first, which follows the opening brace
            // directly.
            if (&role != &roles.front()) os << " ;\\\n\t  ";
            // This role is written without looking for a wire. For the others the blanks around
            // the name make it a whole word: " T " is found in ".outputs T " but not in ".outputs
            // T1 ". Make turns the $$ into the single $ that sed reads as the end of the line.
            if (std::strcmp(role.first, "none") == 0) {
                os << "echo \"" << RoleComment(role) << '"';
            } else {
                // The wire's name as text, a word of a line that is no comment: each line's end
                // becomes a blank.
                os << "if sed -e '/^#/d' -e 's/$$/ /' " << O << " | grep -q -F -e ' " << role.second
                   << " ' ; then echo \"" << RoleComment(role) << "\" ; fi";
            }
        }
        // A second run finds the lines there already: they are given once.
        os << " ;\\\n\t  " << OtherLines(O) << " ; } > " << B << ".tmp &&\\\n" << "\tmv " << B << ".tmp " << O
           << '\n';
    }
}

void MakefileWriter::PrintMakefileCleanRules(std::ostream &os) const {
    const char *B = settings.baseName;
    bool listed = false;
    if (settings.hierarchy) {
        os << "\nINSTANCES =";
        const BleskInstanceTable &table = *module.instances;
        for (int i = 0; i < table.Count(); ++i) {
            Instance *instance = table.Get(i);
            // The root is left out because its files carry the base name and are removed by the
            // lines further down. Table numbers without an instance are passed over.
            if (!instance || IsRoot(*instance)) continue;
            os << " \\\n    " << PackageInstanceName(B, *instance);
            listed = true;
        }
        os << "\n\n\n";
    }
    os << "clean : \n";
    // With no instance but the root the list is empty, and the loop over it is left out.
    if (listed)
        os << "\t@for file in $(INSTANCES) ;\\\n" << "\tdo\\\n"
           << "\t    rm -f $$file.blif $$file.opt.blif $$file.rel.blif $$file.LOG" << ";\\\n" << "\tdone\n";
    os << "\t@rm -f " << B << ".blif \\\n" << "\t       " << B << ".LOG \\\n" << "\t       " << B << ".make \\\n";
    // The optimiser ran on base.ctl when there are counters, so its log and work files carry that
    // name.
    if (hasCounters)
        os << "\t       " << B << ".ctl.blif \\\n" << "\t       " << B << ".ctl.rel.blif \\\n"
           << "\t       " << B << ".ctl.LOG\n";
    else
        os << "\t       " << B << ".rel.blif\n";
    os << "\n\n" << "clobber : clean\n" << "\t@rm -f " << B << ".opt.blif \\\n";
    if (hasCounters) os << "\t       " << B << ".ctl.opt.blif \\\n";
}

}  // namespace

// Accepts ASCII letters, digits and "._/+-", whatever the locale. An empty name is refused, as is
// one with a blank, "$", ":" or "#", which make or the shell would read as syntax: "top.ctl"
// passes, "top:" does not.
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

// Called by main before the input is opened, so a name that cannot be used is reported before any
// work is done. The script name counts only when the user gave one; a null name is skipped.
void CheckMakefileNames(const Settings &settings, const char *inputFile) {
    if (!settings.makefile) return;
    const char *script = settings.script == OptimiserScript::User ? settings.userScript : nullptr;
    for (const char *name : {settings.baseName, script, SourceName(inputFile)})
        if (name && !MakefileSafeName(name)) MakefileName_Syst(name);
}

void PrintMakefile(const Settings &settings, const Module &module) {
    if (settings.makefile) MakefileWriter(settings, module).Write();
}

void MakefileWriter::Write() {
    // Instance names are identifiers, which may end with a colon: a make target cannot hold one.
    const BleskInstanceTable &instances = *module.instances;
    // Tested before the file is opened, over the whole table, so instances that are empty are held
    // to the rule too.
    for (int i = 0; i < instances.Count(); ++i)
        if (Instance *instance = instances.Get(i))
            if (!MakefileSafeName(InstanceName(*instance))) MakefileName_Syst(InstanceName(*instance));
    const char *file = NewFileName(settings.dirName, settings.baseName, "make");
    std::ofstream out;
    OpenAuxiliaryOutputFile(settings, out, file);
    const char *B = settings.baseName;
    const char *optimizer = std::getenv("BLESK_OPT");
    out << "#\n# This Makefile has been " << "generated automatically by blesk\n"
        << "# source file : " << SourceName(CodeFileName) << "\n#\n\n\n";
    out << '\n' << separator << '\n' << "# optimizer\n" << separator << "\n\n";
    out << "# optimizer\n" << "OPTIMIZER = " << (optimizer ? optimizer : defaultOptimizer) << " -verbose" << "\n\n\n";
    out << separator << '\n' << "# scripts used\n" << separator << "\n\n";
    PrintScriptUsed(out);
    out << "\n\n";
    // The first target in the file, and so the one a plain make runs. The optimiser is handed on
    // explicitly, and -k lets the other netlists go on after one has failed.
    out << "\n#\n# Targets \n#\n\n" << "all : \n" << "\t@$(MAKE) -f " << B << ".make" << " \\\n"
        << std::string(17, ' ') << "OPTIMIZER=\"$(OPTIMIZER)\"" << " -k " << " \\\n" << std::string(17, ' ')
        << "optimize 2>&1 \n\n\n";
    out << '\n' << separator << '\n' << "# global rules\n" << separator << "\n\n";
    // A pipe into tee ends with tee's status: the result itself tells whether the optimiser worked.
    out << "leave :\n" << "\t@rm -f $(MODULE).opt.blif\n" << "\t$(OPTIMIZER) $(SCRIPT) \\\n"
        << "\t    $(MODULE).blif 2>&1 | tee $(MODULE).LOG\n" << "\t@test -f $(MODULE).opt.blif\n";
    // Works on a copy in which the .search lines name the optimised files: "s.blif" becomes
    // "s.opt.blif". The .rel.blif, when there is one, is linked under the copy's name, and the
    // result is renamed at the end. Like leave, it first removes the old result, since the closing
    // test would otherwise accept a file from an earlier run.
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
