#include "front/pragma.h"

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
// position that was not read from one.
static void PutPosition(std::ostream &out, TextPointer *position, const char *keyword) {
    if (TextPointer::GetFileContainsAtLineColumnPragma() && !position->ComesFromAtLineColumn()) return;
    PutChar(out, '%');
    PutText(out, keyword);
    PutNumber(out, position->GetLine());
    PutChar(out, ' ');
    PutNumber(out, position->GetColumn());
    PutText(out, " 0%");
}

void SourcePragma::PrintPosition(std::ostream &out, const char *keyword) {
    if (position == nullptr) {
        InternalError(unit, __LINE__, ": SourcePragma::print No source references available");
        return;
    }
    PutPosition(out, position, keyword);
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
