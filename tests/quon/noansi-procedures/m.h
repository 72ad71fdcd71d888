/* The user's own declarations, written without the generated file's guards: the generated ones
   must agree with them. */
void reset();
void bump();
void m_O_COUNT();
