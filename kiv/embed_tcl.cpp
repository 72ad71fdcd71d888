// Turns Tcl script files into a code array of C: the script's lines in order, each a C string,
// then an empty line that ends the array. A blank line of the script is stored as a blank, since
// the first empty line ends the array.
//   embed_tcl NAME OUTPUT.c SCRIPT.tcl...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string CString(const std::string &line) {
    std::string text = "\"";
    char octal[8];
    for (size_t k = 0; k < line.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(line[k]);
        if (c == '\\' || c == '"') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c == '?' && k + 1 < line.size() && line[k + 1] == '?') {
            text += "?\\";  // no trigraph
        } else if (c < 0x20 || c >= 0x7f) {
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            text += octal;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text + "\"";
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) {
        std::cerr << "usage: embed_tcl NAME OUTPUT.c SCRIPT.tcl...\n";
        return 2;
    }
    const std::string name = argv[1];
    std::vector<std::string> lines;
    for (int k = 3; k < argc; ++k) {
        std::ifstream in(argv[k], std::ios::binary);
        if (!in) {
            std::cerr << "embed_tcl: cannot read " << argv[k] << "\n";
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line.empty() ? " " : line);
        }
    }
    const std::string output = argv[2], temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        size_t characters = 0;
        out << "/* Made by embed_tcl from the simulator's Tcl files: edit those. */\n"
            << "#include \"kiv/code_array.h\"\n\n"
            << "static const char *const lines[] = {\n";
        for (const std::string &line : lines) {
            out << "    " << CString(line) << ",\n";
            characters += line.size();
        }
        out << "    \"\"};\n\n"
            << "const struct KivCodeArray " << name << " = {\"" << name << "\", lines, " << lines.size() << ", "
            << characters << "};\n";
        if (!out) {
            std::cerr << "embed_tcl: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::cerr << "embed_tcl: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
