#include "front/pragma.h"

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

void SourcePragma::PrintPosition(std::ostream &out, const char *keyword) {
    if (position == nullptr) {
        InternalError(unit, __LINE__, ": SourcePragma::print No source references available");
        return;
    }
    if (TextPointer::GetFileContainsAtLineColumnPragma() && !position->ComesFromAtLineColumn()) return;
    out << delimiter << keyword << position->GetLine() << ' ' << position->GetColumn() << " 0"
        << delimiter;
}

void SourcePragma::print(std::ostream &out) { PrintPosition(out, "lc: "); }

void EndSourcePragma::print(std::ostream &out) { PrintPosition(out, "lc_end: "); }

std::ostream &operator<<(std::ostream &out, Pragma *pragma) {
    if (pragma != nullptr) pragma->print(out);
    return out;
}

void SourcePragmaTable::AddSymbol(SourcePragma *pragma) {
    if (count == capacity) Resize();
    items[count++] = pragma;
}

void SourcePragmaTable::PrintIth(std::ostream &out, unsigned i) { out << static_cast<Pragma *>(items[i]); }

}  // namespace front
