// Pragma texts: which object each one becomes, and how it prints back.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "automaton/pragma.h"

using namespace trov;

namespace {

enum Kind { Unknown, SourceRef, SourceEndRef, SignalIncarnRef, Count, SigVal, PreVal, SigBool };

Kind KindOf(const Pragma &p) {
    if (p.IsUnknown()) return Unknown;
    if (p.IsSignalIncarnRef()) return SignalIncarnRef;
    if (p.IsSourceRef()) return SourceRef;
    if (p.IsSourceEndRef()) return SourceEndRef;
    if (p.IsCount()) return Count;
    if (p.IsSigVal()) return SigVal;
    if (p.IsSigBool()) return SigBool;
    return PreVal;
}

std::string Printed(const Pragma &p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

TEST(PragmaParse, EachTextGivesItsKindAndPrintsBack) {
    const struct {
        const char *text;
        Kind kind;
        const char *printed;
    } cases[] = {
        {"lc: 12 4 0", SourceRef, "%lc: 12 4 0%"},
        {"lc_end: 3 9 1", SourceEndRef, "%lc_end: 3 9 1%"},
        {"sip: 1 2 3 4 5", SignalIncarnRef, "%sip: 1 2 3 4 5%"},
        {"siu: 1 2 3 4 5", SignalIncarnRef, "%siu: 1 2 3 4 5%"},
        {"sies: 7", SignalIncarnRef, "%sies: 7 0 0 0 0%"},
        {"sius: 2 1 5 3 0", SignalIncarnRef, "%sius: 2 1 5 3 0%"},
        {"sips: 0 0 1 1 0", SignalIncarnRef, "%sips: 0 0 1 1 0%"},
        {"sias: 9 8 7 6 5", SignalIncarnRef, "%sias: 9 8 7 6 5%"},
        {"sigval: 4", SigVal, "%sigval: 4%"},
        {"preval: 5", PreVal, "%preval: 5%"},
        {"sigbool: 6", SigBool, "%sigbool: 6%"},
        {"count: 1 2", Count, "%count:%"},
        {"count:", Count, "%count:%"},
        // Texts without a keyword, or with one the parser does not know, stay whole.
        {"LC: 1 2 3", Unknown, "%LC: 1 2 3%"},
        {" lc: 1 2 3", Unknown, "% lc: 1 2 3%"},
        {"lc 1 2 3", Unknown, "%lc 1 2 3%"},
        {"lcx: 1 2 3", Unknown, "%lcx: 1 2 3%"},
        {": 1 2", Unknown, "%: 1 2%"},
        {"foo: 1 2", Unknown, "%foo: 1 2%"},
        {"inst: 0", Unknown, "%inst: 0%"},
        {"", Unknown, "%%"},
    };
    for (const auto &c : cases) {
        // Parse takes a pointer to writable characters, so the literal is copied first. For the
        // empty text, &buffer[0] still points at the terminating null.
        std::string buffer = c.text;
        std::unique_ptr<Pragma> pragma(Pragma::Parse(&buffer[0]));
        ASSERT_NE(pragma, nullptr);
        EXPECT_EQ(KindOf(*pragma), c.kind) << c.text;
        EXPECT_EQ(Printed(*pragma), c.printed) << c.text;
        std::unique_ptr<Pragma> copy(pragma->Clone());
        EXPECT_EQ(Printed(*copy), c.printed) << c.text;
        EXPECT_EQ(KindOf(*copy), c.kind) << c.text;
    }
}

TEST(PragmaParse, SignalIncarnationFieldsAndPredicates) {
    char text[] = "sius: 2 1 5 3 0";
    std::unique_ptr<Pragma> pragma(Pragma::Parse(text));
    auto *p = dynamic_cast<SignalIncarnRefPragma *>(pragma.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Signal(), 2);
    EXPECT_EQ(p->Incarnation(), 1);
    EXPECT_EQ(p->Line(), 5);
    EXPECT_EQ(p->Column(), 3);
    EXPECT_EQ(p->Instance(), 0);
    EXPECT_EQ(p->GetKind(), SignalIncarnRefPragma::sius);
    EXPECT_TRUE(p->IsSourceRef());
    EXPECT_TRUE(p->IsSignalIncarnRef());
    EXPECT_FALSE(p->IsSigVal());
    // A kind outside the six prints no word.
    SignalIncarnRefPragma odd(1, 2, 9, 3, 4, 5, 0);
    // The third argument, 9, is the kind; it selects no word and is itself not printed, which
    // leaves 1 2 3 4 5.
    EXPECT_EQ(Printed(odd), "%1 2 3 4 5%");
    PreValPragma preval(1);
    EXPECT_FALSE(preval.IsSigVal() || preval.IsSigBool() || preval.IsCount() || preval.IsUnknown() ||
                 preval.IsSourceRef() || preval.IsSourceEndRef() || preval.IsSignalIncarnRef());
}

TEST(PragmaParseInt, ReadsNumbersOneAfterTheOther) {
    // The character that ends a number is skipped along with it, so "3:4" and "3x 4" both read as
    // 3 then 4. Once the text is used up, further reads give 0.
    const struct {
        const char *text;
        int values[4];
    } cases[] = {
        {"12 4 0", {12, 4, 0, 0}},
        {"  7\t8", {7, 8, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"5", {5, 0, 0, 0}},
        {"1 2 3 4", {1, 2, 3, 4}},
        {"99999999999", {static_cast<int>(99999999999LL), 0, 0, 0}},  // as atoi converts it
        {"3:4", {3, 4, 0, 0}},
        {"3x 4", {3, 4, 0, 0}},
    };
    for (const auto &c : cases) {
        std::string buffer = c.text;
        // The cursor is passed by address and moved forward by each call. Four reads per text also
        // check that reading at the end can be repeated.
        char *cursor = &buffer[0];
        for (int expected : c.values) EXPECT_EQ(Pragma::ParseInt(&cursor), expected) << c.text;
    }
}

TEST(PragmaList, PrintsWithSeparatorStyles) {
    PragmaList list(new CountPragma);
    list.Append(new SigValPragma(3));
    const struct {
        int style;
        const char *text;
    } cases[] = {{0, "%count:% %sigval: 3%"}, {1, "%count:%,%sigval: 3%"}, {2, "%count:%%sigval: 3%"}};
    for (const auto &c : cases) {
        std::ostringstream out;
        list.Print(out, c.style);
        EXPECT_EQ(out.str(), c.text);
    }
    EXPECT_EQ(list.Size(), 2);
    PragmaListIterator next(&list);
    EXPECT_TRUE(next()->IsCount());
    EXPECT_TRUE(next()->IsSigVal());
    EXPECT_EQ(next(), nullptr);
    list.DeletePragmas();
}

}  // namespace
