#include "ovix/interface.h"

#include <cstring>

namespace ovix {

namespace {

std::ostream *interfaceStream = nullptr;

bool Special(char c) { return std::strchr(" \t\n\r\f\v;[]$\"\\{}", c) != nullptr; }

}  // namespace

void SetInterfaceStream(std::ostream *stream) { interfaceStream = stream; }
std::ostream *GetInterfaceStream() { return interfaceStream; }

void SendInterfaceLine(const std::string &line) {
    if (!interfaceStream) return;
    *interfaceStream << line << "\n";
    interfaceStream->flush();
}

std::string TclListElement(const std::string &text) {
    if (text.empty()) return "{}";
    bool plain = text[0] != '#';
    for (char c : text) plain = plain && !Special(c);
    if (plain) return text;
    // Braces keep everything as it is when they balance and no backslash can escape one of them.
    int depth = 0;
    bool braceable = text.find('\\') == std::string::npos;
    for (char c : text) {
        if (c == '{') depth++;
        if (c == '}' && --depth < 0) braceable = false;
    }
    // A line break would end the interface line: it goes as an escape.
    if (text.find_first_of("\n\r") != std::string::npos) braceable = false;
    if (braceable && depth == 0) return "{" + text + "}";
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            out += c == '\n' ? "\\n" : "\\r";
            continue;
        }
        if (Special(c) || (c == '#' && out.empty())) out += '\\';
        out += c;
    }
    return out;
}

std::string TclQuoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            out += c == '\n' ? "\\n" : "\\r";
            continue;
        }
        if (std::strchr("[]$\"\\", c)) out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace ovix
