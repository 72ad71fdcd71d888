/* The functions of the predefined types that generated code calls, seven per type: assignment,
 * equality, inequality, choice, to text, check and from text; and the dispatch by type code of the
 * simulation tables, with the list and text helpers of generated simulation code.
 *
 * The prototypes are those generated C declares: a float is passed as a float; string values are
 * character arrays of STRLEN bytes handled by pointer, symbolic values the same arrays in a
 * structure handled by value. Every conversion to text writes one shared buffer of
 * KIV_TYPE_TEXT_SIZE bytes, valid until the next conversion.
 */
#ifndef ZEMBRIL_KIV_TYPE_FUNCTIONS_H
#define ZEMBRIL_KIV_TYPE_FUNCTIONS_H

#ifdef __cplusplus
extern "C" {
#endif

#ifndef STRLEN
#define STRLEN 81
#endif
#ifndef BASIC_TYPES_DEFINED
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char *string;
#endif
#ifndef QUASM_H_LOADED
#define QUASM_H_LOADED
typedef struct {
    char text[STRLEN];
} symbolic;
#endif

#define KIV_TYPE_TEXT_SIZE 512

void _boolean(boolean *out, boolean value);
boolean _eq_boolean(boolean a, boolean b);
boolean _ne_boolean(boolean a, boolean b);
boolean _cond_boolean(boolean c, boolean a, boolean b);
char *_boolean_to_text(boolean value);
int _check_boolean(char *text);
void _text_to_boolean(boolean *out, char *text);

void _integer(integer *out, integer value);
boolean _eq_integer(integer a, integer b);
boolean _ne_integer(integer a, integer b);
integer _cond_integer(boolean c, integer a, integer b);
char *_integer_to_text(integer value);
int _check_integer(char *text);
void _text_to_integer(integer *out, char *text);

void _string(string out, string value);
boolean _eq_string(string a, string b);
boolean _ne_string(string a, string b);
string _cond_string(boolean c, string a, string b);
char *_string_to_text(string value);
int _check_string(char *text);
void _text_to_string(string out, char *text);

void _float(float *out, float value);
boolean _eq_float(float a, float b);
boolean _ne_float(float a, float b);
float _cond_float(boolean c, float a, float b);
char *_float_to_text(float value);
int _check_float(char *text);
void _text_to_float(float *out, char *text);

void _double(double *out, double value);
boolean _eq_double(double a, double b);
boolean _ne_double(double a, double b);
double _cond_double(boolean c, double a, double b);
char *_double_to_text(double value);
int _check_double(char *text);
void _text_to_double(double *out, char *text);

void _symbolic(symbolic *out, symbolic value);
boolean _eq_symbolic(symbolic a, symbolic b);
boolean _ne_symbolic(symbolic a, symbolic b);
symbolic _cond_symbolic(boolean c, symbolic a, symbolic b);
char *_symbolic_to_text(symbolic value);
int _check_symbolic(char *text);
void _text_to_symbolic(symbolic *out, char *text);

/* By type code (-2 boolean to -6 double): the text of the value at p, or NULL for another code. */
char *__PredefinedTypeToText(int type, char *p);
/* Stores the text as a value of the type at p; another code does nothing. */
void __SetVariable(int type, char *p, char *text);
/* 1 when the text is a value of the type (always for -1, pure); 0 for another code. */
int __CheckValue(int type, char *text);
/* Appends the counted list at *source to the list and moves *source past it. */
void __ListCopy(unsigned short *list, unsigned short **source);
/* Appends the member unless the list holds it already. */
void __AppendToList(unsigned short *list, unsigned short member);
/* Frees the text held at *holder and stores a copy of the text there. */
void __Strdup(char **holder, char *text);

#ifdef __cplusplus
}
#endif

#endif
