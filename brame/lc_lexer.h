// The lc lexer: tokens of the lc grammar, with the echo of the declarations.
#pragma once

// Fills the keyword table and the shared lexer's token numbers; before the first token.
void InitializeLexicalAnalyzer();
// A new module starts: the texts kept for the module before the last one are freed.
void NewTokenTextGeneration();
