// The translation of one read module: only a main sc module becomes an automaton.
#include "automaton/translation.h"
#include "automaton/module.h"
#include "automaton/output_manager.h"
#include "automaton/reader.h"

namespace trov {

void Translate(ZembrilModule *module) {
    if (!module->IsSc()) TROVOutputManager::FatalError(TROVErrorNo::ScFileExpected);
    if (!module->IsMain()) TROVOutputManager::FatalError(TROVErrorNo::MainModuleExpected);
    TROVOutputManager::VerboseOutput("Processing module %s...", module->Name()->String());
    TranslateModule(*static_cast<ScModule *>(module));
}

}  // namespace trov
