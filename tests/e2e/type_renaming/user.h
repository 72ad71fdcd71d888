/* The user's C for the type_renaming case: a position in centimetres moved by whole metres. */
typedef struct { int cm; } meters;
#define _move_DEFINED
#define _start_at_DEFINED
#define _in_cm_DEFINED
static void _meters(meters *to, meters from) { *to = from; }
/* The stepper's variable keeps the assignment procedure of its own type name. */
#define _unit(to, from) _meters(to, from)
static void move(meters *m, int metres) { m->cm += 100 * metres; }
static meters start_at(void) { meters m = { 0 }; return m; }
static int in_cm(meters m) { return m.cm; }
