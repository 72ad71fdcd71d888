/* The user's C for the user_type case: a speed kept in tenths of km/h. */
typedef struct { int tenths; } speed;
#define _to_speed_DEFINED
#define _faster_DEFINED
#define _kmh_DEFINED
static void _speed(speed *to, speed from) { *to = from; }
static speed to_speed(int kmh) { speed s = { kmh * 10 }; return s; }
static speed faster(speed a, speed b) { return a.tenths >= b.tenths ? a : b; }
static int kmh(speed s) { return s.tenths / 10; }
