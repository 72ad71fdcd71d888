// The name of the control table beside a netlist.
#include <string>

#include <gtest/gtest.h>

#include "fimbo/options.h"

// Only a dot inside the last component starts a suffix, so a.b/net keeps its directory's dot; a
// leading dot does not, and m. has an empty suffix to replace.
TEST(ControlTableName, ReplacesTheSuffixOfTheLastComponent) {
    struct Case {
        const char *netlist, *table;
    };
    const Case cases[] = {
        {"net.opt.blif", "net.opt.ctbl"},
        {"m.blif", "m.ctbl"},
        {"dir/m.blif", "dir/m.ctbl"},
        {"../x/net", "../x/net.ctbl"},
        {"net", "net.ctbl"},
        {"a.b/net", "a.b/net.ctbl"},
        {"dir/.hidden", "dir/.hidden.ctbl"},
        {"m.", "m.ctbl"},
    };
    for (const Case &c : cases) {
        char *name = fimbo::ControlTableName(c.netlist);
        EXPECT_EQ(std::string(name), c.table) << c.netlist;
        // The caller owns the returned array.
        delete[] name;
    }
}
