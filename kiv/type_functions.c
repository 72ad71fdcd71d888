/* The predefined types of generated code: boolean, integer, string, float, double and symbolic. */
#include "kiv/type_functions.h"

#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/simulation_library.h"
#include "kiv/text.h"

/* Converts values of the predefined types to text and back, and supplies the assignments,
   comparisons and choices on them, plus helpers for counted lists and heap texts. The functions at
   the end pick a converter or check by type code; symbolic has no code there and is reached only
   through its own functions. The number and boolean parsers leave their target as it was when the
   text is refused, while string and symbolic texts are cut to fit. The texts produced share this
   one buffer, so a result holds only until the next conversion to text, and a caller needing two
   must copy the first. */
static char text_buffer[KIV_TYPE_TEXT_SIZE];

/* A text seen without its blanks at both ends; the caller's text is never written. */
struct Span {
    const char *begin;
    const char *end;
};

/* The span points into the caller's text, so it is usable only as long as that text. A text of
   blanks alone gives an empty span at its terminator. */
static struct Span Trimmed(const char *text) {
    struct Span span;
    span.begin = text;
    while (isspace((unsigned char)*span.begin)) ++span.begin;
    span.end = span.begin + strlen(span.begin);
    while (span.end > span.begin && isspace((unsigned char)span.end[-1])) --span.end;
    return span;
}

static int SpanIs(struct Span span, const char *word) {
    const size_t length = strlen(word);
    /* Comparing the lengths first keeps a mere prefix such as "tru" from matching; case counts
       too. */
    return (size_t)(span.end - span.begin) == length && memcmp(span.begin, word, length) == 0;
}

/* Copies at most STRLEN - 1 characters of a text into a string value (the two may overlap). */
static void CopyText(char *out, const char *text) {
    size_t length = 0;
    if (!text) text = "";
    while (length < STRLEN - 1 && text[length]) ++length;
    /* The length is taken before the move, and memmove keeps the text intact when source and
       target overlap; the terminator goes in last. */
    memmove(out, text, length);
    out[length] = '\0';
}

/* ---- boolean ---- */

void _boolean(boolean *out, boolean value) { *out = value; }
boolean _eq_boolean(boolean a, boolean b) { return a == b; }
boolean _ne_boolean(boolean a, boolean b) { return a != b; }
boolean _cond_boolean(boolean c, boolean a, boolean b) { return c ? a : b; }

char *_boolean_to_text(boolean value) {
    snprintf(text_buffer, sizeof text_buffer, "%s", value ? "true" : "false");
    return text_buffer;
}

int _check_boolean(char *text) {
    struct Span span;
    if (!text) return 0;
    span = Trimmed(text);
    return SpanIs(span, "true") || SpanIs(span, "false");
}

/* Null, or a word other than the two, leaves the old value in place. */
void _text_to_boolean(boolean *out, char *text) {
    struct Span span;
    if (!text) return;
    span = Trimmed(text);
    if (SpanIs(span, "true"))
        *out = 1;
    else if (SpanIs(span, "false"))
        *out = 0;
}

/* ---- integer ---- */

void _integer(integer *out, integer value) { *out = value; }
boolean _eq_integer(integer a, integer b) { return a == b; }
boolean _ne_integer(integer a, integer b) { return a != b; }
integer _cond_integer(boolean c, integer a, integer b) { return c ? a : b; }

char *_integer_to_text(integer value) {
    snprintf(text_buffer, sizeof text_buffer, "%d", value);
    return text_buffer;
}

/* One sign at most, then decimal digits whose value, leading zeros aside, fits an integer: at most
 * 2147483647, or 2147483648 after a minus, the least integer being one the simulator shows too; a
 * lone sign or a run of zeros reads as 0. */
int _check_integer(char *text) {
    static const char largest[] = "2147483647", least[] = "2147483648";
    const char *limit = largest;
    struct Span span;
    const char *p;
    size_t digits;
    if (!text) return 0;
    span = Trimmed(text);
    if (span.begin == span.end) return 0;
    p = span.begin;
    /* The limit depends on the sign: "2147483648" is refused, "-2147483648" accepted. */
    if (*p == '-') limit = least;
    if (*p == '+' || *p == '-') ++p;
    while (p < span.end && *p == '0') ++p;
    digits = (size_t)(span.end - p);
    /* With leading zeros skipped, more than ten digits cannot fit, which also bounds the memcmp
       below to the length of the limit. */
    if (digits > sizeof largest - 1) return 0;
    for (const char *q = p; q < span.end; ++q)
        if (*q < '0' || *q > '9') return 0;
    /* Fewer than ten digits always fit. With exactly ten, the order of the characters is the order
       of the numbers, so no arithmetic can overflow here. */
    return digits < sizeof largest - 1 || memcmp(p, limit, digits) <= 0;
}

void _text_to_integer(integer *out, char *text) {
    /* The check comes first, so strtol meets only values in range; it skips the blanks in front
       and stops at those behind. */
    if (_check_integer(text)) *out = (integer)strtol(text, NULL, 10);
}

/* ---- string ---- */

void _string(string out, string value) { CopyText(out, value); }
boolean _eq_string(string a, string b) { return strcmp(a ? a : "", b ? b : "") == 0; }
boolean _ne_string(string a, string b) { return strcmp(a ? a : "", b ? b : "") != 0; }
/* Returns one of the two pointers, not a copy of the characters. */
string _cond_string(boolean c, string a, string b) { return c ? a : b; }
/* Yields NULL when the quoted text does not fit the buffer. */
char *_string_to_text(string value) { return KivQuote(text_buffer, sizeof text_buffer, value); }
int _check_string(char *text) { return text != NULL; }
void _text_to_string(string out, char *text) { CopyText(out, text); }

/* ---- float and double ---- */

/* One number in the syntax of strtod with nothing but white space after it; a number beyond the
 * largest of its type is refused (the conversion says so by an infinite result and ERANGE). */
static int CheckReal(const char *text, int single) {
    char *end;
    double value;
    if (!text) return 0;
    /* The conversions set errno on a range error but never clear it, so an older ERANGE would
       otherwise be taken for this one. */
    errno = 0;
    /* strtof applies the range of float itself: "1e39" is refused as a float and accepted as a
       double. */
    value = single ? (double)strtof(text, &end) : strtod(text, &end);
    if (end == text) return 0;
    /* Both conditions are needed: a number too small also may give ERANGE, but with a finite
       result, and is accepted; a written "inf" is infinite without ERANGE and passes too. */
    if (errno == ERANGE && isinf(value)) return 0;
    while (isspace((unsigned char)*end)) ++end;
    return *end == '\0';
}

void _float(float *out, float value) { *out = value; }
boolean _eq_float(float a, float b) { return a == b; }
boolean _ne_float(float a, float b) { return a != b; }
float _cond_float(boolean c, float a, float b) { return c ? a : b; }

char *_float_to_text(float value) {
    /* "%f" keeps six decimals, so 0.0000001 reads as 0.000000 and does not survive a round trip
       through text. */
    snprintf(text_buffer, sizeof text_buffer, "%f", (double)value);
    return text_buffer;
}

int _check_float(char *text) { return CheckReal(text, 1); }

void _text_to_float(float *out, char *text) {
    if (CheckReal(text, 1)) *out = strtof(text, NULL);
}

void _double(double *out, double value) { *out = value; }
boolean _eq_double(double a, double b) { return a == b; }
boolean _ne_double(double a, double b) { return a != b; }
double _cond_double(boolean c, double a, double b) { return c ? a : b; }

char *_double_to_text(double value) {
    snprintf(text_buffer, sizeof text_buffer, "%f", value);
    return text_buffer;
}

int _check_double(char *text) { return CheckReal(text, 0); }

void _text_to_double(double *out, char *text) {
    if (CheckReal(text, 0)) *out = strtod(text, NULL);
}

/* ---- symbolic ---- */

void _symbolic(symbolic *out, symbolic value) { CopyText(out->text, value.text); }
/* The bound keeps the comparison inside the array even when a text fills it without a terminator. */
boolean _eq_symbolic(symbolic a, symbolic b) { return strncmp(a.text, b.text, STRLEN) == 0; }
boolean _ne_symbolic(symbolic a, symbolic b) { return strncmp(a.text, b.text, STRLEN) != 0; }
symbolic _cond_symbolic(boolean c, symbolic a, symbolic b) { return c ? a : b; }

char *_symbolic_to_text(symbolic value) {
    /* The structure is passed by value, so the terminator is forced into a copy and the caller's
       symbol stays unchanged. */
    value.text[STRLEN - 1] = '\0';
    return KivQuote(text_buffer, sizeof text_buffer, value.text);
}

int _check_symbolic(char *text) { return text != NULL; }
void _text_to_symbolic(symbolic *out, char *text) { CopyText(out->text, text); }

/* ---- dispatch by type code ---- */

enum { PureType = -1, BooleanType = -2, IntegerType = -3, StringType = -4, FloatType = -5, DoubleType = -6 };

/* Returns NULL for a null pointer, a pure signal or an unknown code. Values go through memcpy into
   locals, so p needs no particular alignment. */
char *__PredefinedTypeToText(int type, char *p) {
    int i;
    float f;
    double d;
    if (!p) return NULL;
    switch (type) {
    case BooleanType: memcpy(&i, p, sizeof i); return _boolean_to_text(i);
    case IntegerType: memcpy(&i, p, sizeof i); return _integer_to_text(i);
    case StringType: return _string_to_text(p);
    case FloatType: memcpy(&f, p, sizeof f); return _float_to_text(f);
    case DoubleType: memcpy(&d, p, sizeof d); return _double_to_text(d);
    default: return NULL;
    }
}

void __SetVariable(int type, char *p, char *text) {
    int i;
    float f;
    double d;
    if (!p) return;
    switch (type) {
    case BooleanType:
        /* The current value is loaded first because a refused text leaves the local untouched;
           writing it back then changes nothing. The number cases below rely on the same order. */
        memcpy(&i, p, sizeof i);
        _text_to_boolean(&i, text);
        memcpy(p, &i, sizeof i);
        break;
    case IntegerType:
        memcpy(&i, p, sizeof i);
        _text_to_integer(&i, text);
        memcpy(p, &i, sizeof i);
        break;
    /* Unlike the other types, a null text here empties the string. */
    case StringType: _text_to_string(p, text); break;
    case FloatType:
        memcpy(&f, p, sizeof f);
        _text_to_float(&f, text);
        memcpy(p, &f, sizeof f);
        break;
    case DoubleType:
        memcpy(&d, p, sizeof d);
        _text_to_double(&d, text);
        memcpy(p, &d, sizeof d);
        break;
    default: break;
    }
}

int __CheckValue(int type, char *text) {
    switch (type) {
    /* A pure signal carries no value, so whatever text comes with it is accepted, null included. */
    case PureType: return 1;
    case BooleanType: return _check_boolean(text);
    case IntegerType: return _check_integer(text);
    case StringType: return _check_string(text);
    case FloatType: return _check_float(text);
    case DoubleType: return _check_double(text);
    default: return 0;
    }
}

/* ---- lists and texts of generated code ---- */

void __ListCopy(unsigned short *list, unsigned short **source) {
    /* Element 0 of a list is its count and the members start at 1. Appending {2, 5, 7} to {1, 3}
       gives {3, 3, 5, 7}; duplicates are kept, and the source moves on three elements, to whatever
       follows that list. The target must have room. */
    const unsigned short *from = *source;
    unsigned short k;
    for (k = 1; k <= from[0]; ++k) list[++list[0]] = from[k];
    *source += from[0] + 1;
}

/* Adds a member only once: 7 leaves {2, 5, 7} alone, 9 makes it {3, 5, 7, 9}. The caller provides
   the room. */
void __AppendToList(unsigned short *list, unsigned short member) {
    unsigned short k;
    for (k = 1; k <= list[0]; ++k)
        if (list[k] == member) return;
    list[++list[0]] = member;
}

void __Strdup(char **holder, char *text) {
    char *copy = NULL;
    if (text) {
        const size_t size = strlen(text) + 1;
        copy = malloc(size);
        if (!copy) __MemoryError();
        memcpy(copy, text, size);
    }
    /* Freed only after the copy is made, so the text may lie in the old block. The holder must
       therefore start as NULL or a heap block; a null text leaves it NULL. */
    free(*holder);
    *holder = copy;
}
