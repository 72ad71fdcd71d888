/* The user's C for the function_renaming case. */
#define _larger_DEFINED
static int larger(int a, int b) { return a > b ? a : b; }
