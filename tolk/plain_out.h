// Writes the echo and the tables' printers through plain writes: text, characters, numbers, indexes
// and pragma lists go straight into the stream's buffer; anything else is a formatted insertion.
// A million-line module prints tens of millions of pieces, and the sentry and locale of each
// insertion cost more than the piece. A short write leaves the stream bad, as an insertion does.
//
//   PlainOut w(out);
//   w << "Emit: [" << code << "] (" << *branches << ") ";
#pragma once

#include <ostream>
#include <utility>

#include "tessil/index.h"
#include "tessil/plain_write.h"
#include "tessil/pragma.h"
#include "tessil/pragma_list.h"

namespace tolk {

void IndexPrinterFunction(std::ostream &out, const Index &index);

class PlainOut {
public:
    explicit PlainOut(std::ostream &out) : stream(out) {}

    PlainOut &operator<<(const char *text) {
        tessil::PutText(stream, text);
        return *this;
    }
    PlainOut &operator<<(char *text) { return *this << static_cast<const char *>(text); }
    PlainOut &operator<<(char c) {
        tessil::PutChar(stream, c);
        return *this;
    }
    PlainOut &operator<<(int n) { return Number(n); }
    PlainOut &operator<<(long n) { return Number(n); }
    PlainOut &operator<<(long long n) { return Number(n); }
    PlainOut &operator<<(unsigned n) { return Number(n); }
    PlainOut &operator<<(unsigned long n) { return Number(n); }
    PlainOut &operator<<(unsigned long long n) { return Number(n); }

    // As the installed printer writes it: tolk's own and the default agree on every kind they both
    // print; another printer, or a kind only tolk's prints, goes through the printer itself.
    PlainOut &operator<<(const Index &index) {
        bool known = Index::p_printer == IndexPrinterFunction ||
                     (Index::p_printer == Index::DefaultPrinter && !index.IsUserDefined());
        if (!known) {
            index.Print(stream);
        } else if (index.IsUndefined()) {
            tessil::PutChar(stream, '-');
        } else {
            if (index.IsPredefined())
                tessil::PutChar(stream, '$');
            tessil::PutNumber(stream, index.Value());
        }
        return *this;
    }

    PlainOut &operator<<(Index &index) { return *this << static_cast<const Index &>(index); }

    // The pragmas one after the other, as the list's own printer writes them; the locators, on
    // nearly every line, without an insertion.
    PlainOut &operator<<(const PragmaList &pragmas) {
        PragmaListIterator next(pragmas);
        while (Pragma *p = next()) {
            if (p->Kind() == Pragma::LcPragmaKind && LcPragma::lc_printer == LcPragma::DefaultPrinter) {
                const LcPragma *lc = static_cast<const LcPragma *>(p);
                *this << "%lc: " << lc->LineNum() << ' ' << lc->ColumnNum() << ' ' << lc->InstanceNum() << '%';
            } else {
                stream << *p;
            }
        }
        return *this;
    }

    // Printers of tolk's own classes take them by plain reference, so the rest goes on as it comes.
    PlainOut &operator<<(PragmaList &pragmas) { return *this << static_cast<const PragmaList &>(pragmas); }

    template <class T> PlainOut &operator<<(T &&other) {
        stream << std::forward<T>(other);
        return *this;
    }

    std::ostream &stream;

private:
    template <class N> PlainOut &Number(N n) {
        tessil::PutNumber(stream, n);
        return *this;
    }
};

}  // namespace tolk
