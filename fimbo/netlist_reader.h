// The parser actions and the lexer of the blif netlist reader (see netlist.h).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fimbo/net.h"
#include "fimbo/settings.h"

namespace fimbo {
namespace blif {

// One read of a netlist into the module the control table made: the lexer's switches and the
// names of the lines not read. The grammar's actions are its members.
class Reader {
public:
    Reader(Module &module, const Settings &settings);
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Parses standard input (reopened on the netlist), binds what it read to the module and
    // checks that no wire read is left to a line not read.
    void Read();
    // The next token.
    int Lex();

    Module &TheModule() { return module; }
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

private:
    // Skips a don't-care network up to the model's ".end", which it returns.
    int SkipDontCare();
    // A name or keyword starting at the current character.
    int ScanWord();
    void CheckDroppedLines();

    Module &module;
    const Settings &settings;
    // The keywords, each with its token.
    std::unordered_map<std::string_view, int> keywords;
    // The lexer's switches: the signature comment is looked for before the model; line ends are
    // tokens from ".model" on; a run of blanks is a token inside a cover.
    bool signatureExpected = true;
    bool lineEnds = false;
    bool separators = false;
    // The line of logic defined elsewhere being read, and every name of such lines with the
    // first line naming it.
    struct DroppedLine {
        const char *kind;
        int line;
    };
    const char *droppedKind = nullptr;
    int droppedLine = 0;
    std::map<std::string, DroppedLine> droppedNames;
};

}  // namespace blif
}  // namespace fimbo

int blifyyparse(fimbo::blif::Reader &reader);
int blifyylex(fimbo::blif::Reader &reader);
void blifyyerror(fimbo::blif::Reader &reader, const char *message);
// The syntax error at the current token (the reader's state plays no part in it).
void blifyyerror(const char *message);
// The text of the current token.
extern char *blifyytext;
