// Stand-in for the translation of a module into an automaton: the module is checked and then
// the run stops, so that no output pretends to be oc.
#include "automaton/translation.h"
#include "automaton/module.h"
#include "automaton/output_manager.h"
#include "automaton/reader.h"

namespace trov {

void Translate(ZembrilModule *module) {
    if (!module->IsSc()) TROVOutputManager::FatalError("SC file expected.");
    if (!module->IsMain()) TROVOutputManager::FatalError("Main module expected");
    TROVOutputManager::VerboseOutput("Processing module %s...", module->Name()->String());
    return TranslateModule(*static_cast<ScModule *>(module));
    const char *name = module->Name()->String();
    TROVOutputManager::FatalError("Module %s was read, but automata cannot be built yet: no oc written.",
                                  name);
}

}  // namespace trov
