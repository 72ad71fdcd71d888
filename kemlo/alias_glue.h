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

// The glue names its parameters x, y and z, and calls the functions of both types by their
// names: a type name that is a parameter's, or that makes two of the names the glue defines or
// calls one (text: "_text_to_text" twice; t aliasing eq_t: t's equality would be eq_t's
// assignment), gives glue that does not compile or forwards to the wrong function. Returns the
// type name at fault, or nothing when the glue is sound.
std::string GlueClash(const std::string &newType, const std::string &oldType);

// The eight lines of glue for newType aliasing oldType, on out. Names are built without a length
// limit: a type name of any length comes out whole.
void WriteAliasGlue(std::ostream &out, const std::string &newType, const std::string &oldType);

}  // namespace kemlo
