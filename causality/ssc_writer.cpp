// The ssc writer: the equations of the analysed network in an order where every net is defined
// before it is used, then the registers and the action lines.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

// A single signal's check of many emitters is written as a chain rather than as its cover: the
// cover holds, for each emitter, a cube of the negations of all the others, n lines of n - 1
// literals, which makes the ssc and the C made from it grow with the square of the emitters. The
// chain is 2n - 3 lines of two literals and one of n - 1: with x the emitters in the order of the
// cover's cubes, "two" of x_i is x_i and (x_0 or ... or x_i-1), the "seen" line before it being
// that disjunction, and the check holds when none of the "two" lines does. Up to this many
// emitters the cover is written as it is: it is hardly longer than the chain.
constexpr std::size_t LargestCoverWritten = 4;

// Whether a vertex is a single signal's check written as the chain of its emitters.
bool WrittenAsChain(int kind, const Vzz_CsStruct *cover) {
    if (kind != SingleNet || !cover || !cover->eachLeavingOneOut || cover->shared.size() <= LargestCoverWritten)
        return false;
    for (Vzz_Label literal : cover->shared)
        if (!Vzz_LabelTestIsNegCspVar(literal)) return false;
    return true;
}

// The checks the ssc writes as chains become chains in the network, for the blif: each "two" and
// "seen" line a vertex of its own under a name of the kit's, and the check the conjunction of the
// negated "two" vertices. The blif would otherwise write the cover, a line as wide as the emitters
// for each emitter.
void NetworkWriteChecksAsChains(ScNetwork *scNetwork) {
    Vzz_Network network = scNetwork->network;
    auto made = [network](Vzz_CspVar a, Vzz_CspVar b, bool both) {
        Vzz_ListStruct *literals = Vzz_SimpleListCreate();
        Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(a));
        Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(b));
        Vzz_CsStruct *cover = both ? Vzz_AndCspCreateFromCspVarList(literals) : Vzz_OrCspCreateFromCspVarList(literals);
        Vzz_VzzDelete(literals);
        Vzz_Vertex vertex = Vzz_VertexCreateInNetwork(network, Vzz_NetworkCreateName(network));
        Vzz_VertexDeclareAsCombinational(vertex, cover);
        Vzz_VzzDelete(cover);
        return vertex;
    };
    for (Vzz_Vertex check : VertexVector(Vzz_NetworkGetConstVertexList(network))) {
        if (!Vzz_VertexTestIsCombinational(check)) continue;
        ScInfo *info = ScNetworkGetScInfoOfVertex(check, scNetwork);
        const Vzz_CsStruct *cover = Vzz_CombinationalVertexGetConstCsp(check);
        if (!info || !WrittenAsChain(info->kind, cover)) continue;
        std::vector<Vzz_CspVar> emitters;
        for (Vzz_Label literal : cover->shared) emitters.push_back(Vzz_BddVarGetPosCspVar(Vzz_CspVarGetBddVar(literal)));
        Vzz_ListStruct *noTwo = Vzz_SimpleListCreate();
        Vzz_CspVar seen = emitters[0];
        for (std::size_t i = 1; i < emitters.size(); i++) {
            Vzz_Vertex two = made(seen, emitters[i], true);
            Vzz_ListAddEltLast(noTwo, const_cast<Vzz_LabelStruct *>(LiteralOf(two, true)));
            if (i + 1 < emitters.size()) seen = LiteralOf(made(seen, emitters[i], false), false);
        }
        Vzz_CombinationalVertexUndeclare(check);
        Vzz_CsStruct *none = Vzz_AndCspCreateFromCspVarList(noTwo);
        Vzz_VertexDeclareAsCombinational(check, none);
        Vzz_VzzDelete(none);
        Vzz_VzzDelete(noTwo);
    }
}

namespace {

// Writes pieces and breaks the line after the piece that crosses the width. A piece may be given in
// up to three parts. The text is gathered here and handed to the stream in large blocks: Flush
// before writing to the stream directly.
class PrettyPrinter {
 public:
    PrettyPrinter(FILE *stream, int width) : stream(stream), width(width), buffer(BlockSize) {}
    ~PrettyPrinter() { Flush(); }
    void Print(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        bool lineEnd = HasLineEnd(a) || HasLineEnd(b) || HasLineEnd(c);
        Add(a);
        Add(b);
        Add(c);
        End(long(a.size() + b.size() + c.size()), lineEnd);
    }
    // A piece known to hold no line end, then ", " when comma.
    void PrintFlat(std::string_view text, bool comma) {
        Add(text);
        if (comma) Add(", ");
        End(long(text.size()) + (comma ? 2 : 0), false);
    }
    void NewLine() {
        Add("\n");
        column = 0;
    }
    void Flush() {
        if (used) std::fwrite(buffer.data(), 1, used, stream);
        used = 0;
    }

 private:
    static constexpr std::size_t BlockSize = 1 << 16;
    static bool HasLineEnd(std::string_view text) { return text.find('\n') != std::string_view::npos; }
    void Add(std::string_view text) {
        if (text.empty()) return;
        if (used + text.size() > BlockSize) {
            Flush();
            if (text.size() > BlockSize) {
                std::fwrite(text.data(), 1, text.size(), stream);
                return;
            }
        }
        std::memcpy(buffer.data() + used, text.data(), text.size());
        used += text.size();
    }
    void End(long size, bool lineEnd) {
        column += size;
        if (column > width) {
            Add("\n");
            column = 0;
        } else if (lineEnd) {
            column = 0;
        }
    }
    FILE *stream;
    long width;
    long column = 0;
    std::vector<char> buffer;
    std::size_t used = 0;
};

struct VtxInfo {
    std::string name;
    ScInfo *scInfo = nullptr;
    int kind = 0;
    long first = -1, last = -1;
};

struct TravState {
    ScNetwork *scNetwork = nullptr;
    std::vector<Vzz_Vertex> vtxList;
    Vzz_VertexTable<VtxInfo> info{nullptr};  // made when the vertices are all there
    // The names of the listed vertices by the number of their variable, for the literals.
    std::vector<const std::string *> nameOfVar;
    long equationCount = 0, registerCount = 0;
    Vzz_Vertex addedHalting = nullptr;  // made for the write only
};

int VertexGetScType(Vzz_Vertex vertex, ScNetwork *scNetwork) {
    if (ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork)) return info->kind;
    if (Vzz_VertexTestIsInput(vertex)) return InputNet;
    if (Vzz_VertexTestIsLatch(vertex)) return Register;
    if (Vzz_VertexTestIsCombinational(vertex)) return Wire;
    Vzz_TransactionAbort("ERROR in VertexGetScType: unknown case");
}

// The visit of the writing order, with an explicit stack: fan-ins first, then the outcome inputs'
// control outputs, then the vertex itself.
void VtxListCreateOrdered(TravState *state) {
    ScNetwork *scNetwork = state->scNetwork;
    Vzz_VertexSet visited(scNetwork->network);
    auto partnerOf = [&](Vzz_Vertex vertex) -> Vzz_Vertex {
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        return info ? info->partner : nullptr;
    };
    struct Frame {
        Vzz_Vertex vertex;
        std::size_t next = 0;          // next fan-in to visit
        std::vector<Vzz_Vertex> tests; // fan-ins that are outcome inputs
        std::size_t nextTest = 0;
    };
    auto visit = [&](Vzz_Vertex start) {
        if (visited.Contains(start) || Vzz_VertexTestIsClock(start) || Vzz_VertexTestIsLatch(start)) return;
        visited.Insert(start);
        std::vector<Frame> stack;
        stack.push_back(Frame{start, 0, {}, 0});
        while (!stack.empty()) {
            Frame &frame = stack.back();
            const auto &fanin = Vzz_VertexGetFanin(frame.vertex);
            Vzz_Vertex child = nullptr;
            if (frame.next < fanin.size()) {
                Vzz_Vertex f = fanin[frame.next++];
                ScInfo *info = ScNetworkGetScInfoOfVertex(f, scNetwork);
                if (info && info->kind == IftInput) frame.tests.push_back(f);
                child = f;
            } else if (frame.nextTest < frame.tests.size()) {
                child = partnerOf(frame.tests[frame.nextTest++]);
            } else {
                Vzz_Vertex v = frame.vertex;
                ScInfo *info = ScNetworkGetScInfoOfVertex(v, scNetwork);
                stack.pop_back();
                if (info && info->kind == IftInput) {
                    if (info->partner && visited.Contains(info->partner)) state->vtxList.push_back(v);
                } else {
                    state->vtxList.push_back(v);
                    // The test is made right after its control, where the order of the data actions
                    // puts it, even when no vertex read so far needs its outcome: covers remade
                    // from the machine's functions may no longer read the outcome where the
                    // actions that must follow the test do.
                    if (info && info->kind == IftOutput && info->companion) {
                        visited.Insert(info->companion);
                        state->vtxList.push_back(info->companion);
                    }
                }
                continue;
            }
            if (child && !visited.Contains(child) && !Vzz_VertexTestIsClock(child) && !Vzz_VertexTestIsLatch(child)) {
                visited.Insert(child);
                stack.push_back(Frame{child, 0, {}, 0});
            }
        }
    };
    for (Vzz_Vertex vertex : scNetwork->outputOrder) visit(vertex);
    const Vzz_ListStruct *inputs = Vzz_NetworkGetConstInputList(scNetwork->network);
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(inputs); cell; cell = Vzz_CellGetNext(cell)) {
        auto vertex = static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell));
        if (visited.Contains(vertex)) continue;
        VetchTrace(std::string("WARNING: Input Vertex ") + Vzz_VertexGetName(vertex) + " not connected on outputs !");
        visited.Insert(vertex);
        state->vtxList.push_back(vertex);
    }
    const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(scNetwork->network);
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(latches); cell; cell = Vzz_CellGetNext(cell)) {
        Vzz_Vertex input = Vzz_LatchVertexGetInput(static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell)), 0);
        if (visited.Insert(input)) state->vtxList.push_back(input);
    }
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(latches); cell; cell = Vzz_CellGetNext(cell))
        state->vtxList.push_back(static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell)));
}

// The ssc readers need a halting equation: a module without a halting net gets one that never
// holds, written last before the registers.
void AddHaltingWhenMissing(TravState *state) {
    ScNetwork *scNetwork = state->scNetwork;
    std::size_t registers = 0;
    for (Vzz_Vertex vertex : state->vtxList) {
        if (VertexGetScType(vertex, scNetwork) == Halting) return;
        if (Vzz_VertexTestIsLatch(vertex)) registers++;
    }
    // A name of its own, so that the fresh names of the kit the wires' pragmas take stay as they are.
    std::string name = "HALTING_";
    for (int k = 1; Vzz_NetworkGetVertexFromName(scNetwork->network, Vzz_NameCreateFromName(name.c_str())); k++)
        name = "HALTING_" + std::to_string(k);
    Vzz_Vertex halting = Vzz_VertexCreateInNetwork(scNetwork->network, Vzz_NameCreateFromName(name.c_str()));
    Vzz_CsStruct *never = Vzz_CspEmpty();
    Vzz_VertexDeclareAsCombinational(halting, never);
    Vzz_VzzDelete(never);
    auto info = std::make_unique<ScInfo>();
    info->kind = Halting;
    ScNetworkSetScInfoOfVertex(halting, std::move(info), scNetwork);
    state->vtxList.insert(state->vtxList.end() - long(registers), halting);
    state->addedHalting = halting;
}

void Number(TravState *state) {
    long n = 0, r = 0;
    // Sized for every vertex there is: the references the writer keeps into it stay put.
    state->info = Vzz_VertexTable<VtxInfo>(state->scNetwork->network);
    for (Vzz_Vertex vertex : state->vtxList) {
        VtxInfo &vi = state->info[vertex];
        vi.scInfo = ScNetworkGetScInfoOfVertex(vertex, state->scNetwork);
        vi.kind = VertexGetScType(vertex, state->scNetwork);
        if (vi.kind == InputNet && !Vzz_VertexTestIsLatch(vertex)) {
            Vzz_Assert(vi.scInfo != nullptr);
            vi.name = std::string("@") + (vi.scInfo->actionWord ? vi.scInfo->actionWord : "");
        } else if (vi.kind == IftInput) {
            vi.first = vi.last = n;
            vi.name = std::to_string(n++);
        } else if (Vzz_VertexTestIsLatch(vertex)) {
            vi.first = vi.last = n;
            vi.name = std::to_string(n++);
            r++;
        } else {
            const Vzz_CsStruct *cover = Vzz_CombinationalVertexGetConstCsp(vertex);
            long k = 1;
            if (WrittenAsChain(vi.kind, cover))
                k = 2 * long(cover->shared.size()) - 2;
            else if (cover && cover->CubeCount() > 1)
                for (std::size_t i = 0; i < cover->CubeCount(); i++)
                    if (cover->Cube(i).size() >= 2) k++;
            vi.first = n;
            n += k;
            vi.last = n - 1;
            vi.name = std::to_string(vi.last);
            if (vi.kind == ActNet || vi.kind == OutNet) n++;
        }
    }
    state->equationCount = n;
    state->registerCount = r;
    for (Vzz_Vertex vertex : state->vtxList) {
        std::size_t var = std::size_t(Vzz_LabelGetIndex(Vzz_VertexGetBddVar(vertex)));
        if (var >= state->nameOfVar.size()) state->nameOfVar.resize(var + 1, nullptr);
        state->nameOfVar[var] = &state->info[vertex].name;
    }
}

// The pragmas of a vertex; a "name:" pragma is written with the given name.
void PragmaListWrite(PrettyPrinter &out, ScInfo *info, const char *name) {
    if (!info || info->pragmas.empty()) return;
    const char *x = name ? name : info->name;
    for (const char *pragma : info->pragmas) {
        if (x && std::strstr(pragma, "name:")) out.Print(std::string("% name: ") + x + " %");
        else out.Print(pragma);
    }
}

void PragmaListAddName(ScInfo *info, ScNetwork *scNetwork) {
    if (!info || !info->name) return;
    scNetwork->madeTexts.push_back(std::string("%name: ") + info->name + "%");
    info->pragmas.insert(info->pragmas.begin(), scNetwork->madeTexts.back().c_str());
}

// The name a literal's variable is written with.
const std::string &LiteralName(TravState *state, Vzz_Label label) {
    std::size_t var = std::size_t(Vzz_LabelGetIndex(Vzz_CspVarGetBddVar(label)));
    if (var < state->nameOfVar.size() && state->nameOfVar[var]) return *state->nameOfVar[var];
    Vzz_Vertex vertex = Vzz_NetworkGetVertexFromBddVar(state->scNetwork->network, Vzz_CspVarGetBddVar(label));
    Vzz_Assert(vertex != nullptr);
    return state->info[vertex].name;
}

std::string LiteralText(TravState *state, Vzz_Label label) {
    return (Vzz_LabelTestIsNegCspVar(label) ? "!" : "") + LiteralName(state, label);
}

// The chain of a single signal's check (see WrittenAsChain) on the numbers first to last: for each
// emitter after the first its "two" line, then, but for the last emitter, its "seen" line; the
// check last. The first emitter is its own "seen".
void WriteChain(PrettyPrinter &out, TravState *state, const Vzz_CsStruct *cover, const VtxInfo &vi) {
    const std::vector<Vzz_Label> &emitters = cover->shared;
    long k = vi.first;
    std::string seen = LiteralName(state, emitters[0]);
    std::vector<std::string> twos;
    for (std::size_t i = 1; i < emitters.size(); i++) {
        const std::string &emitter = LiteralName(state, emitters[i]);
        twos.push_back(std::to_string(k++));
        out.Print(twos.back() + ": wire: and:(" + seen + ", " + emitter + ")\n");
        if (i + 1 == emitters.size()) break;
        std::string next = std::to_string(k++);
        out.Print(next + ": wire: or:(" + seen + ", " + emitter + ")\n");
        seen = next;
    }
    Vzz_Assert(k == vi.last);
    out.Print(vi.name, ": wire: and:(");
    for (std::size_t i = 0; i < twos.size(); i++) out.PrintFlat("!" + twos[i], i + 1 < twos.size());
    out.Print(")\n");
}

void WriteWire(PrettyPrinter &out, TravState *state, Vzz_Vertex vertex, VtxInfo &vi) {
    const Vzz_CsStruct *cover = Vzz_CombinationalVertexGetConstCsp(vertex);
    const char *given = nullptr;
    std::string fresh;
    if (vi.scInfo && (vi.kind == Halting || vi.kind == ReturnNet || vi.kind == SigNet)) {
        given = vi.scInfo->name;
    } else if (vi.scInfo) {
        fresh = Vzz_NetworkCreateNameText(state->scNetwork->network);
        given = fresh.c_str();
    }
    if (WrittenAsChain(vi.kind, cover)) {
        WriteChain(out, state, cover, vi);
    } else if (Vzz_CspTestIsEmpty(cover) || Vzz_CspTestIsUniversal(cover)) {
        out.Print(vi.name + ": wire: $" + (Vzz_CspTestIsEmpty(cover) ? "0" : "1"));
    } else {
        std::vector<std::string> elements;
        long k = vi.first;
        bool lastFromAnd = false;
        // The texts of a cover held in one list, made once for all its cubes.
        std::vector<std::string> shared;
        bool sharedFlat = true;
        if (cover->eachLeavingOneOut) {
            for (Vzz_Label literal : cover->shared) {
                shared.push_back(LiteralText(state, literal));
                if (shared.back().find('\n') != std::string::npos) sharedFlat = false;
            }
        }
        for (std::size_t c = 0; c < cover->CubeCount(); c++) {
            Vzz_CubeView cube = cover->Cube(c);
            if (cube.size() >= 2) {
                out.Print(std::to_string(k), ": wire: and:(");
                if (cover->eachLeavingOneOut && sharedFlat) {
                    std::size_t last = c + 1 == shared.size() ? c - 1 : shared.size() - 1;
                    for (std::size_t i = 0; i < shared.size(); i++)
                        if (i != c) out.PrintFlat(shared[i], i != last);
                } else {
                    for (std::size_t i = 0; i < cube.size(); i++)
                        out.Print(Vzz_LabelTestIsNegCspVar(cube[i]) ? "!" : "", LiteralName(state, cube[i]),
                                  i + 1 < cube.size() ? ", " : "");
                }
                out.Print(")\n");
                elements.push_back(std::to_string(k++));
                lastFromAnd = true;
            } else {
                elements.push_back(LiteralText(state, cube[0]));
                lastFromAnd = false;
            }
        }
        if (elements.size() >= 2) {
            out.Print(vi.name + ": wire: or:(");
            for (std::size_t i = 0; i < elements.size(); i++)
                out.Print(elements[i] + (i + 1 < elements.size() ? ", " : ""));
            out.Print(")");
        } else if (!lastFromAnd) {
            out.Print(vi.name + ": wire: " + elements[0]);
        }
    }
    PragmaListWrite(out, vi.scInfo, given);
    out.NewLine();
}

// Each latch takes its data through a new buffer vertex of its own. Latches share a clock: each
// redeclared latch leaves that clock's long fan-out list, edited in bulk.
void BufferLatchInputs(Vzz_Network network) {
    Vzz_FanoutEditing editing;
    // The buffers' variables in one step (and one more for a halting net): made one by one, the
    // first would double the package's variables.
    Vzz_BddVarReserveUnlessReordering(Vzz_ListGetSize(Vzz_NetworkGetConstLatchList(network)) + 1);
    for (Vzz_Vertex latch : VertexVector(Vzz_NetworkGetConstLatchList(network))) {
        Vzz_Vertex input = Vzz_LatchVertexGetInput(latch, 0);
        Vzz_Vertex buffer = Vzz_VertexCreateInNetwork(network, nullptr);
        Vzz_ListStruct *literal = Vzz_SimpleListCreate();
        Vzz_ListAddEltLast(literal, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetPosCspVar(Vzz_VertexGetBddVar(input))));
        Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literal);
        Vzz_VertexDeclareAsCombinational(buffer, cover);
        Vzz_VzzDelete(cover);
        Vzz_VzzDelete(literal);
        Vzz_LatchVertexRedeclare(latch, buffer, Vzz_LatchVertexGetInput(latch, 1), Vzz_LatchVertexGetInitialValue(latch));
    }
}

}  // namespace

void SscFileWrite(FILE *stream, ScNetwork *scNetwork) {
    ScNetworkSweep(scNetwork);
    Vzz_Network network = scNetwork->network;
    BufferLatchInputs(network);

    TravState state;
    state.scNetwork = scNetwork;
    VtxListCreateOrdered(&state);
    AddHaltingWhenMissing(&state);
    Number(&state);
    PrettyPrinter out(stream, 80);
    std::fprintf(stream, "\n\n\nequations: %ld\n", state.equationCount);
    std::fprintf(stream, "registers: %ld\n", state.registerCount);
    const VtxInfo *returnVertex = nullptr, *haltingVertex = nullptr;
    for (Vzz_Vertex vertex : state.vtxList) {
        const VtxInfo &vi = state.info[vertex];
        if (vi.kind == ReturnNet) returnVertex = &vi;
        if (vi.kind == Halting) haltingVertex = &vi;
    }
    // The ssc readers need both lines: a module without a return net never returns.
    if (returnVertex)
        std::fprintf(stream, "return: %ld %s\n", returnVertex->last,
                     returnVertex->scInfo && returnVertex->scInfo->fourth ? returnVertex->scInfo->fourth : "");
    else
        std::fputs("return: $0 0\n", stream);
    std::fprintf(stream, "halting: %ld\n", haltingVertex->last);

    for (Vzz_Vertex vertex : state.vtxList) {
        VtxInfo &vi = state.info[vertex];
        PragmaListAddName(vi.scInfo, scNetwork);
        if (vi.kind == InputNet && !Vzz_VertexTestIsLatch(vertex)) continue;
        if (vi.kind == IftInput) {
            Vzz_Vertex partner = vi.scInfo ? vi.scInfo->partner : nullptr;
            Vzz_Assert(partner != nullptr);
            VtxInfo &pi = state.info[partner];
            out.Print(vi.name + ": wire: and:(" + pi.name + ", @" +
                      (pi.scInfo && pi.scInfo->actionWord ? pi.scInfo->actionWord : "") + ")\n");
            PragmaListWrite(out, pi.scInfo, nullptr);
            out.NewLine();
        } else if (Vzz_VertexTestIsLatch(vertex)) {
            Vzz_Vertex buffer = Vzz_LatchVertexGetInput(vertex, 0);
            out.Print(vi.name + ": reg" + std::to_string(Vzz_LatchVertexGetInitialValue(vertex) == 1 ? 1 : 0) +
                      ": " + state.info[buffer].name);
            if (vi.scInfo && vi.scInfo->fourth) out.Print(std::string(" halt: ") + vi.scInfo->fourth);
            PragmaListWrite(out, vi.scInfo, nullptr);
            out.NewLine();
        } else {
            WriteWire(out, &state, vertex, vi);
            if (vi.kind == ActNet || vi.kind == OutNet) {
                out.Print(std::to_string(vi.last + 1) + ": act: " +
                          (vi.scInfo->actionWord ? vi.scInfo->actionWord : "") + " cond: " + vi.name + " ");
                PragmaListWrite(out, vi.scInfo, nullptr);
                out.NewLine();
            }
        }
    }
    out.Flush();
    std::fputs("\nend:\n", stream);
    std::fputs("\nendmodule:\n", stream);
    // The blif written next shows the network without the write's halting equation.
    if (state.addedHalting) {
        scNetwork->vtxToScInfoTable.Erase(state.addedHalting);
        Vzz_VertexDelete(state.addedHalting);
    }
}

}  // namespace vetch
