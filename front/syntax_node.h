// The roots of the syntax-tree classes.
#pragma once

#include "front/text_pointer.h"
#include "tessil/arena.h"

class AbstractSyntaxNode {
public:
    // Kept until the program ends, in the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
};

// A node's position kept in the node rather than as a pointer to a position object of its own:
// it costs the node no extra room, and the address handed out stays valid as long as the node.
// Read and written as a TextPointer pointer. Two marks that no scanned position takes (a counted
// line of 2^32-1) stand for no place and for an absent keyword.
class KeptPosition {
public:
    KeptPosition() : at(Mark(TheNoTextPointer)) {}
    // Copies the position: position may be a scanner's scratch object.
    explicit KeptPosition(const TextPointer *position) : at(Mark(position)) {}
    explicit KeptPosition(SourcePosition position) : at(position) {}
    KeptPosition(const KeptPosition &) = delete;  // others hold the address of the position
    KeptPosition &operator=(const KeptPosition &) = delete;
    KeptPosition &operator=(const TextPointer *position) {
        at = Mark(position);
        return *this;
    }
    // TheNoTextPointer at no place, null when the keyword is absent.
    TextPointer *get() const {
        if (IsMark(NowhereColumn)) return TheNoTextPointer;
        if (IsMark(AbsentColumn)) return nullptr;
        return const_cast<TextPointer *>(&at);  // positions never change
    }
    operator TextPointer *() const { return get(); }
    TextPointer *operator->() const { return get(); }

private:
    static constexpr unsigned MarkLine = ~0u;
    static constexpr unsigned NowhereColumn = SourcePosition::MaxColumn;
    static constexpr unsigned AbsentColumn = SourcePosition::MaxColumn - 1;
    static TextPointer Mark(const TextPointer *p) {
        if (p == nullptr) return TextPointer(MarkLine, AbsentColumn);
        if (p == TheNoTextPointer) return TextPointer(MarkLine, NowhereColumn);
        return *p;
    }
    bool IsMark(unsigned column) const {
        return at.GetLine() == MarkLine && at.GetColumn() == column && !at.ComesFromAtLineColumn();
    }

    TextPointer at;
};

class AbstractSyntaxNodeWithTextPointer : public AbstractSyntaxNode {
public:
    AbstractSyntaxNodeWithTextPointer() = default;
    explicit AbstractSyntaxNodeWithTextPointer(TextPointer *position) : position(position) {}
    // Null when the keyword the node comes from is absent.
    TextPointer *GetTextPointer() const { return position; }
    void SetTextPointer(TextPointer *p) { position = p; }

protected:
    KeptPosition position;
};
