// The parser actions and the lexer of the blif netlist reader (see netlist.h).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fimbo/net.h"
#include "fimbo/settings.h"
#include "support/lexer.h"
#include "tessil/token_buffer.h"

namespace fimbo {
namespace blif {

// One read of a netlist into the module the control table made: the lexer's switches, the text of
// its current token and the names of the lines not read. The grammar's actions are its members.
class Reader {
public:
    Reader(const char *name, Module &module, const Settings &settings);
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;
    ~Reader() { delete[] text; }

    // Parses standard input (reopened on the netlist), binds what it read to the module and
    // checks that no wire read is left to a line not read.
    void Read();
    // The value of a token: the text of a name (the parser's to free), the signature's value.
    struct Value {
        char *name = nullptr;
        unsigned signature = 0;
    };
    // The next token, its value in value.
    int Lex(Value &value);
    // The syntax error at the current token; the run ends.
    void SyntaxError() const;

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
    int SkipDontCare(Value &value);
    // A name or keyword starting at the current character.
    int ScanWord();
    // Looks for "signature:" and an integer in the texts between the "%" of a comment line (the
    // current character is the first one after "#"). Reads up to the end of the line; true when
    // found.
    bool ScanSignatureComment(unsigned &value);
    // A comment runs to its line end; the line end is read too.
    void SkipComment();
    // The current token's text becomes what.
    void SetText(const char *what);
    // A comment cut short by the end of the input: the syntax error at it.
    [[noreturn]] void LexicalError();
    void CheckDroppedLines();

    // The next character.
    int Next() { return input.ReadChar(); }

    const char *name;
    Module &module;
    const Settings &settings;
    // The input read a character at a time, with its line count; its token text is unused.
    LineLexer input{LexerTokens(), LexerRules()};
    // The text of the current token, which a syntax error names.
    char *text = nullptr;
    int length = 0;
    tessil::TokenBuffer buffer{text, length};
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

// The parser (a pure one: its state is its own and the reader's) and what it calls.
int blifyyparse(fimbo::blif::Reader &reader);
void blifyyerror(fimbo::blif::Reader &reader, const char *message);
