// The parser of the source language.
#pragma once

class Module;

// Parses the modules of standard input; 0 at the end of input after complete modules, 1 when
// parsing was abandoned.
int yyparse();
// Gives back the parser's grown stacks, once yyparse has returned.
void FreeParserStacks();
// The last module built.
extern Module *pzmbl_tree;
// Receives each module the moment its last token is read: TypeCheck_and_Code in zmblic.
extern void (*module_handler)(Module *);
// 1 while the parser holds a token read ahead (its position belongs to what follows).
bool ParserHoldsLookahead();
