/*
 * Creates and destroys modules, which own their name, tables and runs. A missing name only draws a
 * warning, and tables that were never set are null, which delete accepts.
 */
#include "automaton/module.h"

namespace trov {

ZembrilModule::ZembrilModule(Ident *name, int main) : _main(main), _name(name), _runs(new RunList) {
    if (!name || name->String()[0] == 0) Warning("Trying to build a module with no name");
}

ZembrilModule::~ZembrilModule() {
    for (ZembrilTable *table :
         {_instanceTable, _typeTable, _constantTable, _functionTable, _procedureTable, _taskTable,
          _execTable, _signalTable, _implicationTable, _exclusionTable, _variableTable,
          _actionTable, _pauseTable})
        delete table;
    // The runs go before the list, whose cells are needed to reach them.
    for (RunCell *c = _runs->First(); c != nullptr; c = c->next) delete c->element;
    delete _runs;
    delete _name;
}

ScModule::ScModule(Ident *format, Ident *name, int main, int sorted)
    : ZembrilModule(name, main), _sorted(sorted) {
    delete format;
}

ScModule::~ScModule() { delete _netTable; }

}  // namespace trov
