/* The user's side of the module: its constant and its function. */
#define LIMIT 10
integer twice(integer x) { return 2 * x; }
