// The FC2 writer: states enumerated path by path on BDDs, named by their latch words and numbered in
// order of first mention; one edge per target state, its labels built from input cubes and output
// valuations.
#include "ovix/fc2.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unordered_map>
#include <unistd.h>

#include "ovix/fc2_support.h"
#include "ovix/interface.h"
#include "ovix/messages.h"
#include "support/output_files.h"

namespace ovix {

// Copies the list in cell order. SubstListFromVarAndBdd relies on that order, since it pairs two
// lists by position. An empty list gives an empty vector.
std::vector<Vzz_Label> Labels(const Vzz_ListStruct *list) {
    std::vector<Vzz_Label> labels;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
        labels.push_back(static_cast<Vzz_Label>(Vzz_CellGetElt(c)));
    return labels;
}

// Pairs the i-th variable of from with the atom of the i-th variable of to, so both lists must
// name the latches in the same order. Surplus variables of the longer list are left out. The
// caller deletes the result with Vzz_VzzDelete, or hands it to a KitRef.
Vzz_ListStruct *SubstListFromVarAndBdd(const Vzz_ListStruct *from, const Vzz_ListStruct *to) {
    Vzz_ListStruct *list = Vzz_SubstListCreate();
    std::vector<Vzz_Label> a = Labels(from), b = Labels(to);
    for (std::size_t i = 0; i < a.size() && i < b.size(); i++) {
        BddRef atom(Vzz_BddCreateAtomic(b[i]));
        Vzz_ListAddEltLast(list, Vzz_SubstPairCreate(a[i], atom));
    }
    return list;
}

void OvixFsm::FreeVisibleOutputIndex() {
    if (visibleOutputIndex) Vzz_VzzDelete(visibleOutputIndex);
    visibleOutputIndex = nullptr;
}

// Puts the machine into its hidden-output state for the life of this object. The vectors visible,
// functions and relations grow together, so one index serves all three. An output that is hidden
// by name or has no BDD enters none of them.
Visibility::Visibility(OvixFsm &machine) : fsm(machine) {
    fsm.BuildRegisterAndOutputRelations();
    fsm.HideUserOutputList();
    try {
        fsm.SetInputNameBddList();
        fsm.SetOutputNameBddList();
        fsm.BuildExitStateBdd();
        NameSet hidden(fsm.GetOutputNameList(HiddenNames));
        for (Vzz_VertexStruct *o : fsm.GetWorkOutputVtxList()) {
            if (hidden.Has(Vzz_VertexGetName(o))) continue;
            Vzz_Bdd g = 0;
            if (!Vzz_FsmGetVertexBdd(fsm.GetFsm(), o, &g)) continue;
            BddRef atom(Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(o)));
            visible.push_back(o);
            functions.push_back(Vzz_VzzIdentity(g));
            // The relation is "output variable equals its function". Conjoined with a state, it
            // fixes the output variable to the value the function takes there.
            relations.push_back(Vzz_BddEquiv(g, atom));
        }
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the machine's lists have to
        // be put back here before the exception goes on.
        Restore();
        throw;
    }
}

Visibility::~Visibility() { Restore(); }

// Reached from the destructor or from the constructor's catch block. Clearing the two vectors
// after the deletes keeps no released BDD within reach.
void Visibility::Restore() {
    for (Vzz_Bdd b : relations) Vzz_VzzDelete(b);
    for (Vzz_Bdd b : functions) Vzz_VzzDelete(b);
    relations.clear();
    functions.clear();
    fsm.ResetUserOutputList();
    Vzz_ListReset(fsm.GetHiddenInputVarList());
    Vzz_ListReset(fsm.GetHiddenOutputVarList());
    fsm.FreeVisibleOutputIndex();
}

// --- State words --------------------------------------------------------------------------------

double WordBddHashTable::GetNumber(const std::string &word) {
    // The size is read before the insertion, so the first word gets 0, the second 1, and so on. A
    // known word leaves the table unchanged and gets its earlier number back.
    return numbers.emplace(word, double(numbers.size())).first->second;
}

// Gives one character per variable: '1' or '0' for a literal in the cube, '*' for a variable the
// cube leaves free. The cursor only moves down, so the cube must list its literals from the last
// of vars to the first. For vars a, b, c and a cube listing not-c then a, position 2 becomes '0',
// b is passed over and position 0 becomes '1': "1*0". A literal whose variable is not in vars uses
// up the cursor and leaves the remaining positions as stars.
std::string GetWordCubeFromVarArray(Vzz_ListStruct *cube, const std::vector<Vzz_Label> &vars) {
    std::string word(vars.size(), '*');
    std::size_t cursor = vars.size();
    for (Vzz_Cell c = Vzz_ListGetFirstCell(cube); c; c = Vzz_CellGetNext(c)) {
        auto literal = static_cast<Vzz_Label>(Vzz_CellGetElt(c));
        Vzz_Label var = Vzz_CspVarGetBddVar(literal);
        while (cursor > 0) {
            cursor--;
            if (vars[cursor] == var) {
                word[cursor] = Vzz_LabelTestIsNegCspVar(literal) ? '0' : '1';
                break;
            }
        }
    }
    return word;
}

namespace {

// Every full word a word with stars stands for, "0" before "1" at each star, in order.
template <class Fn> void ExpandStars(std::string word, Fn &&visit) {
    std::vector<std::string> pending{std::move(word)};
    while (!pending.empty()) {
        std::string w = std::move(pending.back());
        pending.pop_back();
        std::size_t star = w.find('*');
        if (star == std::string::npos) {
            visit(w);
            continue;
        }
        // The vector is used as a stack, so the '1' variant goes in first and the '0' variant
        // comes out first. "1**" is visited as 100, 101, 110, 111. A word without stars, the empty
        // one included, is visited exactly once.
        w[star] = '1';
        pending.push_back(w);
        w[star] = '0';
        pending.push_back(std::move(w));
    }
}

// The conjunction of the literals word gives the atoms of vars.
Vzz_Bdd WordToBdd(const std::string &word, const std::vector<Vzz_Label> &vars) {
    // Starts from true, so an empty word gives the constant one. Any character other than '0'
    // counts as a positive literal, so stars must be expanded beforehand. The caller owns the
    // result.
    Vzz_Bdd result = Vzz_BddOne();
    for (std::size_t i = 0; i < word.size(); i++) {
        BddRef atom(Vzz_BddCreateAtomic(word[i] == '0' ? Vzz_BddVarGetNegCspVar(vars[i]) : vars[i]));
        Vzz_Bdd next = Vzz_BddAnd(result, atom);
        Vzz_VzzDelete(result);
        result = next;
    }
    return result;
}

// The kit takes a plain function and an untyped closure, so the address of visit travels through
// the closure and is cast back. Pass a temporary lambda: for a named one Fn would deduce to a
// reference type, and the cast would not compile.
template <class Fn> void EnumPaths(Vzz_Bdd f, Fn &&visit) {
    auto call = [](Vzz_ListStruct *cube, Vzz_Ptr closure) -> int {
        (*static_cast<Fn *>(closure))(cube);
        return 1;
    };
    Vzz_BddEnumOnsetPaths(f, call, &visit);
}

// GetWordCubeFromVarArray walks its variables in one direction only, so the arrays given to it are
// sorted here in the kit's variable order.
std::vector<Vzz_Label> SortedVars(const Vzz_ListStruct *list) {
    std::vector<Vzz_Label> vars = Labels(list);
    std::sort(vars.begin(), vars.end(),
              [](Vzz_Label a, Vzz_Label b) { return Vzz_LabelCompareOrder(a, b) < 0; });
    return vars;
}

std::vector<Vzz_Label> VertexVars(const VertexList &vertices) {
    std::vector<Vzz_Label> vars;
    for (Vzz_VertexStruct *v : vertices) vars.push_back(Vzz_VertexGetBddVar(v));
    return vars;
}

// The variables of one output, sorted in BDD order, with what the labels need.
struct OLists {
    explicit OLists(OvixFsm &fsm, const Visibility &visibility) {
        for (int i = 0; i < 3; i++) latches[i] = SortedVars(fsm.VariableSet(i));
        VarList inputList, outputList;
        for (Vzz_Label v : VertexVars(fsm.GetWorkInputVtxList())) inputList.Add(v);
        for (Vzz_Label v : VertexVars(fsm.GetWorkOutputVtxList())) outputList.Add(v);
        inputs = SortedVars(inputList);
        allOutputs = SortedVars(outputList);
        VarList visibleList;
        for (Vzz_Label v : VertexVars(visibility.VisibleOutputs())) visibleList.Add(v);
        outputs = SortedVars(visibleList);
        std::unordered_map<Vzz_Label, long> placeOf;
        // Going backwards lets the lowest position win if a variable occurs twice. With allOutputs
        // p, q, r and only r visible, outputIndex is {2}: the place of r in the full output table,
        // not among the visible outputs.
        for (std::size_t i = allOutputs.size(); i-- > 0;) placeOf[allOutputs[i]] = long(i);
        for (Vzz_Label v : outputs) {
            auto place = placeOf.find(v);
            outputIndex.push_back(place == placeOf.end() ? long(allOutputs.size()) : place->second);
        }
    }
    std::vector<Vzz_Label> latches[3], inputs, allOutputs, outputs;
    std::vector<long> outputIndex;
};

// Counts and numbers are whole; they are written as integers.
long long Whole(double value) { return static_cast<long long>(value); }

// Write sets visibility and lists, and the other methods depend on them, so they may run only
// inside it. WriteState leaves the current state's transitions in user, where WriteEdge picks them
// up. The table words is shared by the initial state, sources and targets, so a state has the same
// number wherever it appears.
class Fc2Writer {
public:
    Fc2Writer(OvixFsm &machine, const Quotient *q, std::ostream &stream)
        : fsm(machine), quotient(q), out(stream), visibility(nullptr) {}

    void Write(const Visibility &visible);

private:
    void WriteState(const std::string &word);
    void WriteEdge(const std::string &target);
    void WriteLabels(Vzz_Bdd a);
    std::string NameOf(Vzz_Label var) const {
        return Vzz_VertexGetName(Vzz_NetworkGetVertexFromBddVar(fsm.GetNetwork(), var));
    }

    OvixFsm &fsm;
    const Quotient *quotient;
    std::ostream &out;
    const Visibility *visibility;
    const OLists *lists = nullptr;
    WordBddHashTable words;
    BddRef user;
    // Built once per run: the renaming of next states to present ones, the inputs and outputs.
    KitRef<Vzz_ListStruct> toX;
    VarList inputsAndOutputs;
    bool hiddenInputs = false;
    double progress = 0, total = 0;
};

void Fc2Writer::Write(const Visibility &visible) {
    visibility = &visible;
    bool interactive = fsm.GetProcessor() == OVIX_PROCESSOR;
    if (interactive)
        SendInterfaceLine("DisplayWhatMessage \"Generating the FSM in FC2 format...\"");
    else
        ovixVerboseHandler.Arg("the FC2 Automaton").Print(Computing);
    out << "% Fc2 file generated by ovix from " << (fsm.GetFileName() ? fsm.GetFileName() : "") << "\nnets 1\n"
        << "h \"main\" > 0\n\n" << "net 0\n" << "S " << fsm.GetLatchNumber() << "\n";
    OLists olists(fsm, visible);
    lists = &olists;
    long index = 0;
    for (Vzz_Label v : olists.latches[0]) out << ":" << index++ << " \"" << NameOf(v) << "\"\n";
    // Inputs come first and all outputs after them, hidden ones included. Labels number an output
    // as its place among all outputs plus the input count, so this order and the one in
    // WriteLabels must agree.
    out << "B " << olists.inputs.size() + olists.allOutputs.size() << "\n";
    index = 0;
    for (Vzz_Label v : olists.inputs) out << ":" << index++ << " \"" << NameOf(v) << "\"\n";
    for (Vzz_Label v : olists.allOutputs) out << ":" << index++ << " \"" << NameOf(v) << "\"\n";

    BddRef initial(Vzz_VzzIdentity(fsm.GetInitialStateBdd()));
    // The initial state is renamed to variable set 2, then joined with the quotient relation.
    // Quantifying set 2 away leaves its representative over set 0, the variables in which states
    // are named.
    if (quotient) {
        Vzz_ListStruct *toY = SubstListFromVarAndBdd(fsm.VariableSet(0), fsm.VariableSet(2));
        BddRef moved(Vzz_BddSubst(initial, toY));
        Vzz_VzzDelete(toY);
        initial.Take(Vzz_BddExistAnd(moved, quotient->relation, fsm.VariableSet(2)));
    }
    if (initial != Vzz_BddZero()) {
        Vzz_ListStruct *cube = Vzz_BddGetOnsetCube(initial);
        std::string word = GetWordCubeFromVarArray(cube, olists.latches[0]);
        Vzz_VzzDelete(cube);
        // This is the first word looked up, so the initial state is numbered 0. An empty initial
        // set writes no such line.
        out << "h \"automaton\" l\"initial\">" << Whole(words.GetNumber(word)) << "\n";
    }
    // Without a quotient, next states have to be renamed from set 2 to set 0. With one, the
    // relation itself carries them over to set 0.
    if (!quotient) toX.Take(SubstListFromVarAndBdd(fsm.VariableSet(2), fsm.VariableSet(0)));
    for (Vzz_Label v : Labels(fsm.GetInputVarList())) inputsAndOutputs.Add(v);
    for (Vzz_Label v : Labels(fsm.GetOutputVarList())) inputsAndOutputs.Add(v);
    hiddenInputs = Vzz_ListGetSize(fsm.GetHiddenInputVarList()) > 0;
    if (interactive) SendInterfaceLine("ShowScale \"FSM generation\"");
    Vzz_Bdd states = quotient ? quotient->representatives : fsm.GetStateSpaceBdd();
    total = quotient ? quotient->classes : fsm.GetStateSpaceSize();
    out << "V " << Whole(total) << "\n";
    // Different paths of a BDD share no full assignment, so expanding the stars of each path
    // writes no state twice.
    EnumPaths(states, [&](Vzz_ListStruct *cube) {
        ExpandStars(GetWordCubeFromVarArray(cube, olists.latches[0]),
                    [&](const std::string &word) { WriteState(word); });
    });
    if (interactive) SendInterfaceLine("DestroyScale");
    // olists is local to this call, so the pointer must not outlive it.
    lists = nullptr;
}

void Fc2Writer::WriteState(const std::string &word) {
    const std::vector<Vzz_Label> &x = lists->latches[0];
    // Word "101" numbered 3 starts the line as "v3 s 0,~1,2": latch positions, with a tilde before
    // those that are 0.
    out << "v" << Whole(words.GetNumber(word)) << " s ";
    for (std::size_t i = 0; i < word.size(); i++) out << (i ? "," : "") << (word[i] == '0' ? "~" : "") << i;
    BddRef t(WordToBdd(word, x));
    // The relations one by one on the state's cube: each conjunction stays as small as the state.
    for (long i = 0; i < fsm.GetLatchNumber(); i++) t.Take(Vzz_BddAnd(fsm.GetLatchRelation(int(i)), t));
    for (std::size_t i = 0; i < visibility->VisibleOutputs().size(); i++)
        t.Take(Vzz_BddAnd(visibility->OutputRelation(i), t));
    t.Take(Vzz_BddAnd(t, Vzz_FsmGetConstInputCareSet(fsm.GetFsm())));
    // The present-state variables must go before the next states move onto them; otherwise source
    // and target would be mixed up in the same variables. What remains is over next states, inputs
    // and outputs.
    t.Take(Vzz_BddExist(t, fsm.VariableSet(0)));
    Vzz_Bdd targets = fsm.GetStateSpaceBdd();
    if (quotient) {
        t.Take(Vzz_BddExistAnd(t, quotient->relation, fsm.VariableSet(2)));
        targets = quotient->representatives;
    } else {
        t.Take(Vzz_BddSubst(t, toX));
    }
    // Keeps inputs and outputs alongside the target, since WriteEdge still needs them for the
    // labels. Below, e drops them to leave just the set of targets.
    user.Take(Vzz_BddAnd(t, targets));
    BddRef e(Vzz_BddExist(user, inputsAndOutputs));
    if (e == Vzz_BddZero()) {
        out << "\n";
    } else {
        // Counts full assignments of the latches, not paths, which matches the edges written below
        // because each path is expanded into full words.
        out << " E" << Whole(Vzz_BddGetOnsetSize(e, fsm.VariableSet(0))) << "\n";
        EnumPaths(e, [&](Vzz_ListStruct *cube) {
            ExpandStars(GetWordCubeFromVarArray(cube, x), [&](const std::string &w) { WriteEdge(w); });
        });
    }
    // Lets go of this state's transitions before the next state is computed.
    user.Take(Vzz_BddZero());
    progress++;
    // The percentage is cut to a whole number: 5 states out of 8 give 62.
    if (fsm.GetProcessor() == OVIX_PROCESSOR && total > 0)
        SendInterfaceLine("SetScaleSlider " + std::to_string(Whole(progress * 100 / total)));
}

void Fc2Writer::WriteEdge(const std::string &target) {
    BddRef w(WordToBdd(target, lists->latches[0]));
    // Fixing the target and quantifying the latches away leaves the input and output combinations
    // that lead there from the current state. Hidden inputs are then removed so that they cannot
    // show up in a label.
    BddRef a(Vzz_BddExistAnd(user, w, fsm.VariableSet(0)));
    if (hiddenInputs) a.Take(Vzz_BddExist(a, fsm.GetHiddenInputVarList()));
    out << "e b ";
    WriteLabels(a);
    // A target not met before gets its number here, ahead of its own "v" line, which later finds
    // the same number.
    out << " r " << Whole(words.GetNumber(target)) << "\n";
}

// Writes one term per output valuation and input path, joined by "+". With two inputs, input word
// "1*" and only output 2 high, the label is "?0." and the output part "!4", giving "?0.!4". Low
// outputs leave no mark. A term with neither part becomes "tau".
void Fc2Writer::WriteLabels(Vzz_Bdd a) {
    BddRef b(Vzz_BddExist(a, fsm.GetInputVarList()));
    const long inputCount = long(lists->inputs.size());
    bool joined = false;
    EnumPaths(b, [&](Vzz_ListStruct *cube) {
        ExpandStars(GetWordCubeFromVarArray(cube, lists->outputs), [&](const std::string &v) {
            std::string outputs;
            for (std::size_t i = 0; i < v.size(); i++)
                if (v[i] == '1') outputs += "!" + std::to_string(lists->outputIndex[i] + inputCount) + ".";
            if (!outputs.empty()) outputs.pop_back();
            BddRef valuation(WordToBdd(v, lists->outputs));
            BddRef c(Vzz_BddExistAnd(a, valuation, fsm.GetWorkOutputVarList()));
            c.Take(Vzz_BddRestrict(c, Vzz_FsmGetConstInputCareSet(fsm.GetFsm())));
            EnumPaths(c, [&](Vzz_ListStruct *inputCube) {
                std::string word = GetWordCubeFromVarArray(inputCube, lists->inputs), label;
                for (std::size_t i = 0; i < word.size(); i++)
                    if (word[i] != '*') label += (word[i] == '0' ? "#" : "?") + std::to_string(i) + ".";
                if (joined) out << "+";
                if (!outputs.empty()) {
                    out << label << outputs;
                } else {
                    // The trailing dot separates inputs from outputs, so it is dropped only when
                    // no output follows.
                    if (!label.empty()) label.pop_back();
                    out << (label.empty() ? "tau" : label);
                }
                joined = true;
            });
        });
    });
}

// Writes text to path (mode 0664 before the umask) under a temporary name beside it, which takes
// the name once whole; false, with nothing new left behind and an earlier file of that name as it
// was, when the file cannot be made or written whole.
bool WriteWholeFile(const char *path, const std::string &text) {
    const char *temporary = brame::MakeOutputFile(path, 0664);
    int fd = temporary ? ::open(temporary, O_WRONLY | O_TRUNC) : -1;
    if (fd < 0) {
        brame::RemoveOutputFiles();
        return false;
    }
    std::size_t done = 0;
    // A write may accept only part of the text, so the loop goes on from the bytes already done.
    // An interrupted call is repeated; any other failure, or zero bytes, ends the loop short and
    // counts as failure.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    bool whole = done == text.size();
    // The close comes first so that it happens even after a short write, and its own failure
    // counts. The commit runs only if everything before it succeeded, and returns zero on success.
    whole = ::close(fd) == 0 && whole && !brame::CommitOutputFiles();
    if (!whole) brame::RemoveOutputFiles();
    return whole;
}

}  // namespace

void PrintFc2(OvixFsm &fsm, const Quotient *quotient, std::ostream &out) {
    // Must outlive the writer, which keeps a pointer to it. Its destructor restores the machine's
    // lists, also when writing throws.
    Visibility visibility(fsm);
    Fc2Writer(fsm, quotient, out).Write(visibility);
}

// Reports that path cannot be written: an interface error line for the engine, error 6 otherwise.
int ReportUnwritable(OvixFsm &fsm, const char *path) {
    if (fsm.GetProcessor() == OVIX_PROCESSOR) {
        SendInterfaceLine("Error " + TclQuoted(std::string("Open in write mode failed on file ") + path));
        return 1;
    }
    ovixErrorHandler.Arg(path).Print(CannotOpenForWriting);
    return 1;
}

int WriteFc2File(OvixFsm &fsm, const Quotient *quotient, const char *path) {
    // The whole text is built in memory first, so an exception during generation leaves the file
    // at path untouched. Returns 0, or 1 once the failure is reported.
    std::ostringstream text;
    PrintFc2(fsm, quotient, text);
    if (!WriteWholeFile(path, text.str())) return ReportUnwritable(fsm, path);
    return 0;
}

int WriteReachableFc2(OvixFsm &fsm, const char *path) {
    if (fsm.GetProcessor() == OVIX_PROCESSOR)
        SendInterfaceLine("DisplayWhatMessage \"Computing Reachable States...\"");
    else
        ovixVerboseHandler.Arg("the FSM reachable states").Print(Computing);
    // Has to come before the writing, which takes its states and their count from the machine's
    // state space. The null quotient means states are written as they are, without merging.
    fsm.SetReachableInfo();
    return WriteFc2File(fsm, nullptr, path);
}

}  // namespace ovix
