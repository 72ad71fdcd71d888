/*
 * Keeps command words raw and quotes them only for display. Arguments collects the words with a
 * parallel flag per word, and Shown turns them into text a shell would read back as the same
 * words. Lists of file names travel as one String of quoted names; the functions at the end split
 * such a list, and Names unquotes each entry back into a raw argument.
 */
#include "zembril/shell_quote.h"

#include <cctype>
#include <cstring>
#include <string>

#include "tessil/hooks.h"

namespace zembril {

namespace {
bool SpecialInQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }
}

// The name a$b gives "a\$b", and an empty name gives a pair of quotes with nothing between them.
String QuoteForShell(const String &name) {
    std::string out = "\"";
    for (const char *p = name.toCharPtr(); *p; ++p) {
        if (SpecialInQuotes(*p)) out += '\\';
        out += *p;
    }
    out += '"';
    return String(out.c_str());
}

String Unquote(const String &quoted) {
    std::string out;
    const char *p = quoted.toCharPtr();
    if (*p) ++p;  // the opening quote
    for (; *p && *p != '"'; ++p) {
        // A backslash is dropped only before a character that QuoteForShell escapes; before any
        // other, or at the end of the text, it stands for itself.
        if (*p == '\\' && SpecialInQuotes(p[1])) ++p;
        out += *p;
    }
    return String(out.c_str());
}

String ShellWord(const String &name) {
    for (const char *p = name.toCharPtr(); *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && !std::strchr("_-./+,:=@%", *p))
            return QuoteForShell(name);
    // An empty word must be quoted, or it would vanish from the shown command.
    return name.empty() ? QuoteForShell(name) : name;
}

String NotAnOption(const String &name) {
    // The name -x.c becomes ./-x.c, which is the same file.
    return name.toCharPtr()[0] == '-' ? String("./") | name : name;
}

Arguments &Arguments::Word(const String &word) {
    // words and isName must grow together, since Shown reads both with one index.
    words.push_back(word.toCharPtr());
    isName.push_back(false);
    return *this;
}

Arguments &Arguments::Name(const String &name) {
    words.push_back(name.toCharPtr());
    isName.push_back(true);
    return *this;
}

Arguments &Arguments::UserWords(const String &text) {
    std::string word;
    // The loop has no end condition because the terminating null must still pass through the body,
    // where it flushes the last word before the break. Runs of blanks give no empty words.
    for (const char *p = text.toCharPtr();; ++p) {
        if (*p && !std::strchr(" \t\n", *p)) {
            word += *p;
            continue;
        }
        if (!word.empty()) Word(String(word.c_str()));
        word.clear();
        if (!*p) break;
    }
    return *this;
}

Arguments &Arguments::Names(const String &quotedList) {
    for (const String &quoted : QuotedFileNames(quotedList)) Name(Unquote(quoted));
    return *this;
}

Arguments &Arguments::operator+=(const Arguments &more) {
    words.insert(words.end(), more.words.begin(), more.words.end());
    isName.insert(isName.end(), more.isName.begin(), more.isName.end());
    return *this;
}

String Arguments::Shown() const {
    String text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        String word(words[i].c_str());
        text += isName[i] ? QuoteForShell(word) : ShellWord(word);
    }
    return text;
}

String Command::Shown() const {
    String text = arguments.Shown();
    if (redirected) text += String(">") + QuoteForShell(output);
    return text;
}

namespace {
// The position of the quote closing the name opened at open, -1 when it never closes.
int EndOfQuotedName(const char *text, int open) {
    for (int i = open + 1; text[i]; ++i) {
        // Stepping over the escaped character keeps an escaped quote from closing the name; the
        // test on the next character keeps the scan from passing the end of the text.
        if (text[i] == '\\' && text[i + 1])
            ++i;
        else if (text[i] == '"')
            return i;
    }
    return -1;
}

void WrongList(const String &list) {
    String message = String("Wrong list of quoted names") + list;
    InternalError("exec", __LINE__, message.toCharPtr());
}
}  // namespace

String FirstQuotedFileName(String &list) {
    int open = list.index('"');
    if (open < 0) {
        list = "";
        return String();
    }
    int close = EndOfQuotedName(list.toCharPtr(), open);
    if (close < 0) {
        WrongList(list);
        // Should InternalError return, the unclosed rest is handed out as the name and the list
        // emptied, so a caller looping on the list still ends.
        String name = list(open, -1);
        list = "";
        return name;
    }
    String name = list(open, close - open + 1);
    list = list(close + 1, -1);
    return name;
}

std::vector<String> QuotedFileNames(const String &list) {
    std::vector<String> names;
    const char *text = list.toCharPtr();
    for (const char *open = std::strchr(text, '"'); open; open = std::strchr(open, '"')) {
        int start = static_cast<int>(open - text);
        int close = EndOfQuotedName(text, start);
        if (close < 0) {
            WrongList(list);
            names.push_back(list(start, -1));
            break;
        }
        names.push_back(list(start, close - start + 1));
        // The search resumes behind the closing quote, which would otherwise be taken as the
        // opening of another name.
        open = text + close + 1;
    }
    return names;
}

// Quoted forms are compared as text, so the name must be passed with its quotes and escapes.
bool IsAQuotedFileNameOf(const String &quoted, const String &list) {
    for (const String &name : QuotedFileNames(list))
        if (name == quoted) return true;
    return false;
}

}  // namespace zembril
