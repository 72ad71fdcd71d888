/* The user's C of the station: its level type and function. */
typedef int level;
#define to_level(n) ((level)(n) * 10)
#define _level(target, value) (*(target) = (value))
