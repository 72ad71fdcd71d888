# Source windows: one per module instance, the source text with a tag on every item the simulator
# animates (signals, variables, pauses, sub-instances, watched statements, net source points), the
# colouring of those items, the value pop-ups, signal browsing, and scrolled lists of widgets.

namespace eval kiv::sources {
    # Signal lists whose items are declared in an instance.
    variable signalKinds {
        pureinputs valuedinputs sensors pureoutputs valuedoutputs purelocals valuedlocals
        purereturns valuedreturns puretraps valuedtraps
    }
    variable browsePhase 0
    variable browseJob ""
}

proc kiv::sources::Globals {} {
    kivDebug "FILEVIEW IN"
    global windowlist watchingindex last_preference browsecolor1 browsecolor2 browseperiod
    global browsestarted signalbrowser gList
    set windowlist {}
    set watchingindex 0
    set last_preference greenandpink
    set browsecolor1 $::color(sigbrowse,on)
    set browsecolor2 ""
    set browseperiod 500
    set browsestarted 0
    if {![info exists signalbrowser]} { set signalbrowser 0 }
    set gList(watching) {}
    kivDebug "FILEVIEW OUT"
}

# The text widget of an instance's window.
proc kiv::sources::Text {i} { return .f$i.f.text }

# The text widget of the window holding item n of a kind, or "" when that window is not open.
proc kiv::sources::TextOf {kind n} {
    global textroot
    if {![info exists textroot($kind,$n)]} { return "" }
    set t [Text $textroot($kind,$n)]
    if {![winfo exists $t]} { return "" }
    return $t
}

# Tags the word at a position; ":=" and "||" take their two characters, "?" one.
proc kiv::sources::TagAt {t tag position} {
    set c [$t get $position]
    switch -- $c {
        : - | { set end "$position + 2 chars" }
        ? { set end "$position + 1 chars" }
        default {
            set end [$t index "$position wordend"]
            if {[$t compare $end == $position]} { set end "$position + 1 chars" }
        }
    }
    $t tag add $tag $position $end
}

# The items of one instance among a list of interface items.
proc kiv::sources::ItemsOf {items i} {
    set mine {}
    foreach item $items {
        if {[lindex $item 2] == $i} { lappend mine $item }
    }
    return $mine
}

# Tags an interface item of instance i whose value pops up while the left button is down (kind
# var or sig); answers its index.
proc kiv::sources::TagValue {t i kind item show} {
    lassign $item n name instance position
    set ::textroot($kind,$n) $i
    TagAt $t TAG$kind$n $position
    $t tag configure TAG$kind$n -foreground $::color($kind,inactive)
    $t tag bind TAG$kind$n <ButtonPress-1> [list $show $n]
    $t tag bind TAG$kind$n <ButtonRelease-1> unshow
    return $n
}

# The readable path of an instance's source file, or "" when the user gives up.
proc kiv::sources::FindFile {directory file} {
    set path [file join $directory $file]
    if {[file readable $path]} { return $path }
    set path [file join $::sourcedir $file]
    while {![file readable $path]} {
        set filename $path
        if {[Alert "Can't read $filename - Browse ?" -type warning -choice {{OK {}} {Cancel {}}}] != 0} {
            return ""
        }
        set chosen [tk_getOpenFile -title "Browsing for $filename" -defaultextension .zmbl \
                        -filetypes {{Zembril .zmbl}} -initialdir [file dirname $path] \
                        -initialfile [file tail $path]]
        if {$chosen ne ""} { set path $chosen }
    }
    return $path
}

# Builds the window of instance i; 1 when built, 0 when the user gave up finding the file.
proc createinstance {i} {
    global textroot watchtable gList watchingindex windowlist color font fontsize no_parse
    lassign [sourceinfo $i] directory file module first last
    set filename [kiv::sources::FindFile $directory $file]
    if {$filename eq ""} { return 0 }
    set in [open $filename r]
    set lines [split [read $in] \n]
    close $in
    if {[llength $lines] && [lindex $lines end] eq ""} { set lines [lrange $lines 0 end-1] }
    set root [lindex [instances] 1]

    set w .f$i
    otherwin $w
    set bar $w.bar
    ttk::menubutton $bar.breakpoints -text Breakpoints -menu $bar.breakpoints.m
    menu $bar.breakpoints.m -tearoff 0
    $bar.breakpoints.m add command -label Remove -command [list kiv::Call resetinstancebreakpoints -local $i]
    $bar.breakpoints.m add command -label "Remove recursively" \
        -command [list kiv::Call resetinstancebreakpoints -recursive $i]
    ttk::button $bar.father -text Father -command [list raiseinstance [father $i]]
    if {$i == $root} { $bar.father state disabled }
    ttk::menubutton $bar.font -text Font -menu $bar.font.m
    menu $bar.font.m -tearoff 0
    set ::kiv::sources::fontsize($i) $fontsize(source)
    foreach size $::fontlist {
        $bar.font.m add radiobutton -label $size -value $size -variable ::kiv::sources::fontsize($i) \
            -command [list [kiv::sources::Text $i] configure -font $font(source,$size)]
    }
    pack $bar.breakpoints $bar.father $bar.font -side left -padx 2
    set t [kiv::sources::Text $i]
    text $t -wrap none -font $font(source,$fontsize(source)) -background white -cursor arrow \
        -xscrollcommand [list $w.f.x set] -yscrollcommand [list $w.f.y set] -padx 4 -pady 2 \
        -selectbackground lightblue -insertwidth 0
    ttk::scrollbar $w.f.y -orient vertical -command [list $t yview]
    ttk::scrollbar $w.f.x -orient horizontal -command [list $t xview]
    grid $t $w.f.y -sticky nsew
    grid $w.f.x -sticky ew
    grid rowconfigure $w.f 0 -weight 1
    grid columnconfigure $w.f 0 -weight 1
    $t insert end [join $lines \n]

    # Watched statements that hold a pause or a sub-instance.
    set watched {}
    if {!$no_parse} {
        set text [join [lrange $lines [expr {$first - 1}] [expr {$last - 1}]] \n]
        if {[catch {watchings $i $text $first} watched]} {
            set watched {}
            if {!$::no_parse_error} {
                Alert "File $filename\n\n[last_error_message]\nSource code animation may be incomplete or incorrect\nThis warning is suppressed by -np option" \
                    -type warning -choice {{"Continue (no parsing)" {set ::no_parse 1}} {Quit {KivExit 1}}}
            }
        }
    }
    foreach entry $watched {
        lassign $entry position halts runs
        set k $watchingindex
        incr watchingindex
        if {![llength $halts] && ![llength $runs]} continue
        set textroot(watch,$k) $i
        kiv::sources::TagAt $t TAGwatch$k $position
        foreach h $halts { lappend watchtable(halt,$h) $k }
        foreach r $runs { lappend watchtable(run,$r) $k }
        lappend gList(watching) [list $k [$t get $position "$position wordend"]]
        $t tag configure TAGwatch$k -underline 1 -underlinefg $color(watch,inactive)
    }

    # Variables and counters: their value while the button is down.
    foreach item [concat [kiv::sources::ItemsOf [variables] $i] [kiv::sources::ItemsOf [counters] $i]] {
        kiv::sources::TagValue $t $i var $item showvar
    }
    # Signals declared here: their value on press, browsing on the right button.
    foreach kind $kiv::sources::signalKinds {
        foreach item [kiv::sources::ItemsOf [$kind] $i] {
            set n [kiv::sources::TagValue $t $i sig $item showsig]
            $t tag bind TAGsig$n <ButtonPress-3> [list startsignalbrowse $n]
        }
    }
    # Pauses: a left press toggles the breakpoint.
    set pauses {}
    foreach item [kiv::sources::ItemsOf [halts] $i] {
        lassign $item h name instance position
        set textroot(halt,$h) $i
        lappend pauses $position
        kiv::sources::TagAt $t TAGhalt$h $position
        $t tag add TAGbrk$h $position "$position + 1 chars"
        $t tag configure TAGhalt$h -foreground $color(halt,inactive)
        $t tag configure TAGbrk$h -background $color(break,inactive)
        $t tag bind TAGhalt$h <ButtonPress-1> [list kiv::Call togglebreakpoint $h]
    }
    # Where signals are declared, emitted, tested and read: browsing from that point.
    foreach topic {declarations emissions tests accesses} {
        foreach position [instance_$topic $i] {
            kiv::sources::TagAt $t TAGdefault$position $position
            kiv::sources::TagAt $t TAGbrowse$position $position
            if {$topic eq "emissions" && $position ni $pauses} {
                $t tag configure TAGdefault$position -foreground $color(sig,inactive)
            }
            $t tag bind TAGbrowse$position <ButtonPress-3> [list startsignalbrowse $i $position]
        }
    }
    # Sub-instances: a click opens the sub-instance's window.
    foreach son [sons $i] {
        lassign $son position n
        set textroot(inst,$n) $i
        kiv::sources::TagAt $t TAGinst$n $position
        kiv::sources::TagAt $t TAGbrowse$position $position
        $t tag add TAGinstBP$n $position "$position + 1 chars"
        $t tag configure TAGinst$n -foreground $color(inst,inactive)
        $t tag bind TAGinst$n <ButtonPress-1> [list raiseinstance $n]
    }
    # Net source points.
    foreach point [sourcepoints $i] {
        lassign $point line column
        kiv::sources::TagAt $t TAGsp$i.$line.$column $line.$column
    }
    foreach tag [$t tag names] {
        if {[string match TAGsp* $tag]} { $t tag lower $tag }
    }

    # Only the module's lines stay.
    $t delete "$last.0 lineend" end
    $t delete 1.0 $first.0
    $t configure -state disabled
    TextBindings $t
    set title [format "%s  #%s  -  File %s" $module $i $filename]
    wm title $w $title
    if {$i != $root} { kiv::Call addtowindowsmenu [format "%s  #%s" $module $i] [list raiseinstance $i] }
    set longest 0
    foreach line [lrange $lines [expr {$first - 1}] [expr {$last - 1}]] {
        set longest [expr {max($longest, [string length $line])}]
    }
    set width [expr {min(120, max(40, [string length $title] + 15, $longest) + 1)}]
    set count [expr {$last - $first + 1}]
    set height [expr {$count > 40 ? 30 : $count + 1}]
    $t configure -width $width -height $height
    lappend windowlist $i
    KivHook KivInstanceLastWishes $i $t
    return 1
}

# The source font size of every open source window, and of those opened later.
proc setsourcefont {size} {
    set ::fontsize(source) $size
    foreach i $::windowlist {
        if {![winfo exists [kiv::sources::Text $i]]} continue
        [kiv::sources::Text $i] configure -font $::font(source,$size)
        set ::kiv::sources::fontsize($i) $size
    }
}

# Opens the window of instance i, or raises it and flashes it when it exists.
proc raiseinstance {i} {
    if {$::no_source} return
    set w .f$i
    if {[winfo exists $w]} {
        wm deiconify $w
        raise $w
        set t [kiv::sources::Text $i]
        $t configure -background lightblue
        update idletasks
        after 150 [list catch [list $t configure -background white]]
        return
    }
    if {![createinstance $i]} return
    wm deiconify $w
    kiv::Call updatesource
    shownets
}

# ---- colouring ----

proc colorsourcepoint {kind n status} {
    set t [kiv::sources::TextOf $kind $n]
    if {$t eq ""} return
    $t tag configure TAG$kind$n -foreground $::color($kind,$status)
}

proc underlinesourcepoint {kind n status} {
    set t [kiv::sources::TextOf $kind $n]
    if {$t eq ""} return
    $t tag configure TAG$kind$n -underline 1 -underlinefg $::color($kind,$status)
}

# The item's tag as "break" names it: the mark on a pause's first character.
proc kiv::sources::Mark {kind n} {
    if {$kind eq "break"} { return [list [TextOf halt $n] TAGbrk$n] }
    return [list [TextOf $kind $n] TAG$kind$n]
}

proc setsourcepoint {kind n status} {
    if {![llength $::windowlist]} return
    lassign [kiv::sources::Mark $kind $n] t tag
    if {$t eq ""} return
    if {$kind eq "break"} {
        $t tag configure $tag -background $::color(break,$status)
        if {$status eq "active"} { $t tag raise $tag } else { $t tag lower $tag }
        return
    }
    $t tag configure $tag -foreground $::color($kind,$status)
}

proc setbgsourcepoint {kind n status} {
    if {![llength $::windowlist]} return
    lassign [kiv::sources::Mark $kind $n] t tag
    if {$t eq ""} return
    $t tag configure $tag -background $::color([expr {$kind eq "break" ? "break" : $kind}],$status)
    if {$kind eq "break"} {
        if {$status eq "active"} { $t tag raise $tag } else { $t tag lower $tag }
    }
}

# Paints the net source points of one instance that changed since they were last shown.
proc setinstsp {i} {
    set t [kiv::sources::Text $i]
    if {![winfo exists $t]} return
    foreach point [getnewsp $i] {
        lassign $point line column value
        set tag TAGsp$i.$line.$column
        $t tag configure $tag -background $::color(net,$value)
        $t tag raise $tag
    }
}

# Paints the net source points of one instance white.
proc resetinstsp {i} {
    set t [kiv::sources::Text $i]
    if {![winfo exists $t]} return
    foreach tag [$t tag names] {
        if {[string match TAGsp* $tag]} { $t tag configure $tag -background $::color(net,0) }
    }
}

# Net colouring by the preference given (or the last one) in one instance or every open window.
proc shownets {{preference ""} {instance ""}} {
    global last_preference windowlist
    if {$preference ne ""} { set last_preference $preference }
    if {[catch updatesp]} return
    colorsp $last_preference
    if {$instance ne ""} {
        setinstsp $instance
    } else {
        foreach i $windowlist { setinstsp $i }
    }
}

proc resetnets {} {
    foreach i $::windowlist { resetinstsp $i }
}

# ---- value pop-ups ----

proc kiv::sources::Show {text} {
    if {$::vetch} return
    lassign [winfo pointerxy .] x y
    genericshow .showvalue $text $x $y $::font(panel,$::fontsize(panel)) lightyellow
}

proc showvar {n} { kiv::sources::Show [variablevalue $n] }
proc showsig {n} { kiv::sources::Show [signalvalue $n] }

proc showtaskargs {e} {
    if {[catch {taskargs ref $e} arguments]} {
        kiv::sources::Show $arguments
        return
    }
    set lines {}
    foreach pair $arguments { lappend lines "[lindex $pair 0] = [lindex $pair 1]" }
    kiv::sources::Show [join $lines \n]
}

# The pause of an instance at a position, or -1.
proc isHalt {i position} {
    foreach item [halts] {
        lassign $item h name instance at
        if {$instance == $i && $at eq $position} { return $h }
    }
    return -1
}

# ---- signal browsing ----

# Paints (phase 1) or clears (phase 0) the browsing marks of every open window.
proc kiv::sources::PaintBrowse {phase} {
    set background [expr {$phase ? $::browsecolor1 : $::browsecolor2}]
    foreach i $::windowlist {
        set t [Text $i]
        if {![winfo exists $t]} continue
        if {$phase} {
            foreach topic {declarations emissions tests accesses runs} {
                foreach position [instance_flagged_$topic $i] {
                    $t tag configure TAGbrowse$position -background $background
                    $t tag raise TAGbrowse$position
                }
            }
        } else {
            foreach tag [$t tag names] {
                if {[string match TAGbrowse* $tag]} { $t tag configure $tag -background $background }
            }
        }
    }
    if {[info exists ::currentFlaggedSignum] && [array exists ::sigtable]} {
        foreach n $::currentFlaggedSignum {
            foreach side {ilab olab} {
                if {[info exists ::sigtable($n,$side)] && [winfo exists $::sigtable($n,$side)]} {
                    catch {$::sigtable($n,$side) configure -background \
                               [expr {$phase ? $::browsecolor1 : $::color(bg,default)}]}
                }
            }
        }
    }
    if {$phase} { kiv::Call setbrowsetree } else { kiv::Call resetbrowsetree }
}

# Browses signal n, or with a position, the signals of instance n's source point there.
proc startsignalbrowse {n {position ""}} {
    kiv::sources::PaintBrowse 0
    signalbrowseflag
    if {!$::signalbrowser} return
    if {$position eq ""} {
        signalbrowseflag $n
    } elseif {[catch {signalbrowseflag $n $position}]} {
        return
    }
    if {!$::browsestarted} {
        set ::browsestarted 1
        set kiv::sources::browsePhase 0
        runsignalbrowse
    }
}

proc runsignalbrowse {} {
    if {!$::signalbrowser} {
        stopsignalbrowse
        return
    }
    set kiv::sources::browsePhase [expr {!$kiv::sources::browsePhase}]
    kiv::sources::PaintBrowse $kiv::sources::browsePhase
    set kiv::sources::browseJob [after $::browseperiod runsignalbrowse]
}

proc stopsignalbrowse {} {
    after cancel $kiv::sources::browseJob
    set kiv::sources::browseJob ""
    set ::browsestarted 0
    kiv::sources::PaintBrowse 0
    signalbrowseflag
}

# ---- scrolled lists of widgets ----

# Places the rows of frame (a child of canvas) at equal heights in the canvas, which shows at most
# max rows and a scroll bar on the given side when it holds more; answers the row height.
proc MakeListOfWidget {canvas frame max side} {
    if {[winfo parent $frame] ne $canvas} { error "bad parent" }
    set rows [winfo children $frame]
    if {![llength $rows]} { error "Missing children" }
    if {$side ni {left right}} { error "bad side specification" }
    if {![string is integer -strict $max] || $max <= 0} { error "Bad number" }
    set k 0
    foreach row $rows {
        grid $row -in $frame -row $k -column 0 -sticky w
        grid rowconfigure $frame $k -uniform rows
        incr k
    }
    update idletasks
    set height 0
    foreach row $rows { set height [expr {max($height, [winfo reqheight $row])}] }
    $canvas delete all
    $canvas create window 0 0 -anchor nw -window $frame
    $canvas configure -width [winfo reqwidth $frame] -highlightthickness 0 \
        -scrollregion [list 0 0 [winfo reqwidth $frame] [expr {$height * [llength $rows]}]] \
        -yscrollincrement $height
    WidgetListShowScroll $canvas $frame $max $side $height
    return $height
}

# Shows the canvas's scroll bar only when the canvas is too short for every row.
proc WidgetListShowScroll {canvas frame max side {height ""}} {
    set rows [llength [winfo children $frame]]
    if {$height eq ""} { set height [expr {[winfo reqheight $frame] / max(1, $rows)}] }
    set scroll ${canvas}_scroll
    if {![winfo exists $scroll]} {
        ttk::scrollbar $scroll -orient vertical -command [list $canvas yview]
        $canvas configure -yscrollcommand [list $scroll set]
    }
    $canvas configure -height [expr {$height * min($rows, $max)}]
    if {$rows > $max} {
        pack $scroll -side $side -fill y -before $canvas
    } else {
        pack forget $scroll
    }
}
