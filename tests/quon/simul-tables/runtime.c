/* A small stand-in for the simulator runtime: the lists, the text forms of the types the station
   uses, and task events printed as they come. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "simulation_interface.h"

/* Supplies the runtime side of a module: counted lists, conversions between text and values, and
   task events printed straight to standard output. The functions that clear the lists act on the
   module the shared pointer designates, so it must be set before they are called. Several hooks do
   nothing or return a constant. */
typedef int level;
struct __ModuleEntry *current;

/* Only the count is zeroed; old entries stay in memory, beyond the reach of readers that honour
   the count. */
static void clear(unsigned short *list) { list[0] = 0; }

/* The count is raised first and then used as the index: appending 9 to {2, 5, 7} gives {3, 5, 7,
   9}. */
void __AppendToList(unsigned short *list, unsigned short n) { list[++list[0]] = n; }
void __ListCopy(unsigned short *list, unsigned short **code) { (void)list; (void)code; }
void __ResetModuleEntryBeforeReaction(void) {
    clear(current->halt_list);
    clear(current->emitted_list);
    clear(current->started_list);
    clear(current->killed_list);
    clear(current->suspended_list);
    clear(current->active_list);
}
void __ResetModuleEntry(void) { __ResetModuleEntryBeforeReaction(); }
void __ResetModuleEntryAfterReaction(void) {}
int __CheckVariables(int *entry) { return entry[0]; }
int __VariablesDefined(void) { return 1; }
void __WriteVariable(int v) { printf(" write(V%d)", v); }
void __ResetVariable(int v) { printf(" reset(V%d)", v); }
void __CheckSingleEmission(int s) { (void)s; }
void __ResetInput(void) {}
void __ResetExecs(void) {}
void __ResetVariables(void) {}
void __ResetVariableStatus(void) {}
/* The old text is freed, so the place must hold null or a heap pointer beforehand. */
void __Strdup(char **place, char *text) { free(*place); *place = strdup(text); }
void __NotifyStart(int x) { printf(" start(%d)", x); }
void __NotifyKill(int x) { printf(" kill(%d)", x); }
void __NotifySuspend(int x) { printf(" suspend(%d)", x); }
void __NotifyResume(int x) { printf(" resume(%d)", x); }
void __NotifyReturn(int x) { printf(" return(%d)", x); }

/* Shared by the conversions to text: a returned pointer keeps its contents only until the next
   conversion. */
static char text[100];
char *_integer_to_text(int v) { snprintf(text, sizeof text, "%d", v); return text; }
int _check_integer(char *t) { return t[0] != 0; }
void _text_to_integer(int *v, char *t) { *v = atoi(t); }
void _text_to_string(char *v, char *t) { strcpy(v, t); }
char *_level_to_text(level v) { snprintf(text, sizeof text, "level %d", v); return text; }
int _check_level(char *t) { return t[0] != 0; }
void _text_to_level(level *v, char *t) { *v = atoi(t); }
/* Codes -2 and -3 read an int through the pointer, while -4 returns the caller's own storage, not
   a copy. */
char *__PredefinedTypeToText(int code, char *value) {
    switch (code) {
    case -2: case -3: return _integer_to_text(*(int *)value);
    case -4: return value;
    default: return "?";
    }
}
int __CheckValue(int code, char *t) { (void)code; return t[0] != 0; }
void __SetVariable(int code, char *place, char *t) { if (code == -3) *(int *)place = atoi(t); }
