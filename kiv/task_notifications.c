/* Task events of generated code (start, kill, suspension, resumption and return of an exec, by exec
 * number). The simulator reads execs from the module record after each reaction, so these do
 * nothing; a program that wants the events defines all five itself, and the linker then leaves
 * this object out. */
#include "kiv/simulation_interface.h"

void __NotifyStart(int exec) { (void)exec; }
void __NotifyKill(int exec) { (void)exec; }
void __NotifySuspend(int exec) { (void)exec; }
void __NotifyResume(int exec) { (void)exec; }
void __NotifyReturn(int exec) { (void)exec; }
