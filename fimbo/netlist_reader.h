// The parser actions and the lexer of the blif netlist reader (see netlist.h).
#pragma once

#include "fimbo/net.h"
#include "fimbo/settings.h"

namespace fimbo {
namespace blif {

// The lexer's switches: the signature comment is looked for before the model; line ends are
// tokens from ".model" on; a run of blanks is a token inside a cover.
extern int SignatureFlag;
extern int NewLineFlag;
extern int SeparatorFlag;

void NoSignature();
void CheckSignature(unsigned signature);
// The identifier of a name of the netlist (the name's text is freed).
NetIdent &Wire(char *name);
// A ".names" line has been read up to its line end: the cover's rows follow.
void CoverHeader(NetIdentList &names);
// The cover of the last name of the list, read by the others.
void Cover(NetIdentList &names, SingleOutputList &rows);
SingleOutputList *NewCover();
void AddRow(SingleOutputList &cover, PhaseList *inputs, Phase output);
void Latch(NetIdent &out, NetIdent &in, Phase init);
// A name of a .subckt, .gate or .mlatch line, which is not read (the text is freed).
void DroppedName(char *name);

}  // namespace blif
}  // namespace fimbo

int blifyyparse();
int blifyylex();
void blifyyerror(const char *message);
// The text of the current token.
extern char *blifyytext;
