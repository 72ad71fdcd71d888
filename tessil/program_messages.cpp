/*
 * Supplies the lasting text of internal errors and the hook that closes a run on an error, using
 * the final message and error count registered through SetFinalMessage.
 */
#include "tessil/program_messages.h"

#include <forward_list>
#include <string>

#include "tessil/hooks.h"

namespace tessil {

namespace {

const char BugReport[] =
    "This message should never be printed.\n"
    "Please, make a bug report to \"zembril-bugs@@zembril.org\":\n"
    "   send a copy of this message together with your program and\n"
    "   the output of the command \"zembril -info\". Thank you.";

MessagePackage *final_message = nullptr;
const int *error_count = nullptr;

}  // namespace

const char *InternalErrorText(const char *head) {
    // Asked for while the packages are built at start-up: never freed, so never gone before them.
    static auto *texts = new std::forward_list<std::string>;
    // List nodes do not move, so pointers returned by earlier calls stay valid as texts are added.
    texts->push_front(std::string(head) + BugReport);
    return texts->front().c_str();
}

void SetFinalMessage(MessagePackage &finalMessage, const int *errors) {
    final_message = &finalMessage;
    error_count = errors;
}

}  // namespace tessil

void error_hook() {
    using namespace tessil;
    // The count is read when the hook runs, so the int behind the pointer must still exist then.
    // Without a pointer, 1 is assumed and the final message prints; a count of 0 skips it.
    long errors = error_count != nullptr ? *error_count : 1;
    if (final_message != nullptr && errors != 0) final_message->Arg(errors).Print(1);
    exit_hook();
}
