/* What a simulator of the user_type case needs beyond the program's C: the text functions of the
   type speed, shown and read in tenths of km/h. */
#include <stdio.h>
#include <stdlib.h>
char *_speed_to_text(speed s) {
    static char text[32];
    snprintf(text, sizeof text, "%d", s.tenths);
    return text;
}
int _check_speed(char *text) {
    char *end;
    (void)strtol(text, &end, 10);
    return end != text && *end == '\0';
}
void _text_to_speed(speed *s, char *text) { s->tenths = (int)strtol(text, NULL, 10); }
