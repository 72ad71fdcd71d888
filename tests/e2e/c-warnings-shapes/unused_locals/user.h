/* The user's type of the unused_locals case; its combine function is only declared. */
typedef int T;
void _T(T *to, T from) { *to = from; }
char *_T_to_text(T v);
int _check_T(char *text);
void _text_to_T(T *v, char *text);
