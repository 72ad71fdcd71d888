#!/usr/bin/env tclsh
# kelpa: the automaton viewer. It reads an FC2 file that the verifier writes (one net: latches, the
# signal table, the initial state, vertices and their edges), turns it into a Graphviz graph and shows
# the picture that dot draws.
#
#   kelpa [file.fc2]        shows the automaton (without a file: asks for one); needs Graphviz's dot
#   kelpa -dot file.fc2     writes the Graphviz text on standard output

proc Fail {text} {
    puts stderr "*** kelpa: $text"
    exit 1
}

# Every number of the file is written as the verifier writes it: no sign, no leading zero, no base,
# so that one state, one signal and one label index each have one name; and none past 2147483647,
# the largest number any program of the chain reads or writes. The bound is spelt digit by digit:
# ten digits are below it when they first fall below its own digit after a run of equal ones.
set NumberForm {(?:0|[1-9][0-9]{0,8}|1[0-9]{9}|20[0-9]{8}|21[0-3][0-9]{7}|214[0-6][0-9]{6}|2147[0-3][0-9]{5}|21474[0-7][0-9]{4}|214748[0-2][0-9]{3}|2147483[0-5][0-9]{2}|21474836[0-3][0-9]|214748364[0-7])}

# A label of the file (cubes joined by "+", literals by ".": #i absent, ?i present, !i emitted, or
# tau) in signal names.
proc LabelText {label signals} {
    set cubes {}
    foreach cube [split $label +] {
        if {$cube eq "tau"} { lappend cubes tau; continue }
        set words {}
        foreach literal [split $cube .] {
            if {![regexp "^(\[#?!\])($::NumberForm)\$" $literal -> kind index]} {
                return -code error "bad label \"$label\""
            }
            set name [expr {[dict exists $signals $index] ? [dict get $signals $index] : "s$index"}]
            switch -- $kind {
                "#" { lappend words "not $name" }
                "?" { lappend words $name }
                "!" { lappend words "!$name" }
            }
        }
        # An empty cube (an empty label, "+" doubled or at an end) names no literal.
        if {[llength $words] == 0} { return -code error "bad label \"$label\"" }
        lappend cubes [join $words " "]
    }
    if {[llength $cubes] == 0} { return -code error "bad label \"$label\"" }
    return [join $cubes " + "]
}

# A Graphviz string: its text between double quotes, with quotes and backslashes escaped.
proc DotString {text} {
    return "\"[string map {\\ \\\\ \" \\\" \n \\n} $text]\""
}

# The line each state is listed at. The verifier numbers its states from 0 on, so that a list
# indexed by the state's number holds them in a few bytes each; a number far beyond the lines read
# so far (which would make the list grow out of proportion to the file) goes to an array.
proc ListedLine {number} {
    upvar 1 lines lines sparse sparse
    if {$number < [llength $lines]} { return [lindex $lines $number] }
    if {[info exists sparse($number)]} { return $sparse($number) }
    return ""
}

proc List {number line read} {
    upvar 1 lines lines sparse sparse
    set length [llength $lines]
    if {$number < $length} {
        lset lines $number $line
    } elseif {$number <= 2 * $read + 1024} {
        while {$length < $number} { lappend lines ""; incr length }
        lappend lines $line
    } else {
        set sparse($number) $line
    }
}

# Reads the file once, line by line, and checks it whole before anything is drawn. What is kept is
# what the graph needs, never the file's text: the states' graph lines, the edges' graph lines in
# chunks (a string that grows by doubling would hold up to twice the graph), and for each state the
# line it is listed at. An edge to a state not listed yet is noted and looked up at the end.
# Returns {initial {vertex lines} {chunks of edge lines}}.
proc ReadFc2 {file} {
    if {[catch {open $file r} in]} { Fail "can not open $file" }
    set signals [dict create]
    set initial ""
    set vertex ""
    set lines {}
    array set sparse {}
    set vertexLines ""
    set edgeChunks {}
    set chunk ""
    set ahead ""
    set table ""
    set number 0
    set initialForm [string map [list N $::NumberForm] {^h "automaton" l"initial">(N)$}]
    set vertexForm [string map [list N $::NumberForm] {^v(N)(?: s(?: [^ ]*)?(?: +E[0-9]+)?)?$}]
    set edgeForm [string map [list N $::NumberForm] {^e b (.*) r (N)$}]
    set signalForm [string map [list N $::NumberForm] {^:(N) "(.*)"$}]
    set countForm [string map [list N $::NumberForm] {^(?:nets|net|V|S|B) N$}]
    set headerForm [string map [list N $::NumberForm] {^h "[^"]*" > N$}]
    # The first character picks the one form a line can have; a label met again is not read again.
    array set labels {}
    while 1 {
        # A folder opens and then fails its read: the reason is the system's, without Tcl's channel.
        if {[catch {gets $in line} length]} {
            catch {close $in}
            Fail "can not read $file: [lindex $::errorCode end]"
        }
        if {$length < 0} break
        incr number
        set line [string trim $line]
        switch -- [string index $line 0] {
            "" - "%" continue
            e {
                if {[regexp $edgeForm $line -> label target]} {
                    if {$vertex eq ""} { Fail "$file, line $number: an edge before any vertex" }
                    if {![info exists labels($label)]} {
                        if {[catch {LabelText $label $signals} shown]} { Fail "$file, line $number: $shown" }
                        set labels($label) [DotString $shown]
                    }
                    if {[ListedLine $target] eq ""} { append ahead "$target $number\n" }
                    append chunk "  $vertex -> $target \[label=$labels($label)\];\n"
                    if {[string length $chunk] >= 65536} {
                        lappend edgeChunks $chunk
                        set chunk ""
                    }
                    continue
                }
            }
            v {
                if {[regexp $vertexForm $line -> vertex]} {
                    set first [ListedLine $vertex]
                    if {$first ne ""} { Fail "$file, line $number: state $vertex listed again, first at line $first" }
                    List $vertex $number $number
                    append vertexLines "  $vertex;\n"
                    continue
                }
            }
            ":" {
                if {[regexp $signalForm $line -> index name]} {
                    if {$table eq "signals"} {
                        dict set signals $index $name
                        array unset labels
                    }
                    continue
                }
            }
            default {
                if {[regexp $countForm $line]} {
                    switch -- [string index $line 0] {
                        S { set table latches }
                        B { set table signals }
                    }
                    continue
                }
                if {[regexp $initialForm $line -> state]} {
                    if {$initial ne ""} {
                        Fail "$file, line $number: a second initial state, the first at line $initialLine"
                    }
                    set initial $state
                    set initialLine $number
                    continue
                }
                if {[regexp $headerForm $line]} continue
            }
        }
        Fail "$file, line $number: not an FC2 line of the verifier: $line"
    }
    close $in
    lappend edgeChunks $chunk
    # Every state drawn is one the file names: an empty file names none, not even the initial one.
    # A file without an initial line starts at state 0.
    if {$vertexLines eq ""} { Fail "$file: no state in the file" }
    if {$initial eq ""} { set initial 0 }
    if {[ListedLine $initial] eq ""} { Fail "$file: the initial state $initial is not a state of the file" }
    # The edges that led ahead, in the order of the file, without splitting the whole note.
    set at 0
    while {[set end [string first \n $ahead $at]] >= 0} {
        lassign [string range $ahead $at [expr {$end - 1}]] target line
        if {[ListedLine $target] eq ""} { Fail "$file, line $line: an edge to $target, not a state of the file" }
        set at [expr {$end + 1}]
    }
    return [list $initial $vertexLines $edgeChunks]
}

# The graph's text, in pieces to be written one after the other.
proc Dot {file} {
    lassign [ReadFc2 $file] initial vertexLines edgeChunks
    set head "digraph automaton \{\n  rankdir=LR;\n  node \[shape=circle\];\n"
    append head "  start \[shape=point\];\n  start -> $initial;\n" $vertexLines
    return [list $head {*}$edgeChunks "\}\n"]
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
    if {[catch {exec dot -Tpng -o $png << [join [Dot $file] ""]} message]} {
        file delete $png
        Fail "dot could not draw $file: $message (dot comes with the Debian package graphviz)"
    }
    image create photo automaton -file $png
    file delete $png
    label .picture -image automaton
    button .close -text Close -command {destroy .}
    pack .picture .close
}

# The words are checked before any file or window is opened: -dot is the one option, and a word
# that looks like another is refused rather than taken for a file name.
# The window's picture is drawn by Graphviz's dot, which the chain does not build: the usage says so.
set usage "usage: kelpa \[-dot\] \[file.fc2\] (the window needs dot, of the Debian package graphviz)"
foreach word $argv {
    if {[string index $word 0] eq "-" && $word ne "-dot"} { Fail "unknown option $word; $usage" }
}
if {[lindex $argv 0] eq "-dot"} {
    if {[llength $argv] != 2 || [lindex $argv 1] eq "-dot"} { Fail "usage: kelpa -dot file.fc2" }
    set graph [Dot [lindex $argv 1]]
    if {[catch {foreach piece $graph { puts -nonewline $piece }; flush stdout} message]} {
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
