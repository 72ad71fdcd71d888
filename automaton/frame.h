// The program frame of trov: command line, input loop and banners.
#pragma once

namespace trov {

class TROVProcessInfo;

// The path of the input being read, or "standard input".
extern const char *CurrentInputName;
// Taken before an input is parsed and again after each translated module (with -stat).
extern TROVProcessInfo *InputStartTime;

void DecodeArgLine(int argc, const char **argv);
void DecodeOption(int argc, int &position, const char **argv);
void do_freopen(const char *path);
// Runs trov on its command line; returns the exit status. Standard output is checked by the caller
// (tessil::ExitProgram), which reports a failed write through CannotWriteOutput.
int RunTrov(int argc, const char **argv);
// The fatal error of a failed write on standard output (status 69).
[[noreturn]] void CannotWriteOutput();

}  // namespace trov
