// The text of the module being read, held back until the module is known to translate: a module
// that fails leaves nothing of itself on standard output.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace brame {

// A stream buffer in blocks of fixed size: a large head costs no copy as it grows.
class HeldText : public std::streambuf {
public:
    HeldText() = default;
    HeldText(const HeldText &) = delete;
    HeldText &operator=(const HeldText &) = delete;

    // Writes what is held on out, then forgets it.
    void WriteTo(std::ostream &out);
    // Forgets what is held.
    void Discard();
    std::size_t Size() const;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *text, std::streamsize count) override;

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    void NewBlock();
    std::vector<std::unique_ptr<char[]>> blocks;
};

// Where the reader writes the head of each sc text (the copy of the declarations).
std::ostream &ModuleOutput();
// The module translates: its head goes out before its circuit.
void ReleaseModuleOutput(std::ostream &out);
// The module failed, or a new one starts: what it wrote is dropped.
void DiscardModuleOutput();

}  // namespace brame
