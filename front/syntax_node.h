// The roots of the syntax-tree classes.
#pragma once

#include "front/text_pointer.h"

class AbstractSyntaxNode {};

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
