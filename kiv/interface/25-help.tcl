# The simulator's manual: one read-only text of thirteen sections, a Contents menu that scrolls to
# a section and a Font menu that changes the text's size.

namespace eval kiv::help {
    variable sections {
        "BASIC SIMULATOR INPUT AND OUTPUT" {
Every input of the module is absent at the start of a reaction. Click the name of a pure input on
the main panel to make it present for the next reaction (its name turns red); click it again to
make it absent. A valued input or a sensor has an entry for its value: type the value, then select
the name. Double clicking a name selects that input alone and runs the reaction at once.

Press "tick" to run one reaction with the inputs selected. The outputs emitted by the reaction turn
red and show their values; the others stay blue. Unless the simulator was started with -ki, the
inputs are deselected after each reaction.

With -hl, each input has a default switch: an input switched high is present in every reaction
until it is switched low. A wrong value (a text where a number is expected, a value beyond its type)
or an event that breaks an input relation is refused with a dialog that says why; nothing runs.
        }
        "EXECS" {
The exec panel lists the tasks the module starts with exec. A task is shown idle, active (started
and running), waiting, suspended or killed. To end an active task, select its return signal: it is
sent in the next reaction. A task with reference arguments asks for their values before its return
is sent; press a task's name to see the values of its arguments.
        }
        "THE MAIN PANEL MENUS" {
Commands: the signal browser; High/Low Inputs, the default switch of each input (not in server
mode); Keep Inputs, inputs stay selected after a reaction; Clear Inputs; Remove Breakpoints, of
every instance; Recorder, the tape recorder and player window; Quit (Control-q).

Fonts: PANELS FONT sets the size of the main panel's font, SOURCE FONT the size of the source
windows' and of the program tree's, open windows included.

Windows: the program tree, the windows of local signals, traps and variables (greyed out when the
module has none), with -smp the inputs and outputs windows, then the source window of the root
instance and of each other instance whose window is open.

Info: which simulator runtime you run. Help: this manual, at this section.

Under the menus, tick runs a reaction and reset (Control-r) restarts the module; the line below
them sums up the last reaction. Control-m raises the main panel from any window.
        }
        "SYMBOLIC DEBUGGING" {
Each module instance has a source window. After every reaction the source is animated: present
signals, active pauses and active sub-instances are red, absent ones blue. A watched statement
(abort, weak abort, suspend, every, loop each, do upto, do watching) whose body is active is
underlined in red, otherwise in blue.

Press a signal or a variable to see its current value; release to hide it. Click a run statement to
open the source window of that sub-instance; the Father button opens the window of the instance
that runs this one.
        }
        "BREAKPOINTS" {
Click a pause, an await or a halt in a source window to set a breakpoint there; click again to remove
it. A pause with a breakpoint is marked grey. When a reaction reaches a pause that holds a
breakpoint, the simulation stops after that reaction and a dialog names the pause. The Breakpoints
menu of a source window removes the breakpoints of its instance, or of the instance and all its
sub-instances.
        }
        "SYMBOLIC DEBUGGING IN -I INTERPRETATION" {
A program compiled for interpretation keeps the positions of its nets. The source points of the
nets are painted after each reaction: green for a net known to be true, pink for a net whose value
could not be decided, white for false. This shows where a reaction stopped being constructive.
        }
        "CAUSALITY ERRORS" {
A causality error means a reaction could not decide the status of some signals without guessing.
The source points of the nets are painted green (known true) and pink (unknown). Use the two check
buttons of the dialog to show or hide each colour; the pink points form the cycle of dependencies
that the program must break, for instance by delaying an emission with a pause.
        }
        "STATIC CYCLES" {
The program has cycles of instantaneous dependencies. Each strongly connected component of the
dependency graph is shown in turn: its nets are coloured in the source windows and the tree shows
the instances involved. Next Component and Previous Component walk through them.
        }
        "ACTION DEPENDENCY CYCLES" {
The data actions of the program (assignments, tests, calls) depend on each other in a cycle, so no
order can run them. The actions of the cycle are coloured in the source windows; the dialog walks
through the cycles found.
        }
        "MULTIPLE EMISSIONS OF SINGLE SIGNALS" {
A single signal (one not combined) may be emitted twice in one reaction. Each such signal is shown
in turn with the emissions that can meet; Next Single Signal and Previous Single Signal walk
through them.
        }
        "PROGRAM TREE" {
The tree window shows the instances of the program, one line per instance with its module name and
number. Click the box in front of a line to fold or unfold its sub-instances, or a Level button to
unfold the tree down to that depth. Click a name to open its source window. Lines are red for
active instances, grey for instances holding breakpoints, and green or pink for instances holding
known or unknown nets in causality analysis.
        }
        "RECORDER" {
The recorder writes each reaction's input event to a tape file (.zsi) in the command language, so
that a session can be played again. The player loads a tape, plays it reaction by reaction (Step),
continuously (Play) or without refreshing the display (Silent play), and stops on request or at the
end of the tape. While a tape plays, the panel's inputs are driven by the tape.
        }
        "SIGNAL BROWSING" {
Switch on the signal browser in the Options menu, then click a signal with the right button in a
source window: its declaration, its emissions, its tests and its accesses blink in orange in every
open source window, and the instances where it appears blink in the tree. Right-click another
signal to browse it instead; switch the browser off to stop.
        }
    }
    variable fontsize small
}

proc kiv::help::Titles {} {
    variable sections
    set titles {}
    foreach {title text} $sections { lappend titles $title }
    return $titles
}

# Builds the window .information: the manual in one read-only text.
proc kiv::help::Build {} {
    variable sections
    variable fontsize
    set w .information
    toplevel $w
    wm title $w "Kiv manual"
    menu $w.menu -tearoff 0
    $w configure -menu $w.menu
    menu $w.menu.contents -tearoff 0
    menu $w.menu.font -tearoff 0
    $w.menu add cascade -label Contents -menu $w.menu.contents
    $w.menu add cascade -label Font -menu $w.menu.font
    foreach title [Titles] {
        $w.menu.contents add command -label $title -command [list help $title]
    }
    foreach size $::fontlist {
        $w.menu.font add radiobutton -label $size -value $size -variable ::kiv::help::fontsize \
            -command [list newhelpfontsize $size]
    }
    ttk::frame $w.f
    text $w.f.text -wrap word -width 84 -height 30 -padx 10 -pady 6 -font $::font(help,$fontsize) \
        -yscrollcommand [list $w.f.scroll set] -background white -cursor arrow
    ttk::scrollbar $w.f.scroll -command [list $w.f.text yview]
    pack $w.f.scroll -side right -fill y
    pack $w.f.text -side left -fill both -expand 1
    pack $w.f -fill both -expand 1
    ttk::button $w.close -text Close -command [list wm withdraw $w]
    pack $w.close -pady 4
    $w.f.text tag configure title -font $::font(header,$fontsize) -foreground red -spacing1 10 -spacing3 4
    set k 0
    foreach {title text} $sections {
        $w.f.text mark set section$k end-1c
        $w.f.text mark gravity section$k left
        $w.f.text insert end "$title\n" title
        # Paragraphs are separated by blank lines; the text widget wraps their lines.
        set paragraphs {}
        foreach paragraph [regexp -all -inline {(?:[^\n]+\n?)+} [string trim $text \n]] {
            lappend paragraphs [string trim [regsub -all {\s*\n\s*} $paragraph " "]]
        }
        $w.f.text insert end "[join $paragraphs \n\n]\n\n"
        incr k
    }
    # Room below the last section, so that any section can scroll to the top.
    $w.f.text insert end [string repeat \n 40]
    $w.f.text configure -state disabled
    wm protocol $w WM_DELETE_WINDOW [list wm withdraw $w]
}

# Opens the manual at a section (a title of the Contents), or at the top.
proc help {args} {
    set w .information
    if {![winfo exists $w]} { kiv::help::Build }
    RaiseWindow $w
    set title [join $args]
    set k [lsearch -exact [kiv::help::Titles] $title]
    if {$title ne "" && $k < 0} { error "no help section \"$title\"" }
    if {$k < 0} {
        $w.f.text yview moveto 0
    } else {
        $w.f.text yview section$k
    }
    return $k
}

proc HelpWindow {args} { help {*}$args }

# Rebuilds the manual at another font size, keeping its scroll position and geometry.
proc newhelpfontsize {size} {
    set w .information
    set kiv::help::fontsize $size
    if {![winfo exists $w]} return
    # The line at the top stays at the top, whatever the new font makes of the heights.
    set top [$w.f.text index @0,0]
    set geometry [wm geometry $w]
    destroy $w
    kiv::help::Build
    wm geometry $w $geometry
    update idletasks
    $w.f.text yview $top
}
