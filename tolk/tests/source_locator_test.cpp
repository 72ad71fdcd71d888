// Source positions of binder messages: the file comes from the instance the "lc:" pragma names.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tolk/source_locator.h"
#include "tolk/tables.h"

using namespace tolk;

namespace {

// A list does not own its pragmas: the test keeps them here until it ends.
std::vector<std::unique_ptr<Pragma>> Pragmas;

Pragma *Owned(Pragma *pragma) {
    return Pragmas.emplace_back(pragma).get();
}

PragmaList Locator(int line, int column, int instance) {
    PragmaList list;
    list.Append(Owned(new LcEndPragma(90, 9, 0)));  // only an "lc:" pragma places the entry
    list.Append(Owned(new LcPragma(line, column, instance)));
    return list;
}

TEST(SourceLocator, FileFromTheNamedInstance) {
    struct Case {
        const char *directory, *file;
        const char *expected;
    } cases[] = {
        {"\"\"", "\"m.zmbl\"", "m.zmbl"},
        {"\"/work/src\"", "\"a.zmbl\"", "/work/src/a.zmbl"},
        {"\"dir/sub\"", "\"m.zmbl\"", "dir/sub/m.zmbl"},
        {nullptr, "\"m.zmbl\"", "m.zmbl"},
        {"\"d\"", "\"\"", "d/"},
    };
    for (const Case &c : cases) {
        Module m(const_cast<char *>("M"));
        m.instances = new InstanceTable(2);
        (*m.instances)[1].directory = const_cast<char *>(c.directory);
        (*m.instances)[1].file_name = const_cast<char *>(c.file);
        SourceLocator where(&m, Locator(4, 7, 1));
        EXPECT_TRUE(where.has_file) << c.expected;
        EXPECT_EQ(where.file, c.expected);
        EXPECT_EQ(where.line, 4);
        EXPECT_EQ(where.column, 7);
        m.DeleteOwnTables();
    }
}

TEST(SourceLocator, NoPlaceOrUnknownInstance) {
    Module m(const_cast<char *>("M"));
    m.instances = new InstanceTable(1);
    (*m.instances)[0].file_name = const_cast<char *>("\"m.zmbl\"");

    PragmaList none;
    none.Append(Owned(new LcEndPragma(3, 1, 0)));
    SourceLocator nowhere(&m, none);
    EXPECT_FALSE(nowhere.has_file);
    EXPECT_EQ(nowhere.line, -1);
    EXPECT_EQ(nowhere.column, -1);

    // An instance the table does not have names no file, but the place stays.
    SourceLocator outside(&m, Locator(5, 2, 3));
    EXPECT_FALSE(outside.has_file);
    EXPECT_EQ(outside.line, 5);
    EXPECT_EQ(outside.column, 2);
    m.DeleteOwnTables();
}

}  // namespace
