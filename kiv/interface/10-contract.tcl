# What the C side and the interface agree on: the globals the C side sets before the script runs,
# the result codes of `run`, the procedures the C side calls (each has a do-nothing default here,
# replaced by the section that owns it, so that a call never meets an unknown command), and the
# hooks through which a user's script extends the interface.

namespace eval kiv::contract {
    # Globals set by the C side before the script runs, with the value each takes when absent
    # (a script loaded with LOAD_KIV_TCL into a bare interpreter).
    variable globals {
        sourcedir . keepinputs 0 hiloinputs 0 no_source 0 no_parse 0 no_parse_error 0 debug_flag 0
        split_panel 0 server_mode 0 vetch 0 user_script "" kivinputmode panel
    }
    # Procedures the C side evaluates; I_, S_, R_ and <module>_run are made per module.
    variable procedures {
        Alert resetpanelinputs reset resetbutton TapePlayerDisplayRecord panelStatus KivExit KivCleanUp
        KivRemoveRunFiles
        DECKMOD_S_SELECTED_TAPE
    }
    # The tape player's outputs, each a procedure DECKMOD_O_<output>.
    variable deckOutputs {
        EMPTY_CONFIG LOAD_CONFIG EJECT_TAPE PLAY_RECORD PLAY_CONFIG SILENT_PLAY_CONFIG STOP_CONFIG
        END_OF_TAPE START_TIMER CALL_BACK RESET_SIMULATOR UNSELECT_TAPE SELECT_TAPE ERROR
    }
}

# Result codes of the C command run.
array set ::code {
    __MODULE_TERMINATED -1 __NO_ERROR_CODE 0 __UNINITIALIZED_VARIABLE_ERROR_CODE 1
    __SINGLE_SIGNAL_EMITTED_TWICE_ERROR_CODE 2 __CAUSALITY_ERROR_CODE 3
    __STATIC_CYCLES_ERROR_CODE 4 __BAD_SENSOR_VALUE_ERROR_CODE 5
    __ACTION_ORDER_CYCLES_ERROR_CODE 6
}

# Gives each global of the C side its default when the C side did not set it.
proc kiv::contract::Globals {} {
    variable globals
    foreach {name value} $globals {
        if {![info exists ::$name]} { set ::$name $value }
    }
}

# The contract's procedures that are not defined (empty once the interface is up).
proc kiv::contract::Missing {} {
    variable procedures
    variable deckOutputs
    set missing {}
    foreach name $procedures {
        if {[info commands ::$name] eq ""} { lappend missing $name }
    }
    foreach output $deckOutputs {
        if {[info commands ::DECKMOD_O_$output] eq ""} { lappend missing DECKMOD_O_$output }
    }
    return $missing
}

# Calls the procedure name with the arguments when the user (or a later section) defined it.
proc KivHook {name args} {
    if {[info commands ::$name] eq ""} return
    uplevel #0 [list $name {*}$args]
}

# Defines an empty procedure name with the arguments when none of that name exists.
proc Proc_Void_ifndef {name arguments} {
    if {[info commands ::$name] eq ""} { proc ::$name $arguments {} }
}

# Calls a procedure of another section of the interface when it exists; answers "" otherwise.
proc kiv::Call {name args} {
    if {[info commands ::$name] eq ""} { return "" }
    uplevel #0 [list $name {*}$args]
}

# Defaults of the procedures the C side calls, for an interface built without a panel (the
# causality display) or before the panel exists. The sections that own them redefine them.
proc kiv::contract::Defaults {} {
    variable deckOutputs
    Proc_Void_ifndef resetpanelinputs {}
    Proc_Void_ifndef reset {args}
    Proc_Void_ifndef resetbutton {state}
    Proc_Void_ifndef TapePlayerDisplayRecord {}
    Proc_Void_ifndef panelStatus {text}
    Proc_Void_ifndef DECKMOD_S_SELECTED_TAPE {}
    foreach output $deckOutputs { Proc_Void_ifndef DECKMOD_O_$output {args} }
}
