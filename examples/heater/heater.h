/* The heater's user header. The generated heater.c includes it, because the module declares a
   constant of its own: the header gives the constant its value. */
#define HYSTERESIS 1
#define _HYSTERESIS_DEFINED
