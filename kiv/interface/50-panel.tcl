# The main panel: the module's inputs, sensors, returns, outputs and execs; the input event made
# from the selection and its command-language text; one reaction run through the C side and
# recorded on tape; the display of its results; breakpoints and reset. The secondary windows of
# locals, traps and variables share the panel's column builder.

namespace eval kiv::panel {
    variable sizes {tiny 8 small 9 medium 10 big 12 huge 14}
    variable columns {}        ;# the scrolled columns of the panels, for the geometry
    variable lastevent {}      ;# inputs of the last event, shown again when a tape ends
    variable reactions 0       ;# reactions since the last reset
    variable summary "No reaction yet"
    variable status ""         ;# the status line's text
    variable nomark -*-        ;# what signalvalue shows for a signal that has no value yet
}

# An entry of a value to give shows the no-value mark until a value is typed: the first character
# typed or pasted replaces the mark instead of joining it. The tag comes before the entry's class,
# so the mark is gone when the class inserts the text.
bind KivValueEntry <KeyPress> {::kiv::panel::DropMark %W %A}
bind KivValuePaste <<Paste>> {::kiv::panel::DropMark %W <<Paste>>}

proc ::kiv::panel::ValueEntry {e} {
    bindtags $e [linsert [bindtags $e] 1 KivValueEntry KivValuePaste]
    return $e
}

# what: the character a key types (none for a key that types nothing), or <<Paste>>.
proc ::kiv::panel::DropMark {e what} {
    variable nomark
    if {$what ne "<<Paste>>" && ![string is print -strict $what]} return
    if {[$e instate !readonly] && [$e get] eq $nomark} { $e delete 0 end }
}

proc ::kiv::panel::Fonts {size} {
    variable sizes
    set points [dict get $sizes $size]
    foreach {font weight} {KivPanelFont normal KivPanelBold bold} {
        if {$font ni [font names]} {
            font create $font -family Helvetica -size $points -weight $weight
        } else {
            font configure $font -size $points
        }
    }
    ttk::style configure Kiv.TLabelframe.Label -font KivPanelBold -foreground #204070
    ttk::style configure Tick.TButton -font KivPanelBold -padding {20 6}
    ttk::style configure Kiv.TButton -font KivPanelFont -padding {8 4}
    ttk::style configure ResetActive.TButton -font KivPanelFont -foreground red -padding {8 4}
}

# A titled column of rows that scrolls beyond ten rows. Returns the frame that takes the rows.
proc ::kiv::panel::Column {parent name title} {
    variable columns
    set f [ttk::labelframe $parent.$name -text $title -style Kiv.TLabelframe -padding 4]
    canvas $f.c -highlightthickness 0 -borderwidth 0 -yscrollcommand [list $f.s set] -width 10 -height 10
    ttk::scrollbar $f.s -orient vertical -command [list $f.c yview]
    ttk::frame $f.c.rows
    $f.c create window 0 0 -anchor nw -window $f.c.rows
    grid $f.c -row 0 -column 0 -sticky nsew
    grid rowconfigure $f 0 -weight 1
    grid columnconfigure $f 0 -weight 1
    lappend columns $f
    bind $f.c.rows <Configure> [list ::kiv::panel::FitColumn $f]
    return $f.c.rows
}

proc ::kiv::panel::FitColumn {f} {
    if {![winfo exists $f.c.rows]} return
    set rows [llength [lindex [grid size $f.c.rows] 1]]
    set count [lindex [grid size $f.c.rows] 1]
    set height [winfo reqheight $f.c.rows]
    set rowheight [expr {$count > 0 ? $height / $count : $height}]
    set shown [expr {min(max($count, 2), 10)}]
    $f.c configure -width [winfo reqwidth $f.c.rows] -height [expr {$shown * $rowheight}] \
        -scrollregion [list 0 0 [winfo reqwidth $f.c.rows] $height]
    if {$count > 10} {
        grid $f.s -row 0 -column 1 -sticky ns
    } else {
        grid forget $f.s
    }
}

proc updategeometry {} {
    foreach f $::kiv::panel::columns { ::kiv::panel::FitColumn $f }
    if {$::split_panel && [winfo exists .mainpanel]} {
        update idletasks
        wm resizable .mainpanel 0 0
    }
}

# One row of an input: its default switch, its name, and for valued items its value entry.
proc ::kiv::panel::InputRow {rows item valued {execnum ""}} {
    global sigtable hiloinputs
    lassign $item n name
    set row [lindex [grid size $rows] 1]
    if {![info exists sigtable($n,default)]} { set sigtable($n,default) 0 }
    if {![info exists sigtable($n,var)]} { set sigtable($n,var) $sigtable($n,default) }
    if {$execnum eq ""} {
        set sw [checkbutton $rows.d$n -variable ::sigtable($n,default) -indicatoron 0 -width 1 \
            -text "" -selectcolor red -background blue -borderwidth 1 \
            -command [list ::kiv::panel::DefaultSwitch $n]]
        lappend sigtable(default_buttons) [list $sw $n]
        if {!$hiloinputs} { $sw configure -state disabled -background #c8c8c8 }
        grid $sw -row $row -column 0 -padx {0 4} -sticky w
    }
    set l [label $rows.n$n -text $name -font KivPanelBold -foreground blue -anchor w -cursor hand2]
    set sigtable($n,ilab) $l
    bind $l <ButtonPress-1> [list inputselpress $n {*}[expr {$execnum eq "" ? "" : [list ret $execnum]}]]
    bind $l <ButtonRelease-1> inputselrelease
    bind $l <Double-ButtonPress-1> [list dblinputsel $n]
    grid $l -row $row -column 1 -sticky w
    if {$valued} {
        if {![info exists sigtable($n,edit)]} { set sigtable($n,edit) "" }
        set e [ValueEntry [ttk::entry $rows.v$n -width 10 -font KivPanelFont -textvariable ::sigtable($n,edit)]]
        set sigtable($n,ival) $e
        bind $e <Return> [list ::kiv::panel::Select $n 1]
        grid $e -row $row -column 2 -sticky we -padx {6 0}
    }
    ShowSelection $n
}

# One read-only row: outputs, locals, traps and variables.
proc ::kiv::panel::ShowRow {rows key name valued side} {
    global sigtable vartable
    set row [lindex [grid size $rows] 1]
    set l [label $rows.n$key -text $name -font KivPanelBold -foreground blue -anchor w]
    grid $l -row $row -column 0 -sticky w
    set e ""
    if {$valued} {
        set e [ttk::entry $rows.v$key -width 10 -font KivPanelFont -state readonly]
        bind $e <ButtonPress-1> [list ::kiv::panel::PopValue $e %X %Y]
        bind $e <ButtonRelease-1> unshow
        grid $e -row $row -column 1 -sticky we -padx {6 0}
    }
    if {$side eq "var"} {
        set vartable($key,val) $e
    } else {
        set sigtable($key,$side) $l
        if {$valued} { set sigtable($key,oval) $e }
    }
}

proc ::kiv::panel::PopValue {e x y} {
    genericshow .kivshow [$e get] $x $y KivPanelFont lightyellow
}

proc ::kiv::panel::SetEntry {e text} {
    if {$e eq "" || ![winfo exists $e]} return
    $e state !readonly
    $e delete 0 end
    $e insert 0 $text
    $e state readonly
}

# mainpanel ?size? ?position?: builds the panel; the selection and edited values are kept.
proc mainpanel {{size ""} {position ""}} {
    global gList currentModule split_panel server_mode rootinstance sigtable
    if {$size eq ""} { set size $::panelfontsize }
    set ::panelfontsize $size
    ::kiv::panel::Fonts $size
    set ::kiv::panel::columns {}
    array unset sigtable *,ilab
    set sigtable(default_buttons) {}
    foreach w {.mainpanel .inputs .outputs .locals .traps .variables} { catch {destroy $w} }
    set top [toplevel .mainpanel -padx 6 -pady 6]
    wm title $top "$currentModule simulation main panel"
    wm protocol $top WM_DELETE_WINDOW quit
    if {$position ne ""} { wm geometry $top $position }
    ::kiv::panel::Menus $top
    if {$server_mode} {
        ttk::label $top.status -relief sunken -anchor w -padding 4 -font KivPanelFont \
            -textvariable ::kiv::panel::status
        pack $top.status -fill x -pady {0 4}
    }
    if {$split_panel} {
        foreach {w title} [list .inputs "$currentModule inputs" .outputs "$currentModule outputs"] {
            toplevel $w -padx 6 -pady 6
            wm title $w $title
            wm protocol $w WM_DELETE_WINDOW [list wm withdraw $w]
        }
        set in .inputs
        set out .outputs
    } else {
        ttk::frame $top.io
        pack $top.io -fill both -expand 1
        set in [ttk::frame $top.io.in]
        set out [ttk::frame $top.io.out]
        ttk::separator $top.io.sep -orient vertical
        pack $in -side left -fill both -anchor n
        pack $top.io.sep -side left -fill y -padx 8
        pack $out -side left -fill both -expand 1 -anchor n
    }
    set k 0
    foreach {kind title valued} {pureinput "Pure Inputs" 0 valuedinput "Valued Inputs" 1 sensor Sensors 1} {
        if {[llength $gList($kind)] == 0} continue
        set rows [::kiv::panel::Column $in c$kind $title]
        foreach item $gList($kind) {
            if {$kind eq "sensor"} {
                ::kiv::panel::SensorRow $rows $item
            } else {
                ::kiv::panel::InputRow $rows $item $valued
            }
        }
        pack $in.c$kind -side left -fill y -anchor n -padx 3
        incr k
    }
    if {$k == 0} { pack [ttk::label $in.none -text "No input" -font KivPanelFont -padding 8] }
    foreach {kind title valued} {valuedoutput "Valued Outputs" 1 pureoutput "Pure Outputs" 0} {
        if {[llength $gList($kind)] == 0} continue
        set rows [::kiv::panel::Column $out c$kind $title]
        foreach item $gList($kind) {
            ::kiv::panel::ShowRow $rows [lindex $item 0] [lindex $item 1] $valued olab
        }
        pack $out.c$kind -side left -fill y -anchor n -padx 3
    }
    if {[llength $gList(exec)] > 0} { ::kiv::panel::ExecPanel $top }
    ttk::frame $top.bottom -padding {0 8 0 0}
    ttk::button $top.bottom.tick -text tick -style Tick.TButton -command tick
    ttk::button $top.bottom.reset -text reset -style Kiv.TButton -command {reset}
    ttk::button $top.bottom.recorder -text recorder -style Kiv.TButton -command TapeRecorder
    pack $top.bottom.tick -side left -fill x -expand 1
    pack $top.bottom.reset $top.bottom.recorder -side left -padx {6 0}
    pack $top.bottom -fill x -side bottom
    # The last reaction: its number, its event and what it emitted, over a few lines at most.
    ttk::label $top.last -textvariable ::kiv::panel::summary -font KivPanelFont -foreground #404040 \
        -anchor w -padding {2 4 2 0} -wraplength [font measure KivPanelFont [string repeat 0 60]]
    pack $top.last -fill x -side bottom -before $top.bottom
    if {$server_mode} {
        $top.bottom.tick state disabled
        $top.bottom.reset state disabled
    }
    foreach {w kinds title} {.locals {purelocal "Pure Locals" valuedlocal "Valued Locals"} locals
            .traps {puretrap "Pure Traps" valuedtrap "Valued Traps"} traps
            .variables {variable Variables} variables} {
        ::kiv::panel::SecondaryWindow $w $kinds $title
    }
    bind all <Control-r> {reset}
    bind all <Control-q> {quit}
    bind all <Control-m> {raisePanel}
    bind all <Control-j> {raisePanel}
    updategeometry
    updatedisplay
    return $top
}

# The status line of the panel (server mode); a text given before the panel is built waits for it.
proc panelStatus {text} {
    set ::kiv::panel::status [kiv::utils::Cut $text 160]
}

proc ::kiv::panel::SensorRow {rows item} {
    global sigtable
    lassign $item n name
    set row [lindex [grid size $rows] 1]
    set l [label $rows.n$n -text $name -font KivPanelBold -foreground #204070 -anchor w]
    set sigtable($n,ilab) $l
    if {![info exists sigtable($n,edit)]} { set sigtable($n,edit) [Typed [signalvalue $n]] }
    set e [ValueEntry [ttk::entry $rows.v$n -width 10 -font KivPanelFont -textvariable ::sigtable($n,edit)]]
    set sigtable($n,ival) $e
    grid $l -row $row -column 0 -sticky w
    grid $e -row $row -column 1 -sticky we -padx {6 0}
}

proc ::kiv::panel::ExecPanel {top} {
    global gList exectable
    set rows [Column $top cexec Execs]
    foreach item $gList(exec) {
        lassign $item task e retname ret
        set row [lindex [grid size $rows] 1]
        set exectable($e,return) $ret
        if {![info exists exectable($e,values)]} { set exectable($e,values) {} }
        set exectable($e,sigsk) [canvas $rows.s$e -width 12 -height 12 -highlightthickness 0]
        set exectable($e,lab) [label $rows.t$e -text "$task (#$e)" -font KivPanelBold -anchor w]
        ttk::button $rows.a$e -text (.) -width 3 -command [list ::kiv::panel::ShowArgs $e]
        label $rows.r$e -text -> -font KivPanelFont
        grid $rows.s$e $rows.t$e $rows.a$e $rows.r$e -row $row -sticky w -padx 2
        set retitem [lsearch -index 0 -inline [concat $gList(purereturn) $gList(valuedreturn)] $ret]
        set cell [ttk::frame $rows.f$e]
        ::kiv::panel::InputRow $cell $retitem [expr {[lsearch -index 0 $gList(valuedreturn) $ret] >= 0}] $e
        grid $cell -row $row -column 4 -sticky w
    }
    pack $top.cexec -fill x -pady {6 0}
}

# The arguments of an exec while it runs: its reference arguments by name, then its value arguments.
proc ::kiv::panel::ShowArgs {e} {
    set task [lindex [lsearch -index 1 -inline $::gList(exec) $e] 0]
    if {[catch {taskargs ref $e} references] || [catch {taskargs val $e} values]} {
        Alert "Arguments of exec #$e: not active" -type info -choice {{OK {}}}
        return
    }
    set lines [list "Arguments of exec #$e ($task)"]
    if {[llength $references] > 0} {
        lappend lines "reference:"
        foreach pair $references { lappend lines "    [lindex $pair 0] = [kiv::utils::Cut [lindex $pair 1]]" }
    }
    if {[llength $values] > 0} {
        lappend lines "value:"
        foreach value $values { lappend lines "    [kiv::utils::Cut $value]" }
    }
    Alert [join $lines \n] -type info -best -choice {{OK {}}}
}

# A value as the module shows it made the text a user types for it: a string is shown between
# quotes, its own quotes doubled, and none of these quotes is part of the value.
proc ::kiv::panel::Typed {shown} {
    if {[regexp {^"((?:[^"]|"")*)"$} $shown -> inner]} { return [string map {{""} {"}} $inner] }
    return $shown
}

proc ::kiv::panel::SecondaryWindow {w kinds title} {
    global gList
    set count 0
    foreach {kind heading} $kinds { incr count [llength $gList($kind)] }
    if {$count == 0} {
        catch {.mainpanel.menu.windows entryconfigure [string totitle $title] -state disabled}
        return
    }
    catch {destroy $w}
    otherwin $w KivPanelFont
    wm title $w "$::currentModule $title"
    set parent $w.f
    foreach {kind heading} $kinds {
        if {[llength $gList($kind)] == 0} continue
        set rows [Column $parent c$kind $heading]
        foreach item $gList($kind) {
            if {$kind eq "variable"} {
                ShowRow $rows [lindex $item 0] [lindex $item 1] 1 var
            } else {
                ShowRow $rows [lindex $item 0] [lindex $item 1] [string match valued* $kind] olab
            }
        }
        pack $parent.c$kind -side left -fill y -padx 3 -anchor n
    }
    KivHook Kiv[string totitle $title]LastWishes
}

proc ::kiv::panel::Menus {top} {
    global currentModule rootinstance server_mode split_panel
    set m [menu $top.menu -tearoff 0]
    $top configure -menu $m
    menu $m.commands -tearoff 0
    $m add cascade -label Commands -menu $m.commands
    $m.commands add checkbutton -label "Signal Browser" -variable ::signalbrowser \
        -command ::kiv::panel::SignalBrowser
    if {!$server_mode} {
        $m.commands add checkbutton -label "High/Low Inputs" -variable ::hiloinputs \
            -command {mainpanel $::panelfontsize +[winfo x .mainpanel]+[winfo y .mainpanel]}
    }
    $m.commands add checkbutton -label "Keep Inputs" -variable ::keepinputs
    $m.commands add command -label "Clear Inputs" -command resetpanelinputs
    $m.commands add command -label "Remove Breakpoints" -command resetbreakpoints
    $m.commands add command -label Recorder -command TapeRecorder
    $m.commands add separator
    $m.commands add command -label Quit -command quit -accelerator Ctrl+Q
    menu $m.fonts -tearoff 0
    $m add cascade -label Fonts -menu $m.fonts
    foreach {label command} {"PANELS FONT" newpanelfontsize "SOURCE FONT" newfontsize} {
        $m.fonts add command -label $label -state disabled
        foreach size [dict keys $::kiv::panel::sizes] {
            $m.fonts add radiobutton -label "   $size" -value $size \
                -variable [expr {$command eq "newpanelfontsize" ? "::panelfontsize" : "::sourcefontsize"}] \
                -command [list $command $size]
        }
    }
    menu $m.windows -tearoff 0 -postcommand [list ::kiv::panel::WindowsMenu $m.windows]
    $m add cascade -label Windows -menu $m.windows
    ::kiv::panel::WindowsMenu $m.windows
    $m add command -label Info -command ::kiv::panel::Info
    $m add command -label Help -command {if {[info commands help] ne ""} { help "THE MAIN PANEL MENUS" }}
    bind $top <Triple-ButtonPress-1> ::kiv::panel::MiniDebugger
}

proc ::kiv::panel::WindowsMenu {m} {
    global gList currentModule rootinstance split_panel
    $m delete 0 end
    if {$split_panel} {
        $m add command -label Inputs -command {wm deiconify .inputs; raise .inputs}
        $m add command -label Outputs -command {wm deiconify .outputs; raise .outputs}
    }
    $m add command -label "Program Tree" -command showtree
    foreach {label w} {Locals .locals Traps .traps Variables .variables} {
        $m add command -label $label -command [list ::kiv::panel::Raise $w] \
            -state [expr {[winfo exists $w] ? "normal" : "disabled"}]
    }
    $m add separator
    $m add command -label "$currentModule #$rootinstance" -command [list raiseinstance $rootinstance] \
        -state [expr {$::no_source ? "disabled" : "normal"}]
    foreach w [lsort -dictionary [winfo children .]] {
        if {[regexp {^\.f(\d+)$} $w -> i] && $i != $rootinstance} {
            $m add command -label "[lindex [sourceinfo $i] 2] #$i" -command [list raiseinstance $i]
        }
    }
}

proc ::kiv::panel::Raise {w} { wm deiconify $w; raise $w }

proc ::kiv::panel::Info {} {
    Alert [kivinfo] -type info -best -choice {{OK {}}}
}

proc ::kiv::panel::MiniDebugger {} {
    if {[file readable minidbg.tcl]} {
        uplevel #0 {source minidbg.tcl}
        if {[info commands minidbg] ne ""} { minidbg }
    }
}

proc ::kiv::panel::SignalBrowser {} {
    if {[info commands startsignalbrowse] eq ""} return
    if {$::signalbrowser} { runsignalbrowse } else { stopsignalbrowse }
}

proc newpanelfontsize {{size ""}} {
    if {$size eq ""} { set size $::panelfontsize }
    set position ""
    if {[winfo exists .mainpanel]} { set position +[winfo x .mainpanel]+[winfo y .mainpanel] }
    mainpanel $size $position
}

proc newfontsize {{size ""}} {
    if {$size eq ""} { set size $::sourcefontsize }
    set ::sourcefontsize $size
    if {[info commands MT_SetFont] ne "" && [winfo exists .kivtree]} { MT_SetFont $size; MT_DrawTree }
    if {[info commands setsourcefont] ne ""} { setsourcefont $size }
}

# --- selection ------------------------------------------------------------------------------------

proc ::kiv::panel::ShowSelection {n} {
    global sigtable
    if {[info exists sigtable($n,ilab)] && [winfo exists $sigtable($n,ilab)]} {
        $sigtable($n,ilab) configure -foreground [expr {$sigtable($n,var) ? "red" : "blue"}]
    }
}

proc ::kiv::panel::Select {n on} {
    set ::sigtable($n,var) $on
    ShowSelection $n
}

proc ::kiv::panel::DefaultSwitch {n} {
    global sigtable
    if {!$::allowinputs} {
        bell
        set sigtable($n,default) [expr {!$sigtable($n,default)}]
        return
    }
    Select $n $sigtable($n,default)
}

proc inputselpress {n args} {
    if {$::remote} return
    if {!$::allowinputs} {
        bell
        if {[info exists ::currentpopup] && [winfo exists $::currentpopup]} { raise $::currentpopup }
        return
    }
    set ::kiv::panel::pressed [list $n {*}$args]
    ::kiv::panel::Select $n [expr {!$::sigtable($n,var)}]
}

proc inputselrelease {} {
    if {![info exists ::kiv::panel::pressed]} return
    set pressed $::kiv::panel::pressed
    unset ::kiv::panel::pressed
    lassign $pressed n kind e
    if {$kind ne "ret" || !$::sigtable($n,var)} return
    if {![isactiveexec $e]} {
        ::kiv::panel::Select $n 0
    } elseif {![::kiv::panel::EditRefArgs $e]} {
        ::kiv::panel::Select $n 0
    }
}

proc panelinputselpress {} { set ::kiv::panel::panelpress 1 }
proc panelinputselrelease {} { set ::kiv::panel::panelpress 0 }

proc dblinputsel {n} {
    if {$::remote || !$::allowinputs} return
    ::kiv::panel::Select $n 1
    runsimulation
}

# The reference arguments of an active exec, edited in a dialog; 1 when accepted.
proc ::kiv::panel::EditRefArgs {e} {
    global exectable
    set pairs [taskargs ref $e]
    if {[llength $pairs] == 0} { return 1 }
    set w .refargedit_$e
    catch {destroy $w}
    toplevel $w -padx 10 -pady 8
    wm title $w "Reference arguments edition"
    set task [lindex [lsearch -index 1 -inline $::gList(exec) $e] 0]
    ttk::label $w.title -text "$task (#$e)" -font KivPanelBold
    ttk::label $w.sub -text "Edit arguments values" -font KivPanelFont
    grid $w.title - -sticky w
    grid $w.sub - -sticky w
    set k 0
    foreach pair $pairs {
        lassign $pair name value
        set ::kiv::panel::refarg($k) [Typed $value]
        label $w.l$k -text $name -font KivPanelFont
        ValueEntry [ttk::entry $w.e$k -textvariable ::kiv::panel::refarg($k) -width 14]
        grid $w.l$k $w.e$k -sticky w -pady 1
        incr k
    }
    ttk::frame $w.b
    ttk::button $w.b.ok -text OK -command {set ::kiv::panel::refanswer 1}
    ttk::button $w.b.cancel -text Cancel -command {set ::kiv::panel::refanswer 0}
    pack $w.b.ok $w.b.cancel -side left -padx 6
    grid $w.b - -pady {8 0}
    CenterWindowOnScreen $w
    while 1 {
        set ::kiv::panel::refanswer ""
        vwait ::kiv::panel::refanswer
        if {!$::kiv::panel::refanswer} { destroy $w; return 0 }
        set values {}
        for {set i 0} {$i < $k} {incr i} { lappend values $::kiv::panel::refarg($i) }
        if {![catch {checktaskrefargs $e $values} bad]} break
        for {set i 0} {$i < $k} {incr i} { $w.l$i configure -foreground black }
        foreach position $bad { catch {$w.l$position configure -foreground orange} }
        set what [expr {[llength $bad] > 1 ? "values" : "value"}]
        Alert "Task referenced arguments\nBad returned $what\nPlease correct" -type warning -choice {{OK {}}}
    }
    set exectable($e,values) $values
    destroy $w
    return 1
}

# --- the input event ------------------------------------------------------------------------------

# The event of the panel's selection: {event text errors}.
proc seteventFromPanel {} {
    global gList sigtable exectable
    set event {}
    set words {}
    set errors 0
    foreach item $gList(pureinput) {
        lassign $item n name
        if {$sigtable($n,var)} { lappend event $n; lappend words $name }
    }
    foreach item $gList(valuedinput) {
        lassign $item n name
        if {!$sigtable($n,var)} continue
        if {![::kiv::panel::ValuedWord $n $name event words]} { incr errors }
    }
    foreach item $gList(exec) {
        lassign $item task e retname ret
        if {![info exists sigtable($ret,var)] || !$sigtable($ret,var)} continue
        if {[lsearch -index 0 $gList(valuedreturn) $ret] >= 0} {
            if {![::kiv::panel::ValuedWord $ret $retname event words]} { incr errors }
        } else {
            lappend event $ret
            lappend words $retname
        }
        if {![::kiv::panel::ReturnValues $e $task $retname]} {
            incr errors
        } elseif {[llength $exectable($e,values)] > 0} {
            set quoted {}
            foreach value $exectable($e,values) { lappend quoted [quotestring $value] }
            # The values stay quoted on tape: a blank or a quote inside one is the value's own.
            lappend words "return ( [join $quoted " , "] )"
        }
    }
    foreach item $gList(sensor) {
        lassign $item n name
        set value $sigtable($n,edit)
        if {$value eq [::kiv::panel::Typed [signalvalue $n]]} continue
        if {[catch {checkinputvalue $n $value} message]} {
            Alert $message -type warning -choice {{OK {}}}
            incr errors
            continue
        }
        lappend event [list $n $value]
        lappend words "$name=[quotestring $value]"
    }
    return [list $event [join $words " "] $errors]
}

# The reference values that the return of exec e carries: those entered for it, else, while the
# exec runs, the values its reference arguments hold, which the return then leaves as they are. A
# return goes with a value for each reference argument, or not at all: 0 when an argument has no
# value yet (nothing says what the task gave it).
proc ::kiv::panel::ReturnValues {e task retname} {
    global exectable
    if {[llength $exectable($e,values)] > 0 || [catch {taskargs ref $e} pairs]} { return 1 }
    set values {}
    set unknown {}
    foreach pair $pairs {
        lassign $pair name value
        if {$value eq $::kiv::panel::nomark} { lappend unknown $name }
        lappend values [Typed $value]
    }
    if {[llength $unknown] > 0} {
        Alert "$retname of $task (#$e): no value for [join $unknown {, }]\nSelect $retname to give its reference arguments" \
            -type warning -choice {{OK {}}}
        return 0
    }
    set exectable($e,values) $values
    return 1
}

proc ::kiv::panel::ValuedWord {n name eventVar wordsVar} {
    upvar 1 $eventVar event $wordsVar words
    set value $::sigtable($n,edit)
    if {[catch {checkinputvalue $n $value} message]} {
        Alert $message -type warning -choice {{OK {}}}
        return 0
    }
    lappend event [list $n $value]
    lappend words "$name=[quotestring $value]"
    return 1
}

proc setevent {} {
    if {$::connect_mode eq "file"} {
        Alert "seteventFromFile not yet implemented" -type info -choice {{OK {}}}
        return {{} {} 1}
    }
    return [seteventFromPanel]
}

# --- reactions ------------------------------------------------------------------------------------

proc tick {} {
    if {$::server_mode || $::remote || !$::allowinputs} { bell; return }
    runsimulation
}

proc runselection {} { runsimulation }

proc ::kiv::panel::StopPlayer {} {
    if {[TapeRecorderIsPlaying]} { TapeRecorderExternalStop }
}

proc ::kiv::panel::BreakpointAlert {} {
    StopPlayer
    Alert "Breakpoint reached" -type BP -choice {{OK {set ::onbrk 0}}}
}

proc runsimulation {{event ""}} {
    global code sigtable exectable gList inputevent stringline outputevent onbrk
    if {$onbrk} { ::kiv::panel::BreakpointAlert }
    if {$event eq ""} {
        lassign [setevent] event text errors
        if {$errors > 0} return
    } else {
        set text [kivquasmevent_text $event]
    }
    if {[catch {checkevent {*}[lmap item $event {lindex $item 0}]} message]} {
        Alert " BAD INPUT EVENT :\n\n$message" -type warning -choice {{OK {}}}
        ::kiv::panel::StopPlayer
        return
    }
    foreach item $gList(exec) {
        set e [lindex $item 1]
        if {[llength $exectable($e,values)] > 0} {
            settaskrefargs $e $exectable($e,values)
            set exectable($e,values) {}
        }
    }
    set inputevent $event
    set stringline $text
    set ::kiv::panel::lastevent $event
    KivHook userBeforeRun
    register $text
    set status [catch {run {*}$event} message]
    set outputevent [getoutputs]
    set emitted [kivquasmoutput output]
    register "% Outputs: $emitted" 0
    incr ::kiv::panel::reactions
    set shown [::kiv::panel::OutputText $outputevent]
    set ::kiv::panel::summary "Reaction $::kiv::panel::reactions:  [kiv::utils::Cut [expr {$text eq "" ? ";" : $text}]]  \u2192  [kiv::utils::Cut [expr {$shown eq "" ? "no output" : $shown}]]"
    register "%" 0
    KivHook userAfterRun
    set silent [expr {$::connect_mode eq "silent"}]
    if {$status == $code(__CAUSALITY_ERROR_CODE)} {
        shownets
        if {[info commands Causality] ne ""} { Causality }
        ::kiv::panel::StopPlayer
        return
    }
    # The display of the outputs, locals and traps is made again by updatedisplay, which every
    # reaction shown ends with.
    if {!$silent && !$::keepinputs && !$::remote} { resetpanelinputs }
    switch -- $status {
        -1 - 0 {
            if {!$silent} { updatedisplay }
            if {$onbrk} { ::kiv::panel::BreakpointAlert }
            if {$status == -1} {
                Alert "End of module reached" -type warning -choice {{Reset {reset forced}} {Quit quit}}
            }
        }
        1 - 2 {
            updatedisplay
            ::kiv::panel::StopPlayer
            Alert $message -type error -choice {{"Reset whole simulation" {reset forced}}}
        }
        5 {
            updatedisplay
            ::kiv::panel::StopPlayer
            Alert $message -type error -choice {{OK {}}}
        }
        default {
            updatedisplay
            ::kiv::panel::StopPlayer
            Alert $message -type error -choice {{OK {}}}
        }
    }
}

# The outputs among the emitted signals that getoutputs gives, as the text simulator prints them:
# a valued one with its value as the module shows it (a string quoted, a number not).
proc ::kiv::panel::OutputText {emitted} {
    foreach kind {pureoutput valuedoutput} {
        foreach item $::gList($kind) { set name([lindex $item 0]) [lindex $item 1] }
    }
    set words {}
    foreach item $emitted {
        set n [lindex $item 0]
        if {![info exists name($n)]} continue
        lappend words [expr {[llength $item] > 1 ? "$name($n)([lindex $item 1])" : $name($n)}]
    }
    return [join $words " "]
}

# The text of an event given as a list (for runsimulation called with an event).
proc kivquasmevent_text {event} {
    set words {}
    foreach item $event {
        set n [lindex $item 0]
        set name [::kiv::panel::SignalName $n]
        if {[llength $item] == 1} { lappend words $name } else {
            lappend words "$name=[quotestring [lindex $item 1]]"
        }
    }
    return [join $words " "]
}

proc ::kiv::panel::SignalName {n} {
    set item [lsearch -index 0 -inline $::gList(signal) $n]
    return [lindex $item 1]
}

# --- display --------------------------------------------------------------------------------------

proc resetpanelinputs {} {
    global gList sigtable
    foreach kind {pureinput valuedinput purereturn valuedreturn} {
        foreach item $gList($kind) {
            set n [lindex $item 0]
            if {![info exists sigtable($n,default)]} { set sigtable($n,default) 0 }
            set sigtable($n,var) [expr {$::hiloinputs ? $sigtable($n,default) : 0}]
            ::kiv::panel::ShowSelection $n
        }
    }
    resetbutton inactive
}

proc resetbutton {state} {
    if {$::server_mode || ![winfo exists .mainpanel.bottom.reset]} return
    .mainpanel.bottom.reset configure -style [expr {$state eq "active" ? "ResetActive.TButton" : "Kiv.TButton"}]
}

proc ::kiv::panel::Paint {kinds side colour} {
    foreach kind $kinds {
        foreach item $::gList($kind) {
            set n [lindex $item 0]
            if {[info exists ::sigtable($n,$side)] && [winfo exists $::sigtable($n,$side)]} {
                $::sigtable($n,$side) configure -foreground $colour
            }
        }
    }
}

proc resetoutputs {} { ::kiv::panel::Paint {pureoutput valuedoutput} olab blue }
proc resetlocals {} { ::kiv::panel::Paint {purelocal valuedlocal} olab blue }
proc resettraps {} { ::kiv::panel::Paint {puretrap valuedtrap} olab blue }

proc resetpanel {} {
    global gList sigtable
    resetpanelinputs
    resetoutputs
    resetlocals
    resettraps
    foreach item $gList(sensor) {
        set n [lindex $item 0]
        set sigtable($n,edit) [::kiv::panel::Typed [signalvalue $n]]
    }
    setovalues
    setvariables
    setexecs
}

proc setivalues {} {
    global gList sigtable
    foreach kind {valuedinput valuedreturn} {
        foreach item $gList($kind) {
            set n [lindex $item 0]
            if {!$sigtable($n,var) && [info exists sigtable($n,ival)]} {
                catch {set sigtable($n,edit) [::kiv::panel::Typed [signalvalue $n]]}
            }
        }
    }
}

proc setovalues {} {
    global gList sigtable
    foreach kind {valuedoutput valuedlocal valuedtrap} {
        foreach item $gList($kind) {
            set n [lindex $item 0]
            if {[info exists sigtable($n,oval)]} {
                ::kiv::panel::SetEntry $sigtable($n,oval) [expr {[catch {signalvalue $n} v] ? "" : $v}]
            }
        }
    }
}

proc setvariables {} {
    global gList vartable
    foreach item $gList(variable) {
        set n [lindex $item 0]
        if {[info exists vartable($n,val)]} {
            ::kiv::panel::SetEntry $vartable($n,val) [expr {[catch {variablevalue $n} v] ? "" : $v}]
        }
    }
}

proc setexecs {} {
    global gList exectable
    foreach item $gList(exec) {
        set e [lindex $item 1]
        if {![info exists exectable($e,lab)] || ![winfo exists $exectable($e,lab)]} continue
        lassign [execstatus $e] flags state
        $exectable($e,lab) configure -foreground [dict get {A red W orange I black} $state]
        set c $exectable($e,sigsk)
        $c delete all
        set size [dict get {tiny 6 small 8 medium 10 big 12 huge 14} $::panelfontsize]
        $c configure -width $size -height $size
        switch -- $flags {
            S { $c create rectangle 0 0 $size $size -fill red -outline red }
            K { $c create rectangle 0 0 $size $size -fill black -outline black }
            SK {
                $c create polygon 0 0 $size 0 0 $size -fill black
                $c create polygon $size 0 $size $size 0 $size -fill red
            }
        }
    }
}

proc updatedisplay {} {
    global sigtable
    resetoutputs
    resetlocals
    resettraps
    foreach item [getoutputs] {
        set n [lindex $item 0]
        if {[info exists sigtable($n,olab)] && [winfo exists $sigtable($n,olab)]} {
            $sigtable($n,olab) configure -foreground red
        }
    }
    # updatesource shows the nets as well.
    updatesource
    if {[info commands updatetree] ne "" && [winfo exists .kivtree]} { updatetree }
    setivalues
    setovalues
    setvariables
    setexecs
}

# Marks breakpoints and active items in the open source windows and notes a breakpoint reached.
proc updatesource {} {
    global status gList onbrk numberofinstances
    variable ::kiv::panel::painted
    # The pauses and signals of the last reaction go back to their resting colour first.
    if {[info exists painted]} {
        foreach {kind n} $painted { colorsourcepoint $kind $n inactive }
    }
    set painted {}
    set gList(activebreak) {}
    for {set i 0} {$i < $numberofinstances} {incr i} {
        foreach n [breakpoints $i] { set status(halt,$n) 1 }
        foreach n [instance_activehalts $i] {
            if {[info exists status(halt,$n)] && $status(halt,$n)} {
                set onbrk 1
                lappend gList(activebreak) $n
            }
            lappend painted halt $n
        }
        foreach n [instance_activesignals $i] { lappend painted sig $n }
    }
    foreach item $::inputevent { lappend painted sig [lindex $item 0] }
    foreach {kind n} $painted { colorsourcepoint $kind $n active }
    shownets
}

# --- breakpoints ----------------------------------------------------------------------------------

proc setbreakpoint {n} { togglebreakpoint $n 1 }
proc resetbreakpoint {n} { togglebreakpoint $n 0 }

proc togglebreakpoint {n {on ""}} {
    global status
    if {$::vetch || $::server_mode} return
    if {$on eq ""} { set on [expr {!([info exists status(halt,$n)] && $status(halt,$n))}] }
    setbreak $n $on
    set status(halt,$n) $on
    if {!$on} { ::kiv::panel::CloseBreakpointAlert }
    # A breakpoint set on the pause where the module stands now is reached by a reaction, not by
    # setting it.
    set reached $::onbrk
    updatesource
    set ::onbrk $reached
    if {[winfo exists .kivtree]} { updatetree }
}

proc ::kiv::panel::CloseBreakpointAlert {} {
    if {[llength [brokeninstances]] == 0 && [winfo exists .alert]
            && [wm title .alert] eq "Warning Window" && [winfo exists .alert.buttons.b0]} {
        .alert.buttons.b0 invoke
    }
}

proc ::kiv::panel::AllBreakpoints {} {
    set all {}
    for {set i 0} {$i < $::numberofinstances} {incr i} { lappend all {*}[breakpoints $i] }
    return $all
}

proc resetbreakpoints {} {
    global status
    foreach n [::kiv::panel::AllBreakpoints] { setbreak $n 0 }
    foreach name [array names status halt,*] { set status($name) 0 }
    ::kiv::panel::CloseBreakpointAlert
    updatesource
    if {[winfo exists .kivtree]} { updatetree }
}

proc resetinstancebreakpoints {mode instance} {
    global status
    resetBP $mode $instance
    foreach name [array names status halt,*] { set status($name) 0 }
    foreach n [::kiv::panel::AllBreakpoints] { set status(halt,$n) 1 }
    ::kiv::panel::CloseBreakpointAlert
    updatesource
    if {[winfo exists .kivtree]} { updatetree }
}

# --- reset and quit -------------------------------------------------------------------------------

proc reset {{forced ""}} {
    if {!$::allowinputs && !$::remote && $forced eq ""} { bell; return }
    KivHook userReset
    set ::inputevent {}
    set ::stringline ""
    set ::onbrk 0
    resetautomaton
    set ::kiv::panel::reactions 0
    set ::kiv::panel::summary "Reset"
    resetpanel
    register "!reset"
    updatesource
    if {[winfo exists .kivtree]} { updatetree }
}

proc quit {} {
    catch {::kiv::panel::StopPlayer}
    KivExit [expr {$::vetch ? 1 : 0}]
}
