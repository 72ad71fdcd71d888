# Remote driving: the per-module procedures through which the command-language parser, the tape
# player and server clients set inputs and run reactions; the connection modes that decide whether
# the panel or a remote source drives; and the causality display that walks through the errors
# the causality analyser found.

proc kivConnectMode {mode} {
    global TapePriv
    set modes {panel {0 1 0 panel} play {1 0 1 play} silentplay {1 0 1 silent}
        remote {0 0 1 remote} file {0 0 1 remote}}
    if {![dict exists $modes $mode]} {
        Alert "$mode : bad connection mode" -type error -choice {{Reset {reset forced}} {Quit quit}}
        return
    }
    lassign [dict get $modes $mode] TapePriv(playing) ::allowinputs ::remote ::connect_mode
    set ::_kivConnectMode $mode
}

namespace eval kiv::remote {}
# A remote selection toggles as a click does.
proc ::kiv::remote::Toggle {n} {
    ::kiv::panel::Select $n [expr {!$::sigtable($n,var)}]
}

proc ::kiv::remote::RefValues {refvals} {
    if {[llength $refvals] == 2} {
        lassign $refvals e values
        set ::exectable($e,values) $values
    }
}

proc createRemotes {} {
    global gList currentModule sigtable
    foreach item $gList(pureinput) {
        lassign $item n name
        proc ::I_$name {} [list ::kiv::remote::Toggle $n]
    }
    foreach item $gList(valuedinput) {
        lassign $item n name
        proc ::I_$name {value} "set ::sigtable($n,edit) \$value; ::kiv::panel::Select $n 1"
    }
    foreach item $gList(sensor) {
        lassign $item n name
        proc ::S_$name {value} "set ::sigtable($n,edit) \$value"
    }
    foreach item $gList(purereturn) {
        lassign $item n name
        proc ::R_$name {{refvals {}}} "::kiv::remote::RefValues \$refvals; ::kiv::panel::Select $n 1"
    }
    foreach item $gList(valuedreturn) {
        lassign $item n name
        proc ::R_$name {value {refvals {}}} \
            "set ::sigtable($n,edit) \$value; ::kiv::remote::RefValues \$refvals; ::kiv::panel::Select $n 1"
    }
    foreach kind {pureinput valuedinput purereturn valuedreturn sensor} {
        foreach item $gList($kind) {
            set n [lindex $item 0]
            if {![info exists sigtable($n,var)]} { set sigtable($n,var) 0 }
            if {![info exists sigtable($n,default)]} { set sigtable($n,default) 0 }
            if {![info exists sigtable($n,edit)]} {
                set sigtable($n,edit) [expr {$kind eq "sensor" ? [::kiv::panel::Typed [signalvalue $n]] : ""}]
            }
        }
    }
    proc ::${currentModule}_run {} runselection
    proc ::${currentModule}_reset {} {reset forced}
    proc ::${currentModule}_quit {} {after 500 quit}
}

# --- the causality display ------------------------------------------------------------------------

namespace eval kiv::vetch {
    variable current 0
}

proc ::kiv::vetch::Display {} {
    global moduleList rootinstance no_source
    set count [llength $moduleList]
    Alert "vetch: $count compilation error(s)" -type error -choice {{Show {}} {Quit {KivExit 1}}}
    if {!$no_source && ![createinstance $rootinstance]} { KivExit 1 }
    if {!$no_source} { raiseinstance $rootinstance }
    showtree
    set kind [error_code]
    switch -- $kind {
        3 {
            if {[info commands Causality] ne ""} { Causality -noreset }
            KivExit 1
        }
        2 - 4 - 6 { Walk $kind 0 }
        default { KivExit 1 }
    }
}

# Shows the error of module k and waits for the user's move; loops for ever (Quit exits).
proc ::kiv::vetch::Walk {kind k} {
    global moduleList
    variable current
    set count [llength $moduleList]
    set section [dict get {2 "MULTIPLE EMISSIONS OF SINGLE SIGNALS" 6 "ACTION DEPENDENCY CYCLES"
        4 "STATIC CYCLES"} $kind]
    set what [dict get {2 {"Next Single Signal" "Previous Single Signal"} 4 {"Next Component" "Previous Component"}
        6 {"Next Component" "Previous Component"}} $kind]
    while 1 {
        set current $k
        module_index $k
        if {$kind != 2} { set ::MT_Module(tree:draw_to_depth) [expr {$::MT_Module(max_depth) + 1}] }
        updatesource
        if {[winfo exists .kivtree]} { MT_DrawTree }
        set number [expr {$k + 1}]
        switch -- $kind {
            2 { set text "Error $number of $count: [error_text]" }
            6 { set text "Action dependency cycle error" }
            4 { set text "Show strongly connected component $number of $count" }
        }
        set ::kiv::vetch::text $text
        if {$count == 1} {
            set choices {{Quit {KivExit 1}}}
        } else {
            set choices [list [list [lindex $what 0] {set ::kiv::vetch::move 1}] \
                [list [lindex $what 1] {set ::kiv::vetch::move -1}] {Quit {KivExit 1}}]
        }
        set ::kiv::vetch::move 0
        Alert $text -type error -window .vetchError -remanent -help $section -choice $choices
        if {$::kiv::vetch::move == 0} { KivExit 1; return }
        resetnets
        set k [expr {($k + $::kiv::vetch::move + $count) % $count}]
    }
}

