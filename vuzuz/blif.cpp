// The blif reader and writer of the kit.
#include "vuzuz/blif.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "vuzuz/package.h"

namespace {

// Reserved as signal names too. Since no signal may be called "ah", that word after a latch's name
// can only introduce its clock.
const char *const keywords[] = {".model",  ".end",   ".inputs", ".outputs",          ".clock",
                                ".latch",  ".names", ".wire_load_slope", "ah"};

bool IsKeyword(const std::string &word) {
  for (const char *k : keywords)
    if (word == k) return true;
  return false;
}

bool IsLiteralWord(const std::string &word) {
  if (word.empty()) return false;
  // strchr also matches the terminating NUL of its set, so a NUL character needs its own test to
  // be refused.
  for (char c : word)
    if (!std::strchr("-0123", c) || c == 0) return false;
  return true;
}

// Carries no message because Error has already printed it. Vzz_BlifFileRead turns it into a null
// result, while failures of the kit pass through to the caller.
struct Stop {};  // the read ends: the error was printed

// A recursive-descent reader with one token of lookahead in kind_ and word_. Read dispatches on a
// statement's keyword. Each statement is entered with that keyword current and must leave the
// first token after its newline current, or the next dispatch starts in the wrong place. The
// network is built as statements are met, so after an error it is partly filled and the caller of
// Read has to delete it.
class Reader {
 public:
  explicit Reader(std::string text) : text_(std::move(text)) {}

  Vzz_NetworkStruct *Read() {
    Next();
    while (kind_ == Newline) Next();
    Expect(".model");
    Next();
    if (kind_ != Word || !IsName(word_)) SyntaxError();
    network_ = Vzz_NetworkCreate(word_.c_str());
    model_ = word_;
    Next();
    ExpectNewline();
    for (;;) {
      if (kind_ == Newline) {
        Next();
        continue;
      }
      // Text that runs out before ".end" stops here, since End is neither a newline nor a word.
      if (kind_ != Word) SyntaxError();
      if (word_ == ".end") {
        Next();
        if (kind_ != Newline) SyntaxError();
        break;
      }
      if (word_ == ".inputs" || word_ == ".outputs") {
        bool inputs = word_ == ".inputs";
        for (Next(); kind_ == Word; Next()) {
          if (!IsSignal(word_)) SyntaxError();
          Vzz_VertexStruct *v = Vertex(word_);
          // An input is defined by this line, so it may have no other definition. An output is
          // only marked: its vertex can stay undefined until a later ".latch" or ".names" defines
          // it.
          if (inputs) {
            Define(v);
            Vzz_VertexDeclareAsInput(v);
          } else if (!Vzz_VertexDeclareAsOutput(v)) {
            std::printf("Warning: Vertex %s is already declared as output\n", v->name);
          }
        }
        ExpectNewline();
      } else if (word_ == ".clock") {
        Next();
        if (kind_ != Word || !IsName(word_)) SyntaxError();
        Vzz_VertexStruct *v = Vertex(word_);
        Define(v);
        Vzz_VertexDeclareAsClock(v);
        Next();
        ExpectNewline();
      } else if (word_ == ".wire_load_slope") {
        Next();
        if (kind_ != Word || !IsName(word_)) SyntaxError();
        Next();
        ExpectNewline();
      } else if (word_ == ".latch") {
        Latch();
      } else if (word_ == ".names") {
        Names();
      } else {
        SyntaxError();
      }
    }
    // Signals may be used before they are defined, so this check has to wait for ".end". The loop
    // reports each undefined vertex before it stops.
    bool undefined = false;
    for (const auto &entry : network_->byName) {
      if (entry.second->kind == Vzz_cVertexUndefined) {
        Error("Vertex " + std::string(entry.second->name) + " is undefined");
        undefined = true;
      }
    }
    if (undefined) throw Stop();
    return network_;
  }

  Vzz_NetworkStruct *network() const { return network_; }

 private:
  enum Kind { Word, Newline, End };

  static bool IsName(const std::string &w) { return !IsKeyword(w) && !IsLiteralWord(w); }
  static bool IsSignal(const std::string &w) { return !IsKeyword(w); }

  // The next token: a word, a newline or the end of the text.
  void Next() {
    for (;;) {
      // word_ keeps its old text at a newline or at the end, so callers must test kind_ before
      // they trust word_.
      if (pos_ >= text_.size()) {
        kind_ = End;
        return;
      }
      char c = text_[pos_];
      if (c == ' ' || c == '\t') {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '\\') {
        // The pair is skipped like a blank, so it separates words: "ab\" followed by "cd" on the
        // next line gives two words. A backslash before anything but a newline is a syntax error.
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
          pos_ += 2;
          ++line_;
        } else {
          SyntaxError();
        }
      } else if (c == '\n') {
        ++pos_;
        kind_ = Newline;
        ++line_;
        return;
      } else if (c == '\0') {
        SyntaxError();
      } else {
        std::size_t start = pos_;
        while (pos_ < text_.size() && !std::strchr(" \t\n\\#", text_[pos_]) && text_[pos_] != '\0')
          ++pos_;
        word_.assign(text_, start, pos_ - start);
        kind_ = Word;
        return;
      }
    }
  }

  void Expect(const char *keyword) {
    if (kind_ != Word || word_ != keyword) SyntaxError();
  }
  // A statement's newline: its action runs once the newline is read, before the next token.
  void AtNewline() {
    // The newline stays current. The statement's own errors are then raised before the scan of the
    // following line can raise others or move line_ through a joined line.
    if (kind_ != Newline) SyntaxError();
  }
  void ExpectNewline() {
    AtNewline();
    Next();
  }

  void Error(const std::string &message) {
    std::fprintf(stderr, "***SYNTAX ERROR at line %lu: %s\n", line_, message.c_str());
  }
  [[noreturn]] void SyntaxError() {
    Error("syntax error");
    throw Stop();
  }
  [[noreturn]] void Fail(const std::string &message) {
    Error(message);
    throw Stop();
  }
  // Printed like the others, then the kit's failure path.
  [[noreturn]] void KitFailure(const std::string &message) {
    Error(message);
    Vzz_TransactionAbort("%s", message.c_str());
  }

  Vzz_VertexStruct *Vertex(const std::string &name) {
    // The first mention of a name creates its vertex, whether that mention uses or defines the
    // signal.
    return Vzz_VertexFindOrCreateInNetwork(network_, name.c_str());
  }
  void Define(const Vzz_VertexStruct *v) {
    // Must run before each declaration of an input, clock, latch or table output, as a vertex
    // changes kind once at most. It leaves through the kit's failure path, not through Stop.
    if (v->kind != Vzz_cVertexUndefined) KitFailure("Vertex " + std::string(v->name) + " is already defined");
  }
  // 0, 1, or 3 for a free value.
  int Literal(const std::string &w) {
    // A literal word can be longer, such as "01", but a single value is one character. "-", "2"
    // and "3" all give 3.
    if (w.size() != 1) Fail("incorrect literal definition: " + w);
    return w == "0" ? 0 : w == "1" ? 1 : 3;
  }

  // Reads the whole statement before it touches the network, then settles the clock, and only then
  // defines the latch.
  void Latch() {
    Next();
    if (kind_ != Word || !IsSignal(word_)) SyntaxError();
    std::string data = word_;
    Next();
    if (kind_ != Word || !IsSignal(word_)) SyntaxError();
    std::string latch = word_;
    Next();
    Vzz_VertexStruct *clock = nullptr;
    std::string clockName;
    bool named = kind_ == Word && word_ == "ah";
    if (named) {
      Next();
      if (kind_ != Word || !IsName(word_)) SyntaxError();
      clockName = word_;
      Next();
    }
    if (kind_ != Word || !IsLiteralWord(word_)) SyntaxError();
    std::string value = word_;
    Next();
    AtNewline();
    int initial = Literal(value);
    if (named) {
      // Looks the name up without creating it, so a clock that has not been mentioned earlier in
      // the text is an error.
      clock = Vzz_NetworkGetVertexFromName(network_, clockName.c_str());
      if (!clock) Fail("No clock named " + clockName + " in network\n");
    } else {
      // Counts the clocks known so far, not those declared further down. With none, the first such
      // latch makes the default clock, and later ones find a count of 1 and share it.
      long clocks = Vzz_ListGetSize(Vzz_NetworkGetConstClockList(network_));
      if (clocks > 1) Fail("Clock definition required in latch declaration");
      if (clocks == 1) {
        clock = static_cast<Vzz_VertexStruct *>(Vzz_ListGetFirstElt(Vzz_NetworkGetConstClockList(network_)));
      } else {
        std::string name = model_ + "_vzz_created_clock";
        // The name must be free. Vertex would otherwise return the existing signal, which would
        // then be declared a clock.
        if (Vzz_NetworkGetVertexFromName(network_, name.c_str()))
          Fail("Cannot create default clock named " + name + " in network");
        clock = Vertex(name);
        Vzz_VertexDeclareAsClock(clock);
      }
    }
    // The data signal may still be undefined here; Read checks it at ".end". Only the latch itself
    // is defined by this statement.
    Vzz_VertexStruct *d = Vertex(data), *l = Vertex(latch);
    Define(l);
    Vzz_VertexDeclareAsLatch(l, d, clock, initial);
    Next();
  }

  void Names() {
    std::vector<std::string> signals;
    for (Next(); kind_ == Word; Next()) {
      if (!IsSignal(word_)) SyntaxError();
      signals.push_back(word_);
    }
    if (signals.empty()) SyntaxError();
    ExpectNewline();
    std::vector<Vzz_VertexStruct *> inputs;
    // The last signal is the output, so ".names a b f" gives the inputs a and b, in the column
    // order of the table.
    for (std::size_t i = 0; i + 1 < signals.size(); ++i) inputs.push_back(Vertex(signals[i]));
    Vzz_VertexStruct *out = Vertex(signals.back());
    if (inputs.empty()) {
      // Without a value line the constant is 0, and the current token already belongs to the next
      // statement. One value line at most is taken: a second one goes back to Read, which refuses
      // it as a syntax error.
      Vzz_CsStruct *cover = Vzz_CspEmpty();
      if (kind_ == Word && IsLiteralWord(word_)) {
        std::string word = word_;
        Next();
        AtNewline();
        int value = Literal(word);
        if (value == 3) Fail("A dash is an invalid constant\n");
        if (value == 1) cover = Vzz_CspUniversal();
        Next();
      }
      Define(out);
      Vzz_VertexDeclareAsCombinational(out, cover);
      return;
    }
    // Table lines: a plane and a value, each a literal word.
    std::vector<std::string> planes;
    // -1 means that no line has set the value yet. The lines of a table must agree on it, because
    // they list either the on-set or the off-set.
    int value = -1;
    bool bad = false;
    // A blank or comment-only line also ends the table, since its newline is not a literal word.
    while (kind_ == Word && IsLiteralWord(word_)) {
      std::string plane = word_;
      Next();
      if (kind_ != Word || !IsLiteralWord(word_)) SyntaxError();
      std::string v = word_;
      Next();
      ExpectNewline();
      int lineValue = v == "1" ? 1 : v == "0" ? 0 : -1;
      // A mismatch is only noted, so a grammar error in a later line is reported first. For two
      // inputs, "11 1" followed by "00 0" sets bad, as 1 differs from 0; so does "1 1", whose
      // plane is too short.
      if (plane.size() != inputs.size() || lineValue < 0 || (value >= 0 && value != lineValue))
        bad = true;
      value = lineValue;
      planes.push_back(plane);
    }
    if (bad || planes.empty()) KitFailure("incorrect PLA definition.");
    std::vector<std::vector<Vzz_Label>> lines;
    for (const std::string &plane : planes) {
      // One cube per line: "1-0" over a, b, c gives the literals a and !c. A "-", "2" or "3" adds
      // no literal, which leaves that input free.
      std::vector<Vzz_Label> literals;
      for (std::size_t i = 0; i < plane.size(); ++i) {
        Vzz_Label var = Vzz_VertexGetBddVar(inputs[i]);
        if (plane[i] == '1') literals.push_back(Vzz_BddVarGetPosCspVar(var));
        if (plane[i] == '0') literals.push_back(Vzz_BddVarGetNegCspVar(var));
      }
      lines.push_back(literals);
    }
    Vzz_CsStruct *cubes = vuzuz::CoverFromCubes(lines);
    if (value == 0) {
      // The lines are the off-set: an irredundant cover of the complement.
      Vzz_Bdd off = Vzz_CspGetBdd(cubes);
      Vzz_Bdd on = Vzz_BddNot(off);
      // The same function is passed twice, so the cover is exactly the complement. The single line
      // "11 0" over a and b has the off-set a and b, and the cover becomes the two cubes !a and
      // !b.
      Vzz_CsStruct *cover = Vzz_BddGetIrredundantCsp(on, on);
      Vzz_VzzDelete(off);
      Vzz_VzzDelete(on);
      Vzz_VzzDelete(cubes);
      // From here cubes names the new cover, so the delete at the end releases the right one for
      // both values.
      cubes = cover;
    }
    Define(out);
    Vzz_VertexDeclareAsCombinational(out, cubes);
    Vzz_VzzDelete(cubes);
  }

  std::string text_;
  std::size_t pos_ = 0;
  unsigned long line_ = 1;  // 1 plus the newlines read
  Kind kind_ = End;
  std::string word_, model_;
  Vzz_NetworkStruct *network_ = nullptr;
};

// A name the reader reads back as the same signal (or name, when a name is needed).
bool Writable(const char *name, bool nameNeeded) {
  std::string w(name);
  if (w.empty() || IsKeyword(w) || (nameNeeded && IsLiteralWord(w))) return false;
  for (char c : w)
    if (c == ' ' || c == '\t' || c == '\n' || c == '\\' || c == '#' || c == '\0') return false;
  return true;
}

std::vector<Vzz_VertexStruct *> Vertices(const Vzz_ListStruct *list) {
  std::vector<Vzz_VertexStruct *> out;
  for (const auto &cell : list->cells) out.push_back(static_cast<Vzz_VertexStruct *>(cell.elt));
  return out;
}

}  // namespace

Vzz_NetworkStruct *Vzz_BlifFileRead(std::FILE *file) {
  vuzuz::ReorderOff off;
  Reader reader(vuzuz::ReadText(file));
  try {
    return reader.Read();
  } catch (const Stop &) {
    // The network is still null when the error comes before the model's name has been accepted.
    if (reader.network()) Vzz_VzzDelete(reader.network());
    return nullptr;
  } catch (...) {
    if (reader.network()) Vzz_VzzDelete(reader.network());
    throw;
  }
}

void Vzz_BlifFileWrite(std::FILE *file, Vzz_NetworkStruct *network) {
  if (!Writable(network->name, true))
    Vzz_TransactionAbort("Vertex %s cannot be written in blif", network->name);
  // The checks run over the whole network before any text is made, so a refusal leaves the file
  // untouched. Clocks are skipped because their names are not written.
  for (const auto &entry : network->byName) {
    const Vzz_VertexStruct *v = entry.second;
    if (v->kind == Vzz_cVertexClock) continue;
    if (!Writable(v->name, false))
      Vzz_TransactionAbort("Vertex %s cannot be written in blif", v->name);
    if (v->kind == Vzz_cVertexUndefined)
      Vzz_TransactionAbort("Vertex %s is undefined", v->name);
  }
  std::string out = ".model " + std::string(network->name) + "\n";
  auto line = [&out](const char *keyword, const Vzz_ListStruct *list) {
    if (Vzz_ListGetSize(list) == 0) return;
    out += keyword;
    for (Vzz_VertexStruct *v : Vertices(list)) out += std::string(" ") + v->name;
    out += "\n";
  };
  line(".inputs", network->inputs);
  line(".outputs", network->outputs);
  // No ".clock" and no "ah": other readers of blif refuse them. The latches read back clocked by
  // the clock the reader makes.
  for (Vzz_VertexStruct *l : Vertices(network->latches)) {
    out += std::string(".latch ") + l->latchInput->name + " " + l->name + " " +
           std::to_string(l->initialValue) + "\n";
  }
  for (const auto &entry : network->byName) {
    const Vzz_VertexStruct *v = entry.second;
    if (v->kind != Vzz_cVertexCombinational) continue;
    out += ".names";
    // The fan-in order fixes the columns that the planes below must follow.
    for (const Vzz_VertexStruct *u : v->fanin) out += std::string(" ") + u->name;
    out += std::string(" ") + v->name + "\n";
    // The constant 1 needs its line "1". The constant 0 has an empty cover, so the loop below adds
    // nothing, and the reader takes a table with one signal and no line as 0.
    if (v->cover == Vzz_CspUniversal() && v->fanin.empty()) {
      out += "1\n";
      continue;
    }
    // The column of each fan-in's variable, looked up for each literal.
    std::unordered_map<Vzz_Label, std::size_t> column;
    for (std::size_t i = 0; i < v->fanin.size(); ++i) column.emplace(Vzz_VertexGetBddVar(v->fanin[i]), i);
    for (Vzz_CubeView cube : *v->cover) {
      // Starts with each input free, then the cube's literals fill their columns: a and !c over
      // the fan-in a, b, c give "1-0".
      std::string plane(v->fanin.size(), '-');
      for (Vzz_Label literal : cube) {
        auto it = column.find(Vzz_CspVarGetBddVar(literal));
        if (it != column.end()) plane[it->second] = Vzz_LabelTestIsNegCspVar(literal) ? '0' : '1';
      }
      // Covers hold the on-set, so a table read with value 0 is written back as lines with value
      // 1.
      out += plane + " 1\n";
    }
  }
  out += ".end\n";
  // The flush brings out errors that buffering would otherwise hide until the file is closed.
  if (std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fflush(file) != 0)
    Vzz_TransactionAbort("blif write error");
}
