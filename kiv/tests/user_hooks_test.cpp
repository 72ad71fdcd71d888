// A program's own userInit and task-event functions replace the library's defaults: linking them
// with the library gives no second definition, and the calls reach the program's own.
#include <gtest/gtest.h>

#include <string>

#include "kiv/simulation_library.h"
#include "kiv/type_functions.h"
#include "kiv/user_init.h"

namespace {
std::string events;
}

extern "C" {
void userInit(void) { events += "init;"; }
void __NotifyStart(int exec) { events += "start " + std::to_string(exec) + ";"; }
void __NotifyKill(int exec) { events += "kill " + std::to_string(exec) + ";"; }
void __NotifySuspend(int exec) { events += "suspend " + std::to_string(exec) + ";"; }
void __NotifyResume(int exec) { events += "resume " + std::to_string(exec) + ";"; }
void __NotifyReturn(int exec) { events += "return " + std::to_string(exec) + ";"; }
}

TEST(UserHooks, OwnDefinitionsReplaceTheLibrarys) {
    events.clear();
    userInit();
    __NotifyStart(1);
    __NotifySuspend(1);
    __NotifyResume(1);
    __NotifyKill(1);
    __NotifyReturn(2);
    EXPECT_EQ(events, "init;start 1;suspend 1;resume 1;kill 1;return 2;");
    // The rest of the library still comes with them.
    EXPECT_EQ(__UseModuleIndex(0), 0);
    EXPECT_EQ(__CheckValue(-3, const_cast<char *>("12")), 1);
}
