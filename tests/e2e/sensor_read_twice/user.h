/* The user's C for the sensor_read_twice case: both arguments in one number. */
#define _pair_DEFINED
static int pair(int first, int second) { return first * 100 + second; }
