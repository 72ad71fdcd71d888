#!/usr/bin/env tclsh
# kelpa: the automaton viewer. It reads an FC2 file that the verifier writes (one net: latches, the
# signal table, the initial state, vertices and their edges), turns it into a Graphviz graph and shows
# the picture that dot draws.
#
#   kelpa [file.fc2]        shows the automaton (without a file: asks for one)
#   kelpa -dot file.fc2     writes the Graphviz text on standard output

proc Fail {text} {
    puts stderr "*** kelpa: $text"
    exit 1
}

# A label of the file (cubes joined by "+", literals by ".": #i absent, ?i present, !i emitted, or
# tau) in signal names.
proc LabelText {label signals} {
    set cubes {}
    foreach cube [split $label +] {
        if {$cube eq "tau"} { lappend cubes tau; continue }
        set words {}
        foreach literal [split $cube .] {
            set kind [string index $literal 0]
            set index [string range $literal 1 end]
            if {![string is integer -strict $index]} { return -code error "bad label \"$label\"" }
            set name [expr {[dict exists $signals $index] ? [dict get $signals $index] : "s$index"}]
            switch -- $kind {
                "#" { lappend words "not $name" }
                "?" { lappend words $name }
                "!" { lappend words "!$name" }
                default { return -code error "bad label \"$label\"" }
            }
        }
        lappend cubes [join $words " "]
    }
    return [join $cubes " + "]
}

# A Graphviz string: its text between double quotes, with quotes and backslashes escaped.
proc DotString {text} {
    return "\"[string map {\\ \\\\ \" \\\" \n \\n} $text]\""
}

proc ReadFc2 {file} {
    if {[catch {open $file r} in]} { Fail "can not open $file" }
    # A folder opens and then fails its read: the reason is the system's, without Tcl's channel.
    if {[catch {read $in} text]} {
        catch {close $in}
        Fail "can not read $file: [lindex $::errorCode end]"
    }
    close $in
    set signals [dict create]
    set initial ""
    set vertex ""
    # The states in the order listed, and the line each one is listed at: an edge's target is
    # looked up, never searched for, so that the graph of a large automaton is drawn in linear time.
    set vertices {}
    array set listed {}
    set edges {}
    set table ""
    set number 0
    # Numbers as the verifier writes them: no leading zero, so that one state has one name.
    set numberForm {(0|[1-9][0-9]*)}
    set initialForm [string map [list N $numberForm] {^h "automaton" l"initial">N$}]
    set vertexForm [string map [list N $numberForm] {^vN( s( [^ ]*)?( +E[0-9]+)?)?$}]
    set edgeForm [string map [list N $numberForm] {^e b (.*) r N$}]
    # The first character picks the one form a line can have; a label met again is not read again.
    array set labels {}
    foreach line [split $text \n] {
        incr number
        set line [string trim $line]
        switch -- [string index $line 0] {
            "" - "%" continue
            e {
                if {[regexp $edgeForm $line -> label target]} {
                    if {$vertex eq ""} { Fail "$file, line $number: an edge before any vertex" }
                    if {![info exists labels($label)]} {
                        if {[catch {LabelText $label $signals} shown]} { Fail "$file, line $number: $shown" }
                        set labels($label) $shown
                    }
                    lappend edges $vertex $target $labels($label) $number
                    continue
                }
            }
            v {
                if {[regexp $vertexForm $line -> vertex]} {
                    if {[info exists listed($vertex)]} {
                        Fail "$file, line $number: state $vertex listed again, first at line $listed($vertex)"
                    }
                    set listed($vertex) $number
                    lappend vertices $vertex
                    continue
                }
            }
            ":" {
                if {[regexp {^:([0-9]+) "(.*)"$} $line -> index name]} {
                    if {$table eq "signals"} {
                        dict set signals $index $name
                        array unset labels
                    }
                    continue
                }
            }
            default {
                if {[regexp {^S [0-9]+$} $line]} { set table latches; continue }
                if {[regexp {^B [0-9]+$} $line]} { set table signals; continue }
                if {[regexp $initialForm $line -> state]} {
                    if {$initial ne ""} {
                        Fail "$file, line $number: a second initial state, the first at line $initialLine"
                    }
                    set initial $state
                    set initialLine $number
                    continue
                }
                if {[regexp {^(nets|net|V) [0-9]+$} $line] || [regexp {^h "[^"]*" > [0-9]+$} $line]} continue
            }
        }
        Fail "$file, line $number: not an FC2 line of the verifier: $line"
    }
    # Every state drawn is one the file names: an empty file names none, not even the initial one.
    # A file without an initial line starts at state 0.
    if {[llength $vertices] == 0} { Fail "$file: no state in the file" }
    if {$initial eq ""} { set initial 0 }
    if {![info exists listed($initial)]} { Fail "$file: the initial state $initial is not a state of the file" }
    foreach {from to label line} $edges {
        if {![info exists listed($to)]} { Fail "$file, line $line: an edge to $to, not a state of the file" }
    }
    return [list $initial $vertices $edges]
}

proc Dot {file} {
    lassign [ReadFc2 $file] initial vertices edges
    set out "digraph automaton \{\n  rankdir=LR;\n  node \[shape=circle\];\n"
    append out "  start \[shape=point\];\n  start -> $initial;\n"
    foreach v $vertices { append out "  $v;\n" }
    foreach {from to label -} $edges { append out "  $from -> $to \[label=[DotString $label]\];\n" }
    append out "\}\n"
    return $out
}

# Tk opens the display as it loads: without one, a line says so.
proc OpenDisplay {} {
    if {[catch {package require Tk} message]} { Fail "can not open a window: $message" }
}

proc Show {file} {
    OpenDisplay
    wm title . "kelpa: $file"
    # The picture's file is made new under a name nobody can guess (mkstemps), so that dot never
    # writes through a link someone left in the temporary folder.
    set folder [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}]
    if {[catch {close [file tempfile png [file join $folder kelpa.png]]} message]} {
        Fail "can not make a temporary file in $folder: $message"
    }
    if {[catch {exec dot -Tpng -o $png << [Dot $file]} message]} {
        file delete $png
        Fail "dot could not draw $file: $message"
    }
    image create photo automaton -file $png
    file delete $png
    label .picture -image automaton
    button .close -text Close -command {destroy .}
    pack .picture .close
}

# The words are checked before any file or window is opened: -dot is the one option, and a word
# that looks like another is refused rather than taken for a file name.
set usage "usage: kelpa \[-dot\] \[file.fc2\]"
foreach word $argv {
    if {[string index $word 0] eq "-" && $word ne "-dot"} { Fail "unknown option $word; $usage" }
}
if {[lindex $argv 0] eq "-dot"} {
    if {[llength $argv] != 2 || [lindex $argv 1] eq "-dot"} { Fail "usage: kelpa -dot file.fc2" }
    set graph [Dot [lindex $argv 1]]
    if {[catch {puts -nonewline $graph; flush stdout} message]} {
        # The output is lost: nothing more goes to it, even at exit.
        catch {fconfigure stdout -buffering none}
        catch {close stdout}
        Fail "can not write the graph on standard output: $message"
    }
    exit 0
}
if {[llength $argv] > 1} { Fail $usage }
if {[llength $argv] == 1} {
    Show [lindex $argv 0]
} else {
    OpenDisplay
    set chosen [tk_getOpenFile -filetypes {{FC2 .fc2}}]
    if {$chosen eq ""} { exit 0 }
    Show $chosen
}
