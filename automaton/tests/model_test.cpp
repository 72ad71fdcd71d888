// Indexes, lists, identifiers, integer sets and the table line of an object.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "automaton/declaration.h"
#include "automaton/object.h"
#include "automaton/pragma.h"

using namespace trov;

namespace {

// Pins down the printed form, equality, copying and ordering of small model objects, mostly by
// streaming one into a string and comparing it with a literal. Each test builds its own objects
// and shares no state with the others. Failed assertions and refused operations end the process,
// so they run inside death or exit tests, where a child process dies and its stderr is matched
// against a regular expression.
template <class T> std::string Text(const T &x) {
    std::ostringstream out;
    out << x;
    return out.str();
}

TEST(Index, KindsPrintCompareAndClone) {
    UndefinedIndex none;
    NumIndex two(2);
    PredefinedIndex predefinedTwo(2);
    EXPECT_EQ(Text(none), "-");
    EXPECT_EQ(none.Value(), -1);
    EXPECT_EQ(Text(two), "2");
    EXPECT_EQ(Text(predefinedTwo), "$2");
    EXPECT_TRUE(none == UndefinedIndex());
    EXPECT_FALSE(none == two);
    EXPECT_FALSE(two == predefinedTwo);
    EXPECT_FALSE(predefinedTwo == two);
    EXPECT_TRUE(two == NumIndex(2));
    EXPECT_FALSE(two == NumIndex(3));
    EXPECT_TRUE(none.IsUndefined() && !none.IsDefined());
    EXPECT_TRUE(two.IsDefined() && two.IsNum() && !two.IsPredefined());
    EXPECT_TRUE(predefinedTwo.IsDefined() && predefinedTwo.IsPredefined() && !predefinedTwo.IsNum());
    // The casts give the braced list a single element type, since the three addresses differ in
    // type. Comparison across kinds is false, so the check also proves that Clone, called through
    // the base class, keeps the kind.
    for (const Index *index : {static_cast<const Index *>(&none), static_cast<const Index *>(&two),
                               static_cast<const Index *>(&predefinedTwo)}) {
        Index *copy = index->Clone();
        EXPECT_TRUE(*copy == *index) << Text(*index);
        delete copy;
    }
}

TEST(Index, RenumberMapsNumberedIndexesOnly) {
    const int map[] = {7, 8, 9};
    NumIndex one(1);
    one.Renumber(3, map);
    // The value is used as a position in the map: 1 becomes map[1], which is 8. The predefined
    // index below keeps its 1.
    EXPECT_EQ(one.Value(), 8);
    PredefinedIndex predefined(1);
    predefined.Renumber(3, map);
    EXPECT_EQ(predefined.Value(), 1);
    // 3 is the first value outside a map of three entries, because the assertion requires the size
    // to be strictly greater than the value.
    NumIndex outside(3);
    EXPECT_DEATH(outside.Renumber(3, map), "failed assertion `\\(MapTableSize>_value\\)");
    UndefinedIndex none;
    EXPECT_DEATH(none.Renumber(3, map), "failed assertion `0'");
}

TEST(IndexList, PrintsInEveryStyle) {
    IndexList list;
    list.Append(new NumIndex(0))->Append(new NumIndex(3))->Append(new PredefinedIndex(7));
    const struct {
        int style;
        // Style 1 separates with commas, 2 with nothing and 0 with a space; 5 stands for an
        // unlisted style and gives the same text as 0.
        const char *text;
    } cases[] = {{1, "0,3,$7"}, {0, "0 3 $7"}, {2, "03$7"}, {5, "0 3 $7"}};
    for (const auto &c : cases) {
        std::ostringstream out;
        list.Print(out, c.style);
        EXPECT_EQ(out.str(), c.text) << "style " << c.style;
        std::ostringstream empty;
        IndexList().Print(empty, c.style);
        EXPECT_EQ(empty.str(), "");
    }
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(Text(*list.GetNth(2)), "$7");
    IndexList *copy = list.Clone();
    ASSERT_EQ(copy->Size(), 3);
    for (int i = 0; i < 3; ++i) {
        // The copy is deep: its elements are equal to the originals but are separate objects.
        EXPECT_NE(copy->GetNth(i), list.GetNth(i));
        EXPECT_TRUE(*copy->GetNth(i) == *list.GetNth(i));
    }
    // Both lists need this loop because each holds its own indexes. The iterator returns null at
    // the end, and deleting the copy afterwards relies on the list leaving its elements alone.
    for (IndexList *l : {&list, copy}) {
        IndexListIterator next(l);
        while (Index *i = next()) delete i;
    }
    delete copy;
}

TEST(Ident, CorrectsBadCharactersWithOneWarning) {
    const struct {
        const char *text;
        const char *kept;
        bool warns;
    } cases[] = {
        {"a-b", "axb", true},
        {"a-b.c", "axbxc", true},
        {"a_b$", "a_b$", false},
        {"Z09", "Z09", false},
        {"", "", false},
    };
    for (const auto &c : cases) {
        // Capture has to start before the constructor runs, because the warning is written during
        // construction. Two bad characters, as in "a-b.c", still give one warning.
        testing::internal::CaptureStderr();
        Ident ident(c.text);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_STREQ(ident.String(), c.kept);
        EXPECT_EQ(err, c.warns ? "WARNING : Identificator initialized with bad string\n" : "")
            << c.text;
    }
    Ident a("abc");
    Ident copy(a);
    // The copy owns a separate character buffer, so equality must be tested with Equals and not by
    // comparing pointers.
    EXPECT_NE(copy.String(), a.String());
    EXPECT_TRUE(copy.Equals(a));
    EXPECT_FALSE(Ident("abd").Equals(a));
}

TEST(IntSet, KeepsDistinctValuesInOrder) {
    IntSet set;
    // The second 5 is dropped, and the printed form gives the size before the colon: three values
    // out of four additions.
    for (int x : {5, 1, 5, 3}) set.Add(x);
    EXPECT_EQ(Text(set), "{3:1 3 5 }");
    set.Del(4);
    EXPECT_EQ(Text(set), "{3:1 3 5 }");
    set.Del(3);
    EXPECT_EQ(Text(set), "{2:1 5 }");
    // InsertIndex leaves the set unchanged and tells where a value belongs. With 1 and 5 stored, 9
    // goes after both (2), 0 before both (0) and 4 between them (1).
    EXPECT_EQ(set.InsertIndex(9), 2);
    EXPECT_EQ(set.InsertIndex(0), 0);
    EXPECT_EQ(set.InsertIndex(4), 1);
    EXPECT_DEATH(set.Get(2), "failed assertion `\\(index>=0\\)&&\\(index<_Size\\)'");
}

TEST(IntSet, GrowsPastSixteenAndBisects) {
    IntSet set;
    for (int x = 40; x >= 0; x -= 2) set.Add(x);  // 21 even values, added downwards
    ASSERT_EQ(set.Size(), 21);
    for (int i = 0; i < set.Size(); ++i) EXPECT_EQ(set.Get(i), 2 * i);
    // Positions of values present, absent between, and beyond both ends.
    const struct {
        // An absent value gets the position of the next greater one: 21 gives 11, where 22 sits,
        // and 41 gives 21, the size.
        int x, at;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {20, 10}, {21, 11}, {39, 20}, {40, 20}, {41, 21}};
    for (const auto &c : cases) EXPECT_EQ(set.InsertIndex(c.x), c.at) << c.x;
    // 21 takes position 11 and pushes 22 to 12. Del then removes the value 0, so the size goes
    // from 22 back to 21.
    set.Add(21);
    EXPECT_EQ(set.Get(11), 21);
    EXPECT_EQ(set.Get(12), 22);
    set.Del(0);
    EXPECT_EQ(set.Get(0), 2);
    EXPECT_EQ(set.Size(), 21);
}

TEST(ZembrilObject, TableLineWithAndWithoutPragmas) {
    Pause plain(new NumIndex(3), new PragmaList);
    std::ostringstream out;
    plain.PrintObj(out);
    EXPECT_EQ(out.str(), "3: \n");

    Pause annotated(new NumIndex(3), new PragmaList(new SourceRefPragma(12, 4, 0, 0)));
    annotated.Pragmas()->Append(new SigBoolPragma(3));
    std::ostringstream line;
    annotated.PrintObj(line);
    EXPECT_EQ(line.str(), "3:  %lc: 12 4 0% %sigbool: 3%\n");
}

TEST(ZembrilObject, CloneIsRefused) {
    Pause pause(new NumIndex(0), new PragmaList);
    EXPECT_EXIT(pause.Clone(), testing::ExitedWithCode(1),
                "ERROR : ZembrilObject::Clone \\(\\) : cloning Zembril objects is not implemented");
}

}  // namespace
