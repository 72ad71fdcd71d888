// The C glue that makes a user type an alias of another: its typedef and the seven functions that
// generated code calls for every type, each forwarding to the function of the aliased type.
#pragma once

#include <ostream>
#include <string>

namespace kemlo {

// Whether a name can stand as a type name in C: letters, digits and underscores, not beginning with
// a digit, and no word of C (float and double, types of the language too, are names).
bool IsCIdentifier(const std::string &name);

// Whether a type name is one of the language's own types (which cannot be redefined).
bool IsPredefinedType(const std::string &name);

// The eight lines of glue for newType aliasing oldType, on out. Names are built without a length
// limit: a type name of any length comes out whole.
void WriteAliasGlue(std::ostream &out, const std::string &newType, const std::string &oldType);

}  // namespace kemlo
