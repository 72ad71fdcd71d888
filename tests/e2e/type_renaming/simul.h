/* What a simulator of the type_renaming case needs beyond the program's C: the text functions of
   the type meters, shown and read in centimetres. */
#include <stdio.h>
#include <stdlib.h>
char *_meters_to_text(meters m) {
    static char text[32];
    snprintf(text, sizeof text, "%d", m.cm);
    return text;
}
int _check_meters(char *text) {
    char *end;
    (void)strtol(text, &end, 10);
    return end != text && *end == '\0';
}
void _text_to_meters(meters *m, char *text) { m->cm = (int)strtol(text, NULL, 10); }
