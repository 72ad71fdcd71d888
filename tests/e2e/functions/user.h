/* The user's C for the functions case. */
#define SCALE 10
#define _SCALE_DEFINED
#define _clamp_DEFINED
#define _is_even_DEFINED
#define _accumulate_DEFINED
static int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
static int is_even(int v) { return v % 2 == 0; }
static void accumulate(int *total, int v) { *total += v; }
