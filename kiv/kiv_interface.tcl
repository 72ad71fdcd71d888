# The simulator's main panel: the module's inputs, a react button, the outputs of the last reaction
# and a status line. It keeps the procedures the C side and the server call (panelStatus, resetpanelinputs, reset, resetbutton, TapePlayerDisplayRecord, the tape player's
# outputs, and per module the I_, S_ and R_ procedures and <module>_run).

namespace eval kiv {
    variable selected      ;# signal index -> value ("" for a pure input) of the inputs set
    array set selected {}
    variable entry         ;# signal index -> text of a valued input's entry
    array set entry {}
    variable names         ;# signal index -> name
    array set names {}
    variable module ""
    variable record ""
    array set ::code {
        __MODULE_TERMINATED -1 __NO_ERROR_CODE 0 __UNINITIALIZED_VARIABLE_ERROR_CODE 1
        __SINGLE_SIGNAL_EMITTED_TWICE_ERROR_CODE 2 __CAUSALITY_ERROR_CODE 3
        __STATIC_CYCLES_ERROR_CODE 4 __BAD_SENSOR_VALUE_ERROR_CODE 5
        __ACTION_ORDER_CYCLES_ERROR_CODE 6
    }
}

proc panelStatus {text} {
    if {[winfo exists .status]} { .status configure -text $text }
}

proc resetpanelinputs {} {
    array unset ::kiv::selected
    array set ::kiv::selected {}
    foreach w [winfo children .inputs] {
        if {[winfo class $w] eq "TCheckbutton"} { set [$w cget -variable] 0 }
    }
    resetbutton inactive
}

proc resetbutton {state} {
    if {$::server_mode || ![winfo exists .actions.reset]} return
    .actions.reset configure -style [expr {$state eq "active" ? "Active.TButton" : "TButton"}]
}

proc reset {} {
    resetautomaton
    run
    ::kiv::ShowOutputs
    panelStatus "Reset"
}

proc TapePlayerDisplayRecord {} {
    set ::kiv::record [string trim [tape_record]]
}

# The tape player's outputs: this panel shows no tape deck.
foreach output {EMPTY_CONFIG LOAD_CONFIG EJECT_TAPE PLAY_RECORD PLAY_CONFIG SILENT_PLAY_CONFIG
        STOP_CONFIG END_OF_TAPE START_TIMER CALL_BACK RESET_SIMULATOR UNSELECT_TAPE SELECT_TAPE
        ERROR} {
    proc DECKMOD_O_$output {args} {}
}
proc DECKMOD_S_SELECTED_TAPE {} { return "" }

# One reaction with the inputs selected; its outputs go to the panel.
proc ::kiv::React {} {
    variable selected
    variable entry
    set items {}
    foreach s [array names selected] {
        if {[info exists entry($s)] && $::kiv::check($s)} { set selected($s) $entry($s) }
    }
    foreach s [lsort -integer [array names selected]] {
        lappend items [expr {$selected($s) eq "" ? [list $s] : [list $s $selected($s)]}]
    }
    set status [catch {run {*}$items} message]
    resetpanelinputs
    ShowOutputs
    switch -- $status {
        0 { panelStatus "Reaction done" }
        -1 { panelStatus "The module has terminated" }
        default { Alert $message -type error -choice {{OK {}}} }
    }
}

proc ::kiv::ShowOutputs {} {
    variable names
    set lines {}
    foreach item [getoutputs] {
        lassign $item s value
        if {[llength $item] == 1} {
            lappend lines $names($s)
        } else {
            lappend lines "$names($s) = $value"
        }
    }
    .outputs.list delete 0 end
    foreach line $lines { .outputs.list insert end $line }
}

# Builds the panel and the per-module procedures for the current module.
proc ::kiv::BuildPanel {} {
    variable module
    variable names
    set module [currentmodule]
    wm title . "kiv: $module"
    ttk::style configure Active.TButton -foreground red
    ttk::labelframe .inputs -text Inputs -padding 8
    ttk::labelframe .outputs -text "Outputs of the last reaction" -padding 8
    ttk::frame .actions -padding 6
    ttk::label .status -relief sunken -anchor w -padding 4
    set row 0
    foreach item [pureinputs] {
        lassign $item s name
        set names($s) $name
        set ::kiv::check($s) 0
        ttk::checkbutton .inputs.i$s -text $name -variable ::kiv::check($s) \
            -command [list ::kiv::Toggle $s]
        grid .inputs.i$s -row $row -column 0 -sticky w
        proc ::I_$name {} [list set ::kiv::selected($s) ""]
        incr row
    }
    foreach {kind list} [list I [valuedinputs] S [sensors]] {
        foreach item $list {
            lassign $item s name
            set names($s) $name
            set ::kiv::check($s) 0
            ttk::checkbutton .inputs.i$s -text $name -variable ::kiv::check($s) \
                -command [list ::kiv::Toggle $s]
            ttk::entry .inputs.e$s -width 12 -textvariable ::kiv::entry($s)
            grid .inputs.i$s -row $row -column 0 -sticky w
            grid .inputs.e$s -row $row -column 1 -sticky we
            proc ::${kind}_$name {value} "set ::kiv::selected($s) \$value"
            incr row
        }
    }
    foreach item [concat [purereturns] [valuedreturns]] {
        lassign $item s name
        set names($s) $name
        proc ::R_$name {args} "set ::kiv::selected($s) \[lindex \$args 0\]"
    }
    foreach item [concat [pureoutputs] [valuedoutputs] [purelocals] [valuedlocals]] {
        lassign $item s name
        set names($s) $name
    }
    listbox .outputs.list -height 8 -width 36 -borderwidth 0 -highlightthickness 0
    pack .outputs.list -fill both -expand 1
    ttk::button .actions.react -text React -command ::kiv::React
    ttk::button .actions.reset -text Reset -command reset
    ttk::button .actions.quit -text Quit -command {KivExit 0}
    pack .actions.react .actions.reset -side left -padx 4
    pack .actions.quit -side right -padx 4
    if {$::server_mode} {
        .actions.react state disabled
        .actions.reset state disabled
    }
    grid .inputs -row 0 -column 0 -sticky nsew -padx 6 -pady 6
    grid .outputs -row 0 -column 1 -sticky nsew -padx 6 -pady 6
    grid .actions -row 1 -column 0 -columnspan 2 -sticky we
    grid .status -row 2 -column 0 -columnspan 2 -sticky we
    grid columnconfigure . 1 -weight 1
    grid rowconfigure . 0 -weight 1
    proc ::${module}_run {} ::kiv::React
    proc ::${module}_reset {} reset
    proc ::${module}_quit {} {KivExit 0}
}

# A checked input is selected with its entry's value.
proc ::kiv::Toggle {s} {
    variable selected
    variable entry
    if {$::kiv::check($s)} {
        set selected($s) [expr {[info exists entry($s)] ? $entry($s) : ""}]
    } else {
        unset -nocomplain selected($s)
    }
}

kiv::utils::Start
if {$vetch} {
    module_index 0
} elseif {[catch {currentmodule [lindex [modules] 0]} message]} {
    Alert $message -type error -choice {{Quit {KivExit 1}}}
    KivExit 1
}
::kiv::BuildPanel
wm deiconify .
run
::kiv::ShowOutputs
if {!$no_source} { raiseinstance [lindex [instances] 1] }
panelStatus "Ready"
