// The hooks the object-code reader calls for every module: the version check, the title, the
// tables, the engine and the footer of the dump.
#pragma once
