/* A main loop for the heater module, to copy and adapt.
 *
 * One line of standard input is one instant: the line lists the inputs present in it, SECOND,
 * SET_POINT=<n>, and TEMPERATURE=<n>, a new value of the sensor (kept until changed). After
 * each reaction the program prints the instant's number and the outputs emitted in it.
 *
 *   zembril heater.zmbl                    (writes heater.c; it includes heater.h)
 *   cc -Wall -Werror -o heater main.c
 *   ./heater < input
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Output functions: the reaction calls one for each output it emits, with the value in its C
   type (boolean and integer are int). */
void heater_O_HEATING(int on) { printf(" HEATING(%s)", on ? "true" : "false"); }
void heater_O_TARGET(int target) { printf(" TARGET(%d)", target); }

/* Sensor function: the reaction calls it when it reads the sensor, at most once an instant. */
static int temperature = 20;
int heater_S_TEMPERATURE(void) { return temperature; }

/* The generated C comes after the functions it calls. */
#include "heater.c"

int main(void) {
    char line[256];
    int instant = 0;
    heater_reset();
    while (fgets(line, sizeof line, stdin)) {
        /* The inputs of the instant first ... */
        for (char *word = strtok(line, " \t\n"); word; word = strtok(NULL, " \t\n")) {
            if (strcmp(word, "SECOND") == 0) {
                heater_I_SECOND();
            } else if (strncmp(word, "SET_POINT=", 10) == 0) {
                heater_I_SET_POINT(atoi(word + 10));
            } else if (strncmp(word, "TEMPERATURE=", 12) == 0) {
                temperature = atoi(word + 12);
            } else {
                fprintf(stderr, "heater: unknown input %s\n", word);
                return 1;
            }
        }
        /* ... then one reaction, which calls the output functions. */
        printf("%d:", ++instant);
        int alive = heater();
        printf("\n");
        if (!alive) {
            printf("the program has terminated\n");
            break;
        }
    }
    return 0;
}
