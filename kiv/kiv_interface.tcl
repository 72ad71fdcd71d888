# Starts the interface: selects the module, reads its lists, makes the remote procedures, then
# either builds the simulation interface (source window, main panel, tree, tape window) or, in the
# causality analyser, shows the errors it found.

kivDebug "START IN"
foreach {name value} {panelfontsize small sourcefontsize small allowinputs 1 remote 0 connect_mode panel
        _kivConnectMode panel onbrk 0 inputevent {} stringline {} outputevent {} signalbrowser 0} {
    if {![info exists $name]} { set $name $value }
}
unset name value
TapeResetGlobalState
wm withdraw .

# Tables, fonts and colours, then the user's script.
kiv::utils::Start

set moduleList [modules]
set currentModule [lindex $moduleList 0]
if {$vetch} {
    module_index 0
} elseif {[catch {currentmodule $currentModule} message]} {
    Alert $message -type error -choice {{Quit {KivExit 1}}}
    KivExit 1
}
foreach kind {pureinput valuedinput sensor pureoutput valuedoutput purelocal valuedlocal purereturn
        valuedreturn puretrap valuedtrap} {
    set gList($kind) [${kind}s]
}
set gList(exec) [execs]
set gList(halt) [halts]
set gList(variable) [variables]
set gList(counter) [counters]
set gList(signal) {}
foreach kind {pureinput valuedinput sensor pureoutput valuedoutput purelocal valuedlocal purereturn
        valuedreturn puretrap valuedtrap} {
    lappend gList(signal) {*}$gList($kind)
}
set valuedsignallist [concat $gList(valuedreturn) $gList(valuedinput) $gList(sensor)]
createRemotes
lassign [instances] numberofinstances rootinstance
foreach item $gList(halt) {
    lassign $item n name instance
    lappend gList(halt,$instance) $n
    set status(halt,$n) 0
}
unset -nocomplain kind item n name instance

if {$vetch} {
    ::kiv::vetch::Display
    KivExit 1
}
if {!$no_source} { raiseinstance $rootinstance }
mainpanel $panelfontsize
updategeometry
# The root's source window goes below the main panel, which it would hide otherwise.
if {!$no_source && [winfo exists [kiv::sources::Text $rootinstance]]} {
    update idletasks
    wm geometry [winfo toplevel [kiv::sources::Text $rootinstance]] \
        +0+[expr {[winfo reqheight .mainpanel] + 40}]
}
set onbrk 0
raisePanel
kivConnectMode $kivinputmode
showtree
TapeRecorder
KivHook KivUserLastWishes
if {$server_mode} { set remote 1 }
kivDebug "START OUT"
