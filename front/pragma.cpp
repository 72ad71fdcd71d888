#include "front/pragma.h"

#include <cstring>

#include "front/ic_put.h"
#include "front/identifier.h"
#include "front/text_pointer.h"
#include "tessil/hooks.h"

namespace front {

static const char unit[] = "pragma";

const char Pragma::delimiter[] = "%";

void Pragma::print(std::ostream &) { InternalError(unit, __LINE__, ": Pragma::print should not be used"); }

void PreviousPragma::print(std::ostream &out) { out << delimiter << "previous: " << index << delimiter; }

void NamePragma::print(std::ostream &out) { out << delimiter << "name: " << name->str() << delimiter; }

void CountPragma::print(std::ostream &out) { out << delimiter << "count: " << delimiter; }

void SigValPragma::print(std::ostream &out) { out << delimiter << "sigval: " << index << delimiter; }

void PreValPragma::print(std::ostream &out) { out << delimiter << "preval: " << index << delimiter; }

void SigBoolPragma::print(std::ostream &out) { out << delimiter << "sigbool: " << index << delimiter; }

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
