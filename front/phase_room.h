// Room for the objects of a module that one phase makes and the next phase reads last.
//
// The arena keeps a module's tree, symbols and code until the module is written. Two kinds of
// objects die sooner: the operator nodes and integer literals of expressions (their checked
// forms and positions live in the symbols), dead once the module is checked, and the statements
// and their references, dead once the module is written. They share this room: the checker's
// end gives the room back and the statements fill it again, so a large module costs the larger
// of the two, not both.
//
//   front::OpenPhaseRoom();        // reading starts: the kinds above come from the room
//   ... parse, check ...
//   front::RestartPhaseRoom();     // the expressions' room serves the code
//   ... code, write ...
//   front::RestartPhaseRoom();     // the module is done
//   front::ClosePhaseRoom();       // reading ends: they come from the arena again
//
// A literal is a token: one the parser has read ahead of a module's end belongs to the next
// module, so the room is not restarted while the parser holds one.
//
// While the room is closed (objects made before reading starts, or by tests that make them by
// hand) they come from the arena and live as long as its room. Under the address sanitizer each
// object is a heap block of its own, freed at a restart, so a use after its phase is reported.
#pragma once

#include <cstddef>

namespace front {

// Room for size bytes at pointer alignment: from the phase room when open, else from the arena.
void *PhaseAllocate(std::size_t size);
void OpenPhaseRoom();
// Everything taken from the room since it opened or last restarted is given back; its blocks
// are kept to serve again.
void RestartPhaseRoom();
// Restarts the room and closes it.
void ClosePhaseRoom();
// The bytes the room serves now (rounded sizes).
std::size_t PhaseRoomBytes();

}  // namespace front
