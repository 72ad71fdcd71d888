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

class AbstractSyntaxNodeWithTextPointer : public AbstractSyntaxNode {
public:
    AbstractSyntaxNodeWithTextPointer() : position(TheNoTextPointer) {}
    explicit AbstractSyntaxNodeWithTextPointer(TextPointer *position) : position(position) {}
    // Null when the keyword the node comes from is absent.
    TextPointer *GetTextPointer() const { return position; }
    void SetTextPointer(TextPointer *p) { position = p; }

protected:
    TextPointer *position;
};
