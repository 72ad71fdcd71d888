#include "zembril/shell_quote.h"

#include <cctype>
#include <cstring>
#include <string>

#include "tessil/hooks.h"

namespace zembril {

namespace {
bool SpecialInQuotes(char c) { return c == '"' || c == '\\' || c == '$' || c == '`'; }
}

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
        if (*p == '\\' && SpecialInQuotes(p[1])) ++p;
        out += *p;
    }
    return String(out.c_str());
}

String ShellWord(const String &name) {
    for (const char *p = name.toCharPtr(); *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && !std::strchr("_-./+,:=@%", *p))
            return QuoteForShell(name);
    return name.empty() ? QuoteForShell(name) : name;
}

String FirstQuotedFileName(String &list) {
    int open = list.index('"');
    if (open < 0) {
        list = "";
        return String();
    }
    const char *text = list.toCharPtr();
    int i = open + 1;
    for (; text[i]; ++i) {
        if (text[i] == '\\' && text[i + 1]) {
            ++i;
        } else if (text[i] == '"') {
            String name = list(open, i - open + 1);
            list = list(i + 1, -1);
            return name;
        }
    }
    String message = String("Wrong list of quoted names") + list;
    InternalError("exec", __LINE__, message.toCharPtr());
    String name = list(open, -1);
    list = "";
    return name;
}

bool IsAQuotedFileNameOf(const String &quoted, const String &list) {
    String rest = list;
    while (!rest.empty()) {
        String name = FirstQuotedFileName(rest);
        if (name.empty()) break;
        if (name == quoted) return true;
    }
    return false;
}

}  // namespace zembril
