// The lc lexer: tokens of the lc grammar, with the echo of the declarations.
#pragma once

// Fills the keyword table; before the first token.
void InitializeLexicalAnalyzer();
