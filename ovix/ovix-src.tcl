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

frame .signals
foreach kind {input output} {
    frame .signals.$kind
    label .signals.$kind.title -text "${kind}s"
    listbox .signals.$kind.list -selectmode extended -height 6 -exportselection 0
    pack .signals.$kind.title .signals.$kind.list -fill both -expand 1
    pack .signals.$kind -side left -fill both -expand 1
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

# The six name lists of the checks: the selected outputs are those tested for emission.
proc SelectedLists {} {
    set outputs {}
    foreach i [.signals.output.list curselection] { lappend outputs [.signals.output.list get $i] }
    return [list {} {} {} {} {} [join $outputs " "]]
}

proc CheckSelectedOutputs {} {
    SendCommand [concat check_outputs [SelectedLists]]
}

proc SetButtons {state} {
    foreach b {reachable stats check advanced} { .buttons.$b configure -state $state }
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
    .signals.input.list delete 0 end
    .signals.output.list delete 0 end
}
proc EnableSignalLists {} {
    .signals.input.list configure -state normal
    .signals.output.list configure -state normal
}
proc DisableSignalLists {} {}
proc EnableSignalSelection {} { EnableSignalLists }
proc AddSignalInList {kind name} { .signals.$kind.list insert end $name }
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
