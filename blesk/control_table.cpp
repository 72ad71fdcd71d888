/*
 * Writes the closing part of the control table and sums the bytes of the code file as it is read.
 * ControlTableWriter opens the table when built; Close appends the trailer, which holds the
 * signature, the dependencies, the registers and the end mark, then closes the file. SummedInput
 * puts a second stream over an open FILE, so whoever reads that stream adds to the sum without
 * knowing it.
 */
#include "blesk/control_table.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <vector>

#include "blesk/dependencies.h"
#include "blesk/int_set.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/settings.h"
#include "blesk/targets.h"
#include "support/errors.h"

namespace blesk {

namespace {

// A call's line: its number, its wires, its dependencies (each after a blank), its action and the
// pragmas of its equation.
void PrintDependencies(std::ostream &os, const ActionExpression &call, const std::vector<int> &dependencies) {
    const Action &action = *call.GetAction();
    const Index &equation = call.CallingEquationIndex();
    os << call.NumCall() << ": ";
    switch (action.Kind()) {
    case PresentKind:
        os << action.CallWireName(equation) << " InNet ";
        break;
    case IfKind:
    case DszKind:
        os << action.ReturnWireName(equation) << " DoubleNet " << action.CallWireName(equation) << ' ';
        break;
    default:
        os << action.CallWireName(equation) << " OutNet ";
        break;
    }
    // The numbers go out in blocks: a long list is most of the table.
    char text[4096];
    std::size_t used = 0;
    for (int e : dependencies) {
        // Leaves at least 16 bytes free, enough for a blank and the 11 characters of the longest
        // 32-bit int, so to_chars cannot run out of room.
        if (used > sizeof text - 16) {
            os.write(text, std::streamsize(used));
            used = 0;
        }
        text[used++] = ' ';
        used = std::size_t(std::to_chars(text + used, text + sizeof text, e).ptr - text);
    }
    os.write(text, std::streamsize(used));
    os << " : " << action.GetIndex().Value() << ' ';
    call.PrintEquationPragma(os);
    os << '\n';
}

void PrintDependencySection(std::ostream &os, const Module &module) {
    const Module &m = module;
    int n = int(m.actionExpressions.size());
    os << "dependencies: " << n << '\n';
    int variables = m.variables ? m.variables->Count() : 0;
    if (m.actions) {
        // Each call's set is written as soon as it is known, and not kept.
        ComputeDependencies(n, variables, m.actionExpressions, m,
                            [&os](const ActionExpression &call, const std::vector<int> &dependencies) {
                                PrintDependencies(os, call, dependencies);
                            });
    } else {
        // Without an action table nothing is computed: each line shows the call's recorded set, or
        // no dependencies when it has none.
        for (const ActionExpression *call : m.actionExpressions)
            PrintDependencies(os, *call, call->ActionCallsSet() ? call->ActionCallsSet()->Elements() : std::vector<int>());
    }
    os << "end:\n\n";
}

void PrintRegisterSection(std::ostream &os, const Module &module) {
    const Module &m = module;
    os << "registers: " << m.registers.size() << '\n';
    os << "return: " << m.EquationOfIndex(m.returnIndex).Name() << ' ' << m.returnValue << '\n';
    os << "halting: " << m.EquationOfIndex(m.halting).Name() << '\n';
    int k = 0;
    // Registers are numbered from 0 in list order, and the halt part is left out when undefined:
    // "0: R halt: 3" or just "1: S".
    for (const Equation *reg : m.registers) {
        os << k++ << ": " << reg->Name();
        Index halt = reg->GetHaltOfRegister();
        if (!halt.IsUndefined()) os << " halt: " << halt.Value();
        os << '\n';
    }
    os << "end:\n\n";
}

void PrintEndModule(std::ostream &os) { os << "\nendmodule:\n"; }

}  // namespace

ControlTableWriter::ControlTableWriter(const Settings &settings)
    : name(NewFileName(settings.dirName, settings.baseName, "ctbl")) {
    OpenAuxiliaryOutputFile(settings, file, name);
}

void ControlTableWriter::Close(const Module &module) {
    // The trailer ends the module, so everything else must be in the file before Close.
    PrintControlTableTrailer(file, module);
    CloseAuxiliaryOutputFile(file, name);
}

namespace {

// The stream the reader reads: each block read from the input is summed on its way.
ssize_t ReadSummed(void *cookie, char *buffer, size_t size) {
    SummedInput &summed = *static_cast<SummedInput *>(cookie);
    size_t count = std::fread(buffer, 1, size, summed.input);
    // Bytes are added as unsigned values, so 0xFF counts 255 even where char is signed; "AB" adds
    // 65 + 66 = 131. A large sum wraps around.
    for (size_t i = 0; i < count; ++i) summed.sum += unsigned(static_cast<unsigned char>(buffer[i]));
    // A count of 0 is the normal end of input unless the error flag is set; -1 passes the failure
    // on to the stream.
    if (count == 0 && std::ferror(summed.input)) return -1;
    return ssize_t(count);
}

}  // namespace

SummedInput::SummedInput(FILE *file) : input(file) {
    // No close function is given, so closing the stream in the destructor leaves the input FILE
    // open for its owner.
    cookie_io_functions_t functions = {ReadSummed, nullptr, nullptr, nullptr};
    // The stream keeps this object's address, so the object must stay in place while the stream is
    // open.
    stream = fopencookie(this, "r", functions);
    if (!stream) CannotOpenInputFile_Syst(CodeFileName);
}

SummedInput::~SummedInput() { std::fclose(stream); }

unsigned SummedInput::Sum() {
    // Drains what the reader left unread, since the sum covers only blocks already fetched.
    // Nothing can be parsed from the stream afterwards.
    while (std::getc(stream) != EOF) {
    }
    return sum;
}

// Neither form ends the line, so the caller adds the newline where one is wanted.
void PrintSignature(std::ostream &os, const Module &module, bool asPragma) {
    if (asPragma) os << "%signature: " << module.signature << '%';
    else os << "signature: " << module.signature;
}

void PrintControlTableTrailer(std::ostream &os, const Module &module) {
    PrintSignature(os, module, false);
    os << '\n';
    PrintDependencySection(os, module);
    PrintRegisterSection(os, module);
    PrintEndModule(os);
}

}  // namespace blesk
