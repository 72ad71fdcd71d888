#include "dobra/lc_input.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/frame.h"
#include "common/hooks.h"
#include "support/format_check.h"
#include "tessil/format_blank.h"

namespace dobra {

namespace {

using tessil::IsFormatBlank;

// The words of a table line up to its first pragma, and that pragma tail: what blanks separate,
// the blanks being those the reader skips, or a keyword's colon.
struct SplitLine {
    std::vector<std::string> words;
    std::string tail;  // from the first '%' on, empty when the line has no pragma
};

SplitLine Split(const std::string &line) {
    SplitLine split;
    std::string::size_type cut = line.find('%');
    std::string head = line.substr(0, cut);
    if (cut != std::string::npos) split.tail = line.substr(cut);
    std::string::size_type at = 0;
    while (at < head.size()) {
        while (at < head.size() && IsFormatBlank(head[at])) ++at;
        std::string::size_type end = at;
        while (end < head.size() && !IsFormatBlank(head[end])) ++end;
        // A "-" (a field left undefined) is a token of its own: "-bool:" is "-" then "bool:". Two
        // start a comment, left whole.
        if (end > at + 1 && head[at] == '-' && head[at + 1] != '-') {
            split.words.push_back("-");
            ++at;
        }
        // A keyword's colon ends a word, as it ends a token for every reader: "single:0" is
        // "single:" then "0".
        for (std::string::size_type colon = at; colon + 1 < end; ++colon) {
            if (head[colon] != ':') continue;
            split.words.push_back(head.substr(at, colon + 1 - at));
            at = colon + 1;
        }
        if (end > at) split.words.push_back(head.substr(at, end - at));
        at = end;
    }
    return split;
}

std::string Join(const std::vector<std::string> &words, const std::string &tail) {
    std::string line;
    for (const std::string &word : words) {
        if (!line.empty()) line += ' ';
        line += word;
    }
    if (!tail.empty()) line += ' ' + tail;
    return line;
}

bool IsKeyword(const std::string &word) { return !word.empty() && word.back() == ':'; }

// One signal line: "single: v init pv pr pu" and "multiple: v init pv pr pu f" keep the value
// variable (and the combination function), "bool: b r" keeps the boolean, "previous: p" goes, a
// local's or a trap's name becomes a name pragma. False when the line has not the binder's form.
bool SignalLine(const std::string &line, std::string &out) {
    SplitLine split = Split(line);
    std::vector<std::string> &w = split.words;
    // A row's number and its colon may stand apart ("7 :"), as every reader takes them.
    if (w.size() >= 2 && w[1] == ":") {
        w[0] += ':';
        w.erase(w.begin() + 1);
    }
    if (w.size() < 2) return false;
    std::vector<std::string> words{w[0]};
    std::string name;  // of a local or a trap
    std::size_t i = 1;
    if (w[1] == "local:" || w[1] == "trap:") {
        if (w.size() < 3) return false;
        words.push_back(w[1] == "trap:" ? "exception:" : "local:");
        name = w[2];
        i = 3;
    }
    for (; i < w.size(); ++i) {
        const std::string &word = w[i];
        if (word == "previous:") {
            if (i + 1 >= w.size()) return false;
            ++i;
        } else if (word == "single:" || word == "multiple:") {
            if (i + 5 >= w.size()) return false;
            words.push_back(word);
            words.push_back(w[i + 1]);
            i += 5;  // the init action and the three fields of the previous value
        } else if (word == "bool:") {
            if (i + 1 >= w.size()) return false;
            words.push_back(word);
            words.push_back(w[i + 1]);
            ++i;
            if (i + 1 < w.size() && !IsKeyword(w[i + 1])) ++i;  // the reset action of the boolean
        } else {
            words.push_back(word);
        }
    }
    std::string tail = split.tail;
    if (!name.empty()) tail = "%name: " + name + "%" + (tail.empty() ? "" : " " + tail);
    out = Join(words, tail);
    return true;
}

// One action line: the presence test "input: s" is "present: s". Strings, pragmas and comments
// are left alone.
std::string ActionLine(const std::string &line) {
    static const std::string input = "input:";
    std::string out;
    std::string::size_type at = 0;
    while (at < line.size()) {
        char c = line[at];
        if (c == '"') {  // a string, its quote doubled inside
            std::string::size_type end = at + 1;
            while (end < line.size()) {
                if (line[end] == '"') {
                    if (end + 1 < line.size() && line[end + 1] == '"') {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            end = end < line.size() ? end + 1 : end;
            out += line.substr(at, end - at);
            at = end;
        } else if (c == '%') {
            std::string::size_type end = line.find('%', at + 1);
            end = end == std::string::npos ? line.size() : end + 1;
            out += line.substr(at, end - at);
            at = end;
        } else if (c == '-' && at + 1 < line.size() && line[at + 1] == '-') {
            out += line.substr(at);
            at = line.size();
        } else if (line.compare(at, input.size(), input) == 0 &&
                   (at == 0 || IsFormatBlank(line[at - 1])) &&
                   (at + input.size() == line.size() || IsFormatBlank(line[at + input.size()]))) {
            out += "present:";
            at += input.size();
        } else {
            out += c;
            ++at;
        }
    }
    return out;
}

// The header "ic8:" or "ic8: main:" becomes "lc5:"; what follows it (a comment) stays.
std::string HeaderLine(const std::string &line) {
    std::string::size_type at = line.find("ic8:") + 4;
    std::string::size_type after = at;
    while (after < line.size() && IsFormatBlank(line[after])) ++after;
    if (line.compare(after, 5, "main:") == 0) at = after + 5;
    return "lc5:" + line.substr(at);
}

// Whether the line starts a table row: its number, then its colon.
bool IsRowStart(const std::string &line) {
    std::string::size_type at = 0;
    while (at < line.size() && IsFormatBlank(line[at])) ++at;
    const std::string::size_type digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    if (at == digits) return false;
    while (at < line.size() && IsFormatBlank(line[at])) ++at;
    return at < line.size() && line[at] == ':';
}

}  // namespace

bool IsBinderLc(const std::string &text) {
    std::string::size_type at = 0;
    while (at < text.size() && (IsFormatBlank(text[at]) || text[at] == '\n')) ++at;
    // A header damaged after its name ("ic8[") is still the binder's lc: refused by its check, at
    // its line, as every other reader of it refuses it.
    if (text.compare(at, 3, "ic8") != 0) return false;
    const char after = at + 3 < text.size() ? text[at + 3] : ' ';
    return !(std::isalnum(static_cast<unsigned char>(after)) || after == '_');
}

std::string BinderLcToLc5(const std::string &text) {
    enum class Section { Other, Signals, Actions, Statements };
    Section section = Section::Other;
    std::string out;
    out.reserve(text.size());
    std::string::size_type at = 0;
    while (at < text.size()) {
        std::string::size_type end = text.find('\n', at);
        bool ended = end != std::string::npos;
        if (!ended) end = text.size();
        std::string line = text.substr(at, end - at);
        at = ended ? end + 1 : end;
        std::vector<std::string> words = Split(line).words;
        const std::string first = words.empty() ? std::string() : words[0];
        if (section == Section::Statements) {
            if (first == "endmodule:") section = Section::Other;
        } else if (first == "ic8:") {
            line = HeaderLine(line);
        } else if (first == "end:") {
            section = Section::Other;
        } else if (first == "signals:") {
            section = Section::Signals;
        } else if (first == "actions:") {
            section = Section::Actions;
        } else if (first == "pauses:") {
            line = "halts:" + line.substr(line.find("pauses:") + 7);
        } else if (first == "statements:") {
            section = Section::Statements;
        } else if (section == Section::Signals) {
            // A row may go on over the next lines, which every reader takes as blanks: it is read
            // as one line, and the lines it took stay, empty, so that every later line keeps its
            // number.
            std::string::size_type lines = 0;
            while (at < text.size()) {
                std::string::size_type next = text.find('\n', at);
                if (next == std::string::npos) next = text.size();
                const std::string more = text.substr(at, next - at);
                const std::vector<std::string> moreWords = Split(more).words;
                if (IsRowStart(more) || (!moreWords.empty() && moreWords[0] == "end:")) break;
                if (next == text.size()) break;  // the input's last line: a row cut short
                line += ' ' + more;
                at = next + 1;
                ++lines;
            }
            std::string rewritten;
            if (SignalLine(line, rewritten)) line = rewritten;
            line += std::string(lines, '\n');
        } else if (section == Section::Actions) {
            line = ActionLine(line);
        }
        out += line;
        if (ended) out += '\n';
    }
    return out;
}

namespace {

// The text up to and including its first NUL, if any: no text holds one, the reader refuses it
// there, and what follows is never needed (an endless device of them ends there).
bool ReadAll(FILE *input, std::string &text) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, input)) > 0) {
        if (const void *nul = std::memchr(buffer, 0, n)) {
            text.append(buffer, std::size_t(static_cast<const char *>(nul) - buffer) + 1);
            break;
        }
        text.append(buffer, n);
    }
    return !std::ferror(input);
}

// The text as an input.
FILE *TextInput(std::string &text) {
    return fmemopen(const_cast<char *>(text.data()), text.size(), "r");
}

}  // namespace

FILE *OpenLcInput(const char *fileName, std::string &text) {
    if (fileName) {
        FILE *input = std::fopen(fileName, "r");
        bool read = input && ReadAll(input, text);
        if (input) std::fclose(input);
        // The reader reports a file it cannot read.
        if (!read || text.empty()) return OpenInputChannel(fileName);
    } else if (!ReadAll(stdin, text) || text.empty()) {
        return OpenInputChannel(nullptr);
    }
    if (IsBinderLc(text)) {
        // The binder's lc is held to the check every reader of it runs, before it is rewritten.
        if (auto fault = formatcheck::CheckText(formatcheck::Format::Lc, text.data(), text.size()))
            SyntaxError_Syntax(fileName ? fileName : "stdin", fault->line, fault->token.c_str());
        text = BinderLcToLc5(text);
    }
    return TextInput(text);
}

}  // namespace dobra
