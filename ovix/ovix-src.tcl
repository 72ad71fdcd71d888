# The interface of the interactive verifier. The engine sends Tcl command lines that call the
# procedures below; the buttons send engine commands with SendCommand. The engine's own printing
# reaches PutsToConsole.

wm title . "ovix"
set symbolicName(Dismiss) .dismiss
set symbolicName(WhatMsg) .what
set symbolicName(AdvancedCheckButton) .buttons.advanced
set blifName(CurrentResultPanel) .results
set blifName(File) ""
set blifName(Relation) ""
set blifName(Argument) ""
set blifName(CareSignals) ""
set blifName(Observer) ""
set blifName(Command) ""
array set stats {inputs - outputs - latches - literals - states -}

# ---- the talk with the engine -------------------------------------------------------------------

proc SendCommand {command} {
    puts stdout $command
    flush stdout
}

proc YesNoQuestion {question} {
    set answer [tk_messageBox -type yesno -icon question -title ovix -message $question]
    if {$answer eq "yes"} { return 0 }
    return 1
}

proc PutsToConsole {text} {
    .console.text insert end $text
    .console.text see end
}

# ---- the main window ----------------------------------------------------------------------------

frame .file
label .file.label -text "Netlist:"
entry .file.entry -textvariable blifName(Entry) -width 40
button .file.load -text Load -command {
    if {$blifName(Entry) ne ""} { SendCommand [list read_blif $blifName(Entry)] }
}
pack .file.label -side left
pack .file.entry -side left -fill x -expand 1
pack .file.load -side left
pack .file -fill x

frame .buttons
button .buttons.reachable -text "Reachable states" -command { SendCommand reachable_states }
button .buttons.stats -text "Statistics" -command { SendCommand get_fsm_stats }
button .buttons.check -text "Check outputs" -command CheckSelectedOutputs
button .buttons.advanced -text "Terminate?" -command { SendCommand [concat fsm_prop must exit [SelectedLists]] }
button .buttons.quit -text Quit -command quit_ovix
pack .buttons.reachable .buttons.stats .buttons.check .buttons.advanced .buttons.quit -side left
pack .buttons -fill x

# The other engine commands: each takes its file from the File entry, the care set's signals
# from the Signals entry. Command sends a line of the user's own to the engine as it is.
frame .args
label .args.flabel -text "File:"
entry .args.file -textvariable blifName(Argument) -width 20
label .args.slabel -text "Signals:"
entry .args.signals -textvariable blifName(CareSignals) -width 14
pack .args.flabel .args.file .args.slabel .args.signals -side left
pack .args -fill x

frame .more
button .more.minimise -text "Minimise" -command { SendCommand [concat fsm_minimize [SelectedLists] [list [Argument fc2]]] }
button .more.view -text "View FC2" -command { SendCommand [list call_kelpa [Argument fc2]] }
button .more.save -text "Save" -command { SendCommand [list save_fsm [Argument bddf] bddf] }
# The care set's observer netlist is kept for the test sequences that follow.
button .more.careset -text "Care set" -command {
    set blifName(Observer) [Argument blif]
    SendCommand [list read_seqdc $blifName(Observer) $blifName(CareSignals)]
}
button .more.tests -text "Tests" -command {
    if {$blifName(CareSignals) eq "" || $blifName(Observer) eq ""} {
        SendCommand [list get_fsm_tests [Argument txt]]
    } else {
        SendCommand [list get_fsm_tests [Argument txt] $blifName(Observer) $blifName(CareSignals)]
    }
}
button .more.order -text "Latch order" -command { SendCommand [list latch_to_bdd_order [Argument txt]] }
button .more.states -text "States" -command { SendCommand print_state_bdd }
menubutton .more.prop -text "Properties" -menu .more.prop.menu -relief raised
menu .more.prop.menu -tearoff 0
foreach {label predicate action} {"Can idle?" can idle "Must idle?" must idle "Can terminate?" can exit
                                   "Must terminate?" must exit} {
    .more.prop.menu add command -label $label \
        -command [format {SendCommand [concat fsm_prop %s %s [SelectedLists]]} $predicate $action]
}
button .more.help -text "Help" -command { SendCommand help }
pack .more.minimise .more.view .more.save .more.careset .more.tests .more.order .more.states .more.prop \
    .more.help -side left
pack .more -fill x

frame .kinds
foreach {flag label} {-action "Action outputs" -test_inputs "Test inputs" -test_outputs "Test outputs"} {
    set name [string range $flag 1 end]
    set signalKinds($name) 0
    checkbutton .kinds.$name -text $label -variable signalKinds($name) \
        -command [format {SendCommand [list signals %s $signalKinds(%s)]} $flag $name]
    pack .kinds.$name -side left
}
label .kinds.clabel -text "Command:"
entry .kinds.command -textvariable blifName(Command) -width 16
proc SendTypedCommand {} {
    global blifName
    if {$blifName(Command) ne ""} { SendCommand $blifName(Command) }
    set blifName(Command) ""
}
bind .kinds.command <Return> SendTypedCommand
pack .kinds.clabel .kinds.command -side left
pack .kinds -fill x

# The roles of the signals in the checks: an input is hidden, forced absent or forced present; an
# output is hidden, tested for absence or tested for emission. The role shows beside the name.
frame .signals
foreach {kind roles} {input {none hide absent present} output {none hide absence emission}} {
    frame .signals.$kind
    label .signals.$kind.title -text "${kind}s"
    listbox .signals.$kind.list -selectmode extended -height 6 -exportselection 0
    frame .signals.$kind.roles
    foreach role $roles {
        button .signals.$kind.roles.$role -text $role -command [list SetRole $kind $role]
        pack .signals.$kind.roles.$role -side left
    }
    pack .signals.$kind.title -fill x
    pack .signals.$kind.list -fill both -expand 1
    pack .signals.$kind.roles -fill x
    pack .signals.$kind -side left -fill both -expand 1
    set signalNames($kind) {}
}
pack .signals -fill both -expand 1

label .what -text "" -anchor w
pack .what -fill x

frame .results
label .results.title -text "Results" -anchor w
text .results.text -height 8 -width 60
pack .results.title -fill x
pack .results.text -fill both -expand 1
pack .results -fill both -expand 1

frame .console
text .console.text -height 6 -width 60
pack .console.text -fill both -expand 1
pack .console -fill both -expand 1

label .status -text "" -anchor w
pack .status -fill x

proc Result {text} {
    .results.text insert end "$text\n"
    .results.text see end
}

# The file argument of a command: the File entry, or the netlist's name with the suffix given.
proc Argument {suffix} {
    global blifName
    if {$blifName(Argument) ne ""} { return $blifName(Argument) }
    return "[file rootname $blifName(File)].$suffix"
}

proc SetRole {kind role} {
    global signalNames signalRole
    foreach i [.signals.$kind.list curselection] {
        set name [lindex $signalNames($kind) $i]
        set signalRole($kind,$name) $role
        .signals.$kind.list delete $i
        .signals.$kind.list insert $i [expr {$role eq "none" ? $name : "$name ($role)"}]
        .signals.$kind.list selection set $i
    }
}

proc NamesWithRole {kind role} {
    global signalNames signalRole
    set names {}
    foreach name $signalNames($kind) {
        if {[info exists signalRole($kind,$name)] && $signalRole($kind,$name) eq $role} { lappend names $name }
    }
    return $names
}

# The six name lists of the checks (inputs hidden, forced absent, forced present; outputs hidden,
# tested for absence, tested for emission): the roles given, and the selected outputs without a
# role are tested for emission too.
proc SelectedLists {} {
    global signalNames signalRole
    set emission [NamesWithRole output emission]
    foreach i [.signals.output.list curselection] {
        set name [lindex $signalNames(output) $i]
        if {![info exists signalRole(output,$name)] || $signalRole(output,$name) eq "none"} { lappend emission $name }
    }
    set lists {}
    foreach {kind role} {input hide input absent input present output hide output absence} {
        lappend lists [join [NamesWithRole $kind $role] " "]
    }
    return [concat $lists [list [join $emission " "]]]
}

proc CheckSelectedOutputs {} {
    SendCommand [concat check_outputs [SelectedLists]]
}

proc SetButtons {state} {
    foreach b {reachable stats check advanced} { .buttons.$b configure -state $state }
    foreach b {minimise view save careset tests order states prop help} { .more.$b configure -state $state }
    .file.load configure -state $state
}

# ---- the procedures the engine calls ------------------------------------------------------------

proc Message {text level buttons} {
    .status configure -text $text
    catch {destroy .message}
    toplevel .message
    label .message.text -text $text
    pack .message.text
    foreach {label command} $buttons {
        button .message.b$label -text $label -command $command
        pack .message.b$label
    }
}
proc DestroyMessage {} { catch {destroy .message} }
proc Error {text} {
    .status configure -text "Error: $text"
    Result "Error: $text"
}
proc RefreshFileSelection {} { .file.entry selection range 0 end }
proc EnableButtons {} { SetButtons normal }
proc DisableButtons {} { SetButtons disabled }
proc ClearAndResetAll {} {
    global stats
    array set stats {inputs - outputs - latches - literals - states -}
    .results.text delete 1.0 end
}
proc ClearAndResetSignalLists {} {
    global signalNames signalRole
    array unset signalRole
    foreach kind {input output} {
        .signals.$kind.list delete 0 end
        set signalNames($kind) {}
    }
}
proc EnableSignalLists {} {
    .signals.input.list configure -state normal
    .signals.output.list configure -state normal
}
proc DisableSignalLists {} {}
proc EnableSignalSelection {} { EnableSignalLists }
proc AddSignalInList {kind name} {
    global signalNames
    lappend signalNames($kind) $name
    .signals.$kind.list insert end $name
}
proc LoadBlif {file {relation {}}} {
    global blifName
    set blifName(File) $file
    set blifName(Relation) $relation
    set blifName(Entry) $file
    wm title . "ovix: $file"
    .status configure -text "Loaded $file"
}
proc DisplayWhatMessage {text} { .what configure -text $text; update idletasks }
proc DisplayReachableStates {} { Result "Reachable states:" }
proc DisableResultButtons {panel} { global blifName; set blifName(CurrentResultPanel) $panel; DisableButtons }
proc DismissResultPanel {panel} {}
proc DisplayStateSizes {count} { Result "  $count reachable states" }
proc EndOfReachableStates {} { .what configure -text "Reachable states computed"; EnableButtons }
# The output checks have their own window, whose message and Dismiss button the engine reaches.
proc DisplayCheckOutput {} {
    global symbolicName
    if {![winfo exists .checkoutput]} {
        toplevel .checkoutput
        wm title .checkoutput "Output checks"
        label .checkoutput$symbolicName(WhatMsg) -text "" -anchor w
        button .checkoutput$symbolicName(Dismiss) -text Dismiss -command {destroy .checkoutput}
        pack .checkoutput$symbolicName(WhatMsg) -fill x
        pack .checkoutput$symbolicName(Dismiss)
    }
    .checkoutput$symbolicName(Dismiss) configure -state disabled
    Result "Output checks:"
}
proc ResetCheckOutputList {} {}
proc SetCheckOutputList {absence emission} {}
proc SetAndDisplay {name answer args} {
    if {[llength $args]} { Result "  $name: $answer (scenario [lindex $args 0])" } else { Result "  $name: $answer" }
}
proc EndOfCheckOutput {} { EnableButtons }
proc DisplayReduce {} { Result "Minimisation:" }
proc EndOfReduction {args} { EnableButtons }
proc ShowScale {title} { .what configure -text $title }
proc ShowTextualScale {title} { .what configure -text $title }
proc SetScaleSlider {percent} { .what configure -text "$percent %" ; update idletasks }
proc SetTextualScaleSlider {text} { .what configure -text $text ; update idletasks }
proc DestroyScale {} { .what configure -text "" }
proc DisplayEquivalenceSizes {count} { Result "  $count equivalence classes" }
proc SetAdvancedCheckResult {question answer args} { Result "$question: $answer" }
proc EndOfAdvancedCheck {} { EnableButtons }
proc SetStats {what value} { global stats; set stats($what) $value }
proc RefreshFsmStats {} {
    global stats
    Result "Statistics: $stats(inputs) inputs, $stats(outputs) outputs, $stats(latches) latches,\
            $stats(literals) literals, $stats(states) states"
}
