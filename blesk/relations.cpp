/*
 * Writes the relations between inputs as a BLIF model that gates those inputs. PrintRelations
 * picks the file and calls PrintInputDontCare, which flags the signals the relations mention,
 * collects the flagged ones, then prints a net per relation, a filter net that ANDs them and an
 * AND gate per collected signal. The flags live in the signals, so flagging has to come before
 * collecting. A relation's net name is built once where the net is defined and again where the
 * filter reads it, from the same prefix and index; the two must stay equal.
 */
#include "blesk/relations.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/netlist_writer.h"
#include "blesk/settings.h"
#include "blesk/targets.h"

namespace blesk {

namespace {

const char continuation[] = " \\\n    ";

// The signals of the model: an inputoutput signal takes part under its input name, the net that
// enters the circuit, so that every net of its relations is driven.
const char *RelationName(const Module &module, const Index &signal) { return module.FindSignal(signal)->InName(); }

void Explore(const Module &module, const ::Implication &implication) {
    module.FindSignal(implication.first)->UsedInRelation();
    module.FindSignal(implication.second)->UsedInRelation();
}

void Explore(const Module &module, const ::Exclusion &exclusion) {
    IndexListIterator next(exclusion.signals);
    while (Index *signal = next()) module.FindSignal(*signal)->UsedInRelation();
}

void PrintImplication(std::ostream &os, const Module &module, const ::Implication &implication) {
    int n = implication.index.Value();
    os << "# Implication: " << n << '\n';
    os << ".names " << RelationInputName(module, RelationName(module, implication.first)) << ' '
       << RelationInputName(module, RelationName(module, implication.second)) << ' '
       << RelationNetName(module, "__IMPL_", n) << '\n';
    // A row ending in 0 lists where the net is 0: first signal 1 with second 0. The other three
    // input pairs give 1.
    os << "10 0\n";
}

void PrintExclusion(std::ostream &os, const Module &module, const ::Exclusion &exclusion) {
    int n = exclusion.index.Value();
    os << "# Exclusion: " << n << '\n';
    os << ".names ";
    IndexListIterator next(exclusion.signals);
    while (Index *signal = next()) os << RelationInputName(module, RelationName(module, *signal)) << ' ';
    os << RelationNetName(module, "__EXCL_", n) << '\n';
    std::size_t length = std::size_t(exclusion.signals.Length());
    // One row per signal accepts that signal alone at 1, and the row after the loop accepts none:
    // for three signals 100, 010, 001 and 000, so 110 leaves the net at 0.
    for (std::size_t i = 0; i < length; ++i) {
        std::string row(length, '0');
        row[i] = '1';
        os << row << " 1\n";
    }
    os << std::string(length, '0') << " 1\n";
}

template <class Relation>
void ForEach(const Module &module, const ::Table<Relation> *table, void (*visit)(const Module &, const Relation &)) {
    if (!table) return;
    for (int i = 0; i < table->Count(); ++i)
        if (const Relation *relation = table->Get(i)) visit(module, *relation);
}

template <class Relation>
void PrintEach(std::ostream &os, const Module &module, const ::Table<Relation> *table,
               void (*print)(std::ostream &, const Module &, const Relation &)) {
    if (!table) return;
    for (int i = 0; i < table->Count(); ++i)
        if (const Relation *relation = table->Get(i)) {
            print(os, module, *relation);
            os << '\n';
        }
}

// The net names of the relations of a table, by their own numbers (their positions in the table).
template <class Relation>
int PrintNetNames(std::ostream &os, const Module &module, const ::Table<Relation> *table, const char *prefix) {
    // Null entries print no name, so this can be less than table->Count(); the caller sizes its
    // row by the names really written.
    int count = 0;
    if (!table) return count;
    for (int i = 0; i < table->Count(); ++i)
        if (const Relation *relation = table->Get(i)) {
            os << ' ' << RelationNetName(module, prefix, relation->index.Value());
            ++count;
        }
    return count;
}

}  // namespace

void PrintInputDontCare(std::ostream &os, const Module &module) {
    const Module &m = module;
    ForEach<::Implication>(m, m.implications, Explore);
    ForEach<::Exclusion>(m, m.exclusions, Explore);
    // Walking the signal lists rather than the relations collects a signal once even when several
    // relations name it.
    std::vector<Signal *> marked;
    for (const SignalList *list : {&m.inputs, &m.inputoutputs})
        for (Signal *s : *list)
            if (s->IsUsedInRelation()) marked.push_back(s);

    os << ".model " << m.name << "_relations\n\n";
    os << ".inputs ";
    for (Signal *s : marked) os << continuation << RelationInputName(m, s->InName());
    os << '\n';
    os << ".outputs ";
    for (Signal *s : marked) os << continuation << s->InName();
    os << "\n\n";
    PrintEach<::Implication>(os, m, m.implications, PrintImplication);
    PrintEach<::Exclusion>(os, m, m.exclusions, PrintExclusion);

    // The filter net is 1 exactly when every relation holds.
    os << ".names";
    int relations = PrintNetNames(os, m, m.implications, "__IMPL_");
    relations += PrintNetNames(os, m, m.exclusions, "__EXCL_");
    // The row needs one digit per name: two implications and one exclusion give "111 1".
    os << ' ' << RelationFilterName(m) << '\n' << std::string(std::size_t(relations), '1') << " 1\n";
    // The gated output keeps the plain InName, while the ungated input is declared under
    // RelationInputName.
    for (Signal *s : marked)
        os << ".names " << RelationInputName(m, s->InName()) << ' ' << RelationFilterName(m) << ' ' << s->InName()
           << "\n11 1\n\n";
    os << ".end\n";
}

void PrintRelations(const Settings &settings, const Module &module) {
    const Module &m = module;
    const char *base = settings.baseName;
    const char *stem = HasCounters(settings, module) ? Form("%s.ctl", base) : base;
    const char *file = NewFileName(settings.dirName, stem, "rel.blif");
    // The pointers are tested, not the counts: a table that exists but is empty still gives a
    // file.
    if (m.implications || m.exclusions) {
        std::ofstream out;
        OpenAuxiliaryOutputFile(settings, out, file);
        PrintInputDontCare(out, m);
        CloseAuxiliaryOutputFile(out, file);
    } else if (!settings.devNull) {
        unlink(file);  // a stale netlist of an earlier run; nothing there is no failure
    }
}

}  // namespace blesk
