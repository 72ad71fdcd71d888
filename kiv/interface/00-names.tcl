# The interface script is made of the files of this folder, in the order of their names, then
# kiv_interface.tcl, which starts the interface. Each file defines the procedures of one part of the
# interface and runs nothing at load time.
namespace eval kiv {}
