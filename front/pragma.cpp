#include "front/pragma.h"

#include <cstring>

#include "front/ic_put.h"
#include "front/identifier.h"
#include "front/text_pointer.h"
#include "tessil/hooks.h"

namespace front {

static const char unit[] = "pragma";

void Pragma::print(std::ostream &) { InternalError(unit, __LINE__, ": Pragma::print should not be used"); }

// Plain writes of the texts: a module writes one or more of these per signal.
void PreviousPragma::print(std::ostream &out) {
    PutText(out, "%previous: ");
    out << index;
    PutChar(out, '%');
}

void NamePragma::print(std::ostream &out) {
    PutText(out, "%name: ");
    PutText(out, name->str());
    PutChar(out, '%');
}

void CountPragma::print(std::ostream &out) { PutText(out, "%count: %"); }

void SigValPragma::print(std::ostream &out) {
    PutText(out, "%sigval: ");
    out << index;
    PutChar(out, '%');
}

void PreValPragma::print(std::ostream &out) {
    PutText(out, "%preval: ");
    out << index;
    PutChar(out, '%');
}

void SigBoolPragma::print(std::ostream &out) {
    PutText(out, "%sigbool: ");
    out << index;
    PutChar(out, '%');
}

// "%", the keyword, line, column, " 0%"; in a file with preprocessor marks, nothing for a
// position that was not read from one. Made in a buffer and written at once: a module writes
// one per statement.
static void PutPosition(std::ostream &out, TextPointer *position, const char *keyword, std::size_t keyword_length) {
    if (TextPointer::GetFileContainsAtLineColumnPragma() && !position->ComesFromAtLineColumn()) return;
    // "%lc_end: " and two numbers of at most ten digits fit in 64 bytes.
    PutMade<64>(out, [position, keyword, keyword_length](char *at) {
        *at++ = '%';
        std::memcpy(at, keyword, keyword_length);
        at = WriteDigits(at + keyword_length, position->GetLine());
        *at++ = ' ';
        at = WriteDigits(at, position->GetColumn());
        std::memcpy(at, " 0%", 3);
        return at + 3;
    });
}

template <std::size_t N>
static void PutPosition(std::ostream &out, TextPointer *position, const char (&keyword)[N]) {
    PutPosition(out, position, keyword, N - 1);
}

void SourcePragma::PrintPosition(std::ostream &out, const char *keyword) {
    if (position == nullptr) {
        InternalError(unit, __LINE__, ": SourcePragma::print No source references available");
        return;
    }
    PutPosition(out, position, keyword, std::strlen(keyword));
}

void SourcePragma::print(std::ostream &out) { PrintPosition(out, "lc: "); }

void EndSourcePragma::print(std::ostream &out) { PrintPosition(out, "lc_end: "); }

void PutSourcePosition(std::ostream &out, TextPointer *position) {
    if (position != nullptr) PutPosition(out, position, "lc: ");
}

std::ostream &operator<<(std::ostream &out, Pragma *pragma) {
    if (pragma != nullptr) pragma->print(out);
    return out;
}

void SourcePragmaTable::AddSymbol(TextPointer *position) {
    if (count == capacity) Resize();
    items[count++] = position;
}

void SourcePragmaTable::PrintIth(std::ostream &out, unsigned i) { PutSourcePosition(out, items[i]); }

}  // namespace front
