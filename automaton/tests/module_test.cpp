// Modules: their tables and runs, and the library's error, warning and assertion reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "automaton/module.h"
#include "automaton/run.h"

using namespace trov;

namespace {

// Exercises the setters and getters of modules and runs, then the ways the library reports
// trouble. Objects are handed over as fresh heap pointers and no test deletes them, so the holders
// are expected to release them. A warning returns to its caller and can be captured in the test
// process, while fatal errors and failed assertions end the process and need a child.
TEST(Module, HoldsItsTablesAndRuns) {
    ScModule module(new Ident("sc8"), new Ident("M"), 1, 0);
    EXPECT_TRUE(module.IsSc());
    EXPECT_EQ(module.IsMain(), 1);
    EXPECT_EQ(module.IsSorted(), 0);
    ZembrilTable *first = new TypeTable(0);
    module.SetTypeTable(first);
    EXPECT_EQ(module.GetTypeTable(), first);
    ZembrilTable *second = new TypeTable(2);
    // From here on the pointer in first is dangling and must not be used.
    module.SetTypeTable(second);  // the first one is freed
    EXPECT_EQ(module.GetTypeTable(), second);
    module.SetNetTable(new NetTable(1, 0, 0));
    EXPECT_EQ(module.GetNetTable()->Size(), 1);
    // The trov:: prefix is needed because the test base class of GoogleTest has a member named
    // Run, which would be found first inside a test body. Given one identifier, the run uses its
    // text for both names but keeps two separate objects.
    trov::Run *run = new trov::Run(new Ident("R"));
    module.SetRun(run);
    EXPECT_EQ(module.Runs()->Size(), 1);
    EXPECT_NE(run->Name(), run->ModuleName());
    EXPECT_TRUE(run->Name()->Equals(*run->ModuleName()));
}

TEST(Module, MissingTableIsAnAssertion) {
    ZembrilModule module(new Ident("M"), 0);
    EXPECT_FALSE(module.IsSc());
    // The getter asserts instead of returning null, so a table has to be set before it is asked
    // for.
    EXPECT_DEATH(module.GetTypeTable(), "failed assertion `_typeTable != NULL'");
    EXPECT_DEATH(module.GetPauseTable(), "failed assertion `_pauseTable != NULL'");
}

TEST(Module, EmptyNameIsAWarning) {
    testing::internal::CaptureStderr();
    ZembrilModule module(new Ident(""), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WARNING : Trying to build a module with no name\n");
}

TEST(Runs, KeepsSurfacesInOrderAndFreesWhatItHolds) {
    trov::Run run(new Ident("R"), new Ident("Mod"));
    // Each SetSurface call adds a surface instead of replacing the last one. The Go index equals
    // the loop counter, which lets the next loop check the order.
    for (int i = 0; i < 3; ++i)
        run.SetSurface(new Surface(new NormalIncarnation(0, i + 1), new NumIndex(i), new NumIndex(10),
                                   new NumIndex(11), new NumIndex(12)));
    ASSERT_EQ(run.Surfaces().Size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.Surfaces().GetNth(i)->Go()->Value(), i);
    // The renamings are not read back; they are set so that destroying the run has lists of each
    // kind to release.
    run.SetTypeRenamings(new RenamingList(new Renaming(new Ident("t"), new NumIndex(0))));
    run.SetConstantRenamings(new ConstantRenamingList(new ConstantRenaming(new Ident("c"), new IntegerAtom(1))));
    run.SetFunctionRenamings(new RenamingList);
    run.SetProcedureRenamings(new RenamingList);
    run.SetTaskRenamings(new RenamingList);
    run.SetSignalRenamings(new RenamingList);
    // Six different index values make a mixed-up accessor visible: Sel must give 3, the third of
    // them.
    run.SetDepth(new Depth(new TraceIncarnation, new NumIndex(1), new NumIndex(2), new NumIndex(3),
                           new NumIndex(4), new NumIndex(5), new NumIndex(6)));
    run.SetScopeRoot(new UndefinedIndex);
    run.SetPragmaList(new PragmaList);
    EXPECT_EQ(run.GetDepth()->Sel()->Value(), 3);
}

TEST(Runs, CloneIsRefused) {
    // Storing the calls as functions lets unrelated types share one table and delays each Clone
    // until it runs inside the exit test.
    const struct {
        std::function<void()> clone;
        const char *message;
    } cases[] = {
        {[] { trov::Run(new Ident("R")).Clone(); }, "Run::Clone : cloning runs is not implemented"},
        {[] { Renaming(new Ident("a"), new NumIndex(0)).Clone(); },
         "Renaming::Clone : cloning renamings is not implemented"},
        {[] { ConstantRenaming(new Ident("a"), new IntegerAtom(0)).Clone(); },
         "ConstantRenaming::Clone : cloning constant renamings is not implemented"},
        {[] { Surface(new TraceIncarnation, new NumIndex(0), new NumIndex(0), new NumIndex(0), new NumIndex(0)).Clone(); },
         "Surface::Clone : cloning surfaces is not implemented"},
    };
    // The anchors require the message to be the whole of stderr, so extra output also fails the
    // test.
    for (const auto &c : cases)
        EXPECT_EXIT(c.clone(), testing::ExitedWithCode(1), std::string("^ERROR : ") + c.message + "\n$");
}

TEST(LibraryErrors, FatalErrorAndWarning) {
    EXPECT_EXIT(FatalError("bad data"), testing::ExitedWithCode(1), "^ERROR : bad data\n$");
    testing::internal::CaptureStderr();
    Warning("odd data");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARNING : odd data\n");
}

}  // namespace
