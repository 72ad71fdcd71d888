// Token numbers of the ic lexer: the grammar's terminals.
#pragma once

#include "tolk_grammar.h"
