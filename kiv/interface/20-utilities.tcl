# What every window of the interface uses: the exit and debug procedures, option parsing for the
# interface's own procedures, the modal dialogs Alert and Asker, value pop-ups, the frame of
# secondary windows, the causality dialog, key bindings, and the font and colour tables.

namespace eval kiv::utils {
    variable sizes {tiny small medium big huge}
    # Point size and weight of the Courier face of each size.
    variable faces {tiny {10 normal} small {12 normal} medium {14 normal} big {18 normal} huge {24 bold}}
    variable missingFonts {}
    variable alertResult
    variable askerResult
    variable user_input 1
}

# ---- exit and debug ----

# Ends the simulator: the server's port file and the recorder's temporary file go first.
proc KivExit {{status 0}} {
    KivCleanUp
    kiv_exit $status
}

# Removes what the run made: the server's port file and the recorder's temporary file. Every end
# runs it, the signals that end the simulator too.
proc KivCleanUp {} {
    KivRemoveRunFiles
    kiv::Call TapeRecorderClose clean
}

# The files of KivCleanUp alone, without a word to the display: what runs once the display has gone.
proc KivRemoveRunFiles {} {
    global server_info_file
    if {[info exists server_info_file] && $server_info_file ne ""} {
        catch {file delete -- $server_info_file}
    }
    kiv::Call TapeRecorderRemoveTemporary
}

# With debug_flag set, appends the arguments as one line to the debug window's list.
proc kivDebug {args} {
    if {![info exists ::debug_flag] || !$::debug_flag} return
    set w .debug_win
    if {![winfo exists $w]} {
        toplevel $w
        wm title $w "Kiv debug"
        listbox $w.list -width 60 -height 20 -yscrollcommand [list $w.scroll set] -background white
        ttk::scrollbar $w.scroll -command [list $w.list yview]
        pack $w.scroll -side right -fill y
        pack $w.list -side left -fill both -expand 1
    }
    $w.list insert end [join $args]
    $w.list see end
}

# Writes every procedure's name and body into debug.dmp.
proc dump {} {
    set out [open debug.dmp w]
    foreach name [lsort [info procs ::*]] {
        puts $out [string repeat = 72]
        puts $out "proc $name {[info args $name]}"
        puts $out [info body $name]
    }
    foreach ns [namespace children ::kiv] {
        foreach name [lsort [info procs ${ns}::*]] {
            puts $out [string repeat = 72]
            puts $out "proc $name {[info args $name]}"
            puts $out [info body $name]
        }
    }
    puts $out [string repeat = 72]
    close $out
}

# No progress window is shown.
proc pleaseWait {args} {}

# ---- option parsing ----

# Declares the options of a procedure into the caller's array: each {-name type [default]}, type
# boolean, integer or text; a boolean needs a default.
proc defargs {arrayName definitions} {
    upvar 1 $arrayName defs
    foreach definition $definitions {
        lassign $definition name type
        if {$type ni {boolean integer text}} { error "bad type '$type' for option '$name'" }
        if {$type eq "boolean" && [llength $definition] < 3} {
            error "boolean option '$name' needs a default"
        }
        set defs($name) [lrange $definition 1 end]
    }
}

# Walks the arguments against the definitions and sets, in the caller, one variable per option
# (named without its dash): given options take their value, the others their default.
proc optargs {arrayName arguments} {
    upvar 1 $arrayName defs
    set given {}
    for {set k 0} {$k < [llength $arguments]} {incr k} {
        set fieldId [lindex $arguments $k]
        if {[string index $fieldId 0] ne "-"} { error "option '$fieldId' didn't start with dash" }
        if {![info exists defs($fieldId)]} {
            error "tried to set argument '$fieldId' which did not exist."
        }
        lassign $defs($fieldId) type default
        set name [string range $fieldId 1 end]
        if {$type eq "boolean"} {
            uplevel 1 [list set $name [expr {!$default}]]
        } else {
            incr k
            if {$k >= [llength $arguments]} { error "missing argument to option '$fieldId'" }
            set value [lindex $arguments $k]
            if {$type eq "integer" && ![regexp {^[0-9]+$} $value]} {
                error "option '$fieldId' needs an integer, got '$value'"
            }
            uplevel 1 [list set $name $value]
        }
        lappend given $fieldId
    }
    foreach fieldId [array names defs] {
        if {$fieldId in $given} continue
        set name [string range $fieldId 1 end]
        uplevel 1 [list set $name [lindex $defs($fieldId) 1]]
    }
}

# ---- placing windows ----

proc CenterWindowOnScreen {w} {
    update idletasks
    set width [winfo reqwidth $w]
    set height [winfo reqheight $w]
    set x [expr {max(0, ([winfo screenwidth $w] - $width) / 2)}]
    set y [expr {max(0, ([winfo screenheight $w] - $height) / 2)}]
    wm geometry $w +$x+$y
}

proc RaiseWindow {w} {
    if {![winfo exists $w]} return
    wm deiconify $w
    raise $w
}

# Raises the main panel; in the causality display, its dialogs.
proc raisePanel {} {
    if {[info exists ::vetch] && $::vetch} {
        foreach w {.vetchError .causality .alert} { RaiseWindow $w }
        return
    }
    if {[winfo exists .mainpanel]} {
        RaiseWindow .mainpanel
    } else {
        RaiseWindow .
    }
}

# ---- modal dialogs ----

# A modal dialog; answers the index of the button pressed, after running that button's command.
# Buttons are $window.buttons.b0, b1 ... in the order of the choices.
proc Alert {message args} {
    defargs defs {
        {-type text error} {-best boolean 0} {-remanent boolean 0} {-window text .alert}
        {-choice text {{OK {}} {Quit {KivExit 1}}}} {-help text ""} {-additionnal text ""}
    }
    optargs defs $args
    if {![info exists ::color(bg,info)]} {
        # Called before the interface's start-up (a message of the C side).
        kiv::utils::Colours
        kiv::utils::Fonts
    }
    if {$type ni {info warning error fatal BP}} { set type fatal }
    set titles {info "Info Window" warning "Warning Window" BP "Warning Window" error Error fatal "Fatal Error"}
    set backgrounds [list info $::color(bg,info) warning $::color(bg,warning) BP $::color(inst,broken) \
                         error $::color(bg,error) fatal $::color(bg,error)]
    set bg [dict get $backgrounds $type]
    set fg [expr {$type eq "BP" ? "red" : "black"}]
    set message [string trim $message]
    if {$message eq ""} { set message "Nothing to say ..." }
    # A message longer than a screen can hold is cut, with an ellipsis at its end.
    if {[string length $message] > 4000} { set message "[string range $message 0 3995]..." }
    set w $window
    # A dialog raised while another one of the same window waits gets a window of its own.
    set serial [incr ::kiv::utils::alertSerial]
    if {[info exists ::kiv::utils::waiting($w)]} { set w $w$serial }
    if {[winfo exists $w] && !$remanent} { destroy $w }
    if {![winfo exists $w]} {
        toplevel $w
        wm protocol $w WM_DELETE_WINDOW [list $w.buttons.b0 invoke]
    } else {
        foreach child [winfo children $w] { destroy $child }
    }
    wm title $w [dict get $titles $type]
    $w configure -background $bg -padx 14 -pady 10
    frame $w.body -background $bg
    if {$type in {BP warning fatal}} {
        label $w.body.bitmap -bitmap warning -background $bg -foreground $fg
        pack $w.body.bitmap -side left -padx {0 12} -anchor n
    }
    set font $::font(panel,$::fontsize(panel))
    set longest 0
    foreach line [split $message \n] {
        set longest [expr {max($longest, [font measure $font $line])}]
    }
    # -best shapes the message to its longest line; otherwise long lines wrap at 70 columns.
    if {!$best} { set longest [expr {min($longest, [font measure $font [string repeat M 70]])}] }
    message $w.body.msg -text $message -width [expr {$longest + 8}] -font $font
    $w.body.msg configure -background $bg -foreground $fg
    pack $w.body.msg -side left -fill both -expand 1
    pack $w.body -fill both -expand 1
    if {$additionnal ne ""} { pack $additionnal -in $w -fill x -pady 6 }
    frame $w.buttons -background $bg
    set variable ::kiv::utils::alertResult($serial)
    set k 0
    foreach choice $choice {
        lassign $choice label command
        ttk::button $w.buttons.b$k -text $label -command [list set $variable [list $k $command]]
        pack $w.buttons.b$k -side left -expand 1 -padx 6
        incr k
    }
    if {$help ne ""} {
        ttk::button $w.buttons.help -text Help -command [list help $help]
        pack $w.buttons.help -side right -padx 6
    }
    pack $w.buttons -fill x -pady {12 0}
    bind $w <Return> [list $w.buttons.b0 invoke]
    bind $w <KP_Enter> [list $w.buttons.b0 invoke]
    CenterWindowOnScreen $w
    wm deiconify $w
    raise $w

    global allowinputs currentpopup
    set savedInputs [expr {[info exists allowinputs] ? $allowinputs : 1}]
    set savedPopup [expr {[info exists currentpopup] ? $currentpopup : ""}]
    set allowinputs 0
    set currentpopup $w
    catch {focus $w.buttons.b0}
    catch {grab $w}
    set $variable ""
    set ::kiv::utils::waiting($w) 1
    while {[set $variable] eq ""} { vwait $variable }
    unset ::kiv::utils::waiting($w)
    catch {grab release $w}
    set allowinputs $savedInputs
    set currentpopup $savedPopup
    lassign [set $variable] index command
    unset $variable
    if {$remanent} { wm withdraw $w } else { destroy $w }
    if {$command ne ""} { uplevel #0 $command }
    if {$type eq "fatal"} { KivExit 1 }
    return $index
}

# A modal one-line question; OK stores the entry into the variable and answers 1, the cancel
# button answers 0. Buttons: $window.buttons.ok and $window.buttons.cancel.
proc Asker {message variableName args} {
    defargs defs {{-window text .asker} {-len integer 40} {-text text Cancel}}
    optargs defs $args
    upvar 1 $variableName value
    set w $window
    catch {destroy $w}
    toplevel $w
    wm title $w Question
    ttk::frame $w.f -padding 12
    ttk::label $w.f.msg -text $message -font $::font(panel,$::fontsize(panel))
    ttk::entry $w.f.entry -width $len -font $::font(panel,$::fontsize(panel))
    if {[info exists value]} { $w.f.entry insert 0 $value }
    pack $w.f.msg -anchor w
    pack $w.f.entry -fill x -pady 6
    pack $w.f -fill both -expand 1
    ttk::frame $w.buttons -padding {12 0 12 12}
    set result ::kiv::utils::askerResult($w)
    ttk::button $w.buttons.ok -text OK -command [list set $result 1]
    ttk::button $w.buttons.cancel -text $text -command [list set $result 0]
    pack $w.buttons.ok $w.buttons.cancel -side left -expand 1
    pack $w.buttons -fill x
    bind $w <Return> [list $w.buttons.ok invoke]
    bind $w <Escape> [list $w.buttons.cancel invoke]
    wm protocol $w WM_DELETE_WINDOW [list $w.buttons.cancel invoke]
    CenterWindowOnScreen $w
    focus $w.f.entry
    catch {grab $w}
    set $result ""
    vwait $result
    set answer [set $result]
    unset $result
    if {$answer} { set value [$w.f.entry get] }
    destroy $w
    return $answer
}

# ---- floating values ----

# A text shown whole when it holds at most limit characters; a longer one is cut there and marked
# so, with its length. (X draws a widget into one pixmap, which a value of thousands of characters
# on one line would make wider than the server allows.)
proc kiv::utils::Cut {text {limit 80}} {
    set length [string length $text]
    if {$length <= $limit} { return $text }
    return "[string range $text 0 [expr {$limit - 1}]]... (cut: $length characters)"
}

# A borderless label at the pointer, 22 pixels above it and kept on the screen, until unshow. A
# long text wraps at half the screen's width and is cut after a few lines' worth.
proc genericshow {w text x y font background} {
    catch {destroy $w}
    toplevel $w -borderwidth 1 -background black
    wm overrideredirect $w 1
    label $w.l -text [kiv::utils::Cut $text 1000] -font $font -background $background -padx 4 -pady 1 \
        -justify left -wraplength [expr {[winfo screenwidth $w] / 2}]
    pack $w.l
    update idletasks
    set width [winfo reqwidth $w]
    set height [winfo reqheight $w]
    set x [expr {max(0, min($x, [winfo screenwidth $w] - $width))}]
    set y [expr {max(0, min($y - 22, [winfo screenheight $w] - $height))}]
    wm geometry $w +$x+$y
    set ::kiv::utils::shown $w
}

proc unshow {args} {
    if {[info exists ::kiv::utils::shown]} {
        catch {destroy $::kiv::utils::shown}
        unset ::kiv::utils::shown
    }
}

# ---- secondary windows ----

# A withdrawn window with a bar of buttons Close, MainPanel and Tree, and a frame $name.f for the
# content; the window manager's close presses Close.
proc otherwin {name {font ""}} {
    if {$font eq ""} { set font $::font(panel,$::fontsize(panel)) }
    toplevel $name
    wm withdraw $name
    ttk::frame $name.bar -padding 2
    ttk::button $name.bar.close -text Close -command [list wm withdraw $name]
    ttk::button $name.bar.main -text MainPanel -command raisePanel
    ttk::button $name.bar.tree -text Tree -command {kiv::Call showtree}
    pack $name.bar.close $name.bar.main $name.bar.tree -side left -padx 2
    pack $name.bar -side top -fill x
    ttk::separator $name.sep -orient horizontal
    pack $name.sep -side top -fill x
    frame $name.f
    pack $name.f -side top -fill both -expand 1
    wm protocol $name WM_DELETE_WINDOW [list $name.bar.close invoke]
    return $name
}

# ---- the causality dialog ----

# Maps the two check buttons to the colouring of nets, then refreshes the source and the tree.
proc setpref {switched} {
    global kn un
    if {$kn && $un} {
        set preference [expr {$switched eq "pink" ? "greenandpink" : "pinkandgreen"}]
    } elseif {$kn} {
        set preference greenonly
    } elseif {$un} {
        set preference pinkonly
    } else {
        set preference none
    }
    shownets $preference
    kiv::Call updatetree
    return $preference
}

# The modal "Causality error" dialog; -noreset leaves out the Reset button.
proc Causality {{resetflag ""}} {
    global kn un
    set kn 1
    set un 1
    set w .causality
    catch {destroy $w}
    toplevel $w
    wm title $w Error
    $w configure -background $::color(bg,error) -padx 14 -pady 10
    label $w.msg -text "Causality error" -background $::color(bg,error) \
        -font $::font(header,$::fontsize(panel))
    pack $w.msg -pady {0 8}
    frame $w.checks -background $::color(bg,error)
    checkbutton $w.checks.green -text "Show/Hide Green" -variable kn -command {setpref green} \
        -background $::color(net,1) -anchor w
    checkbutton $w.checks.pink -text "Show/Hide Pink" -variable un -command {setpref pink} \
        -background $::color(net,unknown) -anchor w
    pack $w.checks.green $w.checks.pink -fill x -pady 1
    pack $w.checks -fill x
    frame $w.buttons -background $::color(bg,error)
    set result ::kiv::utils::alertResult($w)
    ttk::button $w.buttons.help -text Help -command {help "CAUSALITY ERRORS"}
    pack $w.buttons.help -side left -padx 4
    if {[lindex [instances] 0] > 1} {
        ttk::button $w.buttons.tree -text "Show tree" -command {kiv::Call showtree}
        pack $w.buttons.tree -side left -padx 4
    }
    if {$resetflag ne "-noreset"} {
        ttk::button $w.buttons.reset -text Reset -command [list set $result reset]
        pack $w.buttons.reset -side left -padx 4
    }
    ttk::button $w.buttons.quit -text Quit -command [list set $result quit]
    pack $w.buttons.quit -side right -padx 4
    pack $w.buttons -fill x -pady {10 0}
    wm protocol $w WM_DELETE_WINDOW [list $w.buttons.quit invoke]
    CenterWindowOnScreen $w
    # The nets show at once in the colours the two boxes say, pink over green.
    setpref pink
    catch {grab $w}
    set $result ""
    vwait $result
    set answer [set $result]
    unset $result
    destroy $w
    if {$answer eq "quit"} { KivExit 1 }
    kiv::Call reset
    return $answer
}

# ---- bindings ----

proc EnableUserInput {} { set ::kiv::utils::user_input 1 }
proc DisableUserInput {} { set ::kiv::utils::user_input 0 }

# Runs a button's script only while user input is enabled.
proc kiv::utils::IfUserInput {script} {
    variable user_input
    if {$user_input} { uplevel #0 $script }
}

# The emacs keys of entries are not installed.
proc EntryBindings {args} { return }

# Emacs-like keys and mouse selection on an entry.
proc EntryXBindings {w} {
    bind $w <Control-a> {%W icursor 0; break}
    bind $w <Control-e> {%W icursor end; break}
    bind $w <Control-k> {%W delete insert end; break}
    bind $w <Control-u> {%W delete 0 end; break}
    bind $w <Control-f> {%W icursor [expr {[%W index insert] + 1}]; break}
    bind $w <Control-b> {%W icursor [expr {max(0, [%W index insert] - 1)}]; break}
    bind $w <Control-d> {%W delete insert; break}
}

# Mouse selection on a read-only text.
proc TextBindings {w} {
    bind $w <Double-1> {%W tag add sel "@%x,%y wordstart" "@%x,%y wordend"; break}
}

# Emacs-like moves on a text.
proc TextXBindings {w} {
    bind $w <Control-a> {%W mark set insert "insert linestart"; break}
    bind $w <Control-e> {%W mark set insert "insert lineend"; break}
    bind $w <Control-n> {%W mark set insert "insert + 1 line"; %W see insert; break}
    bind $w <Control-p> {%W mark set insert "insert - 1 line"; %W see insert; break}
    bind $w <Control-v> {%W yview scroll 1 pages; break}
    bind $w <Meta-v> {%W yview scroll -1 pages; break}
}

# Removes every binding of the widget itself.
proc WidgetUnbind {w} {
    foreach sequence [bind $w] { bind $w $sequence {} }
}

# The selection of the display, or "" when there is none.
proc GetSelection {} {
    if {[catch {selection get} text]} { return "" }
    return $text
}

# ---- about ----

proc about {} {
    set w .about
    catch {destroy $w}
    toplevel $w
    wm title $w "About Kiv"
    ttk::frame $w.f -padding 16
    ttk::label $w.f.title -text "Kiv, the Zembril simulator" -font $::font(header,$::fontsize(panel))
    ttk::label $w.f.text -justify left -text \
        "Runs a compiled Zembril module reaction by reaction: select inputs on the main panel,\npress tick, and follow the reaction in the source windows and the program tree.\n\n[kivinfo]"
    ttk::button $w.f.ok -text OK -command [list destroy $w]
    pack $w.f.title -anchor w
    pack $w.f.text -anchor w -pady 8
    pack $w.f.ok
    pack $w.f
    CenterWindowOnScreen $w
}

# ---- fonts, colours and start-up ----

# The Courier face of a size; bold for headers.
proc kiv::utils::MakeFont {name size {header 0}} {
    variable faces
    lassign [dict get $faces $size] points weight
    if {$header} { set weight bold }
    if {$name ni [font names]} { font create $name }
    font configure $name -family Courier -size $points -weight $weight
    return $name
}

# The font tables: font(use,size) for the panel, source, help and header uses.
proc kiv::utils::Fonts {} {
    variable sizes
    global font fontlist fontsize panelscale tcl_platform
    set fontlist $sizes
    foreach size $sizes next [concat [lrange $sizes 1 end] huge] {
        set plain [MakeFont KivFont_$size $size]
        foreach use {panel source help} { set font($use,$size) $plain }
        set font(header,$size) [MakeFont KivHeader_$size $next 1]
    }
    set start [expr {$tcl_platform(platform) eq "windows" ? "medium" : "small"}]
    foreach use {panel source help} { set fontsize($use) $start }
    set ::kiv::help::fontsize $start
    array set panelscale {tiny {4 6 2} small {6 9 3} medium {8 12 4} big {10 15 5} huge {12 18 6}}
}

# Replaces a font whose family the display lacks, saying so once per family. The replacement is
# the display's fixed-width face: through Xft the family "fixed" may resolve to a proportional one,
# which breaks the columns of the source.
proc kiv::utils::CheckFonts {} {
    variable missingFonts
    set families [string tolower [font families]]
    set fixed [font actual TkFixedFont -family]
    # What the font system answers for a family it lacks: its default face, or the generic
    # fixed-width one. Any other answer is a face of that family under another name (an alias:
    # Courier answered by Nimbus Mono PS).
    set fallbacks [list [font actual {-family kiv-no-such-family} -family] [font actual {-family monospace} -family]]
    foreach name [font names] {
        if {![string match Kiv* $name]} continue
        set family [font configure $name -family]
        if {[string tolower $family] in $families} continue
        if {[font actual [list -family $family] -family] ni $fallbacks} continue
        if {$family ni $missingFonts} {
            puts stderr "*** Cannot find font: $family"
            lappend missingFonts $family
        }
        font configure $name -family $fixed
    }
}

proc kiv::utils::Colours {} {
    global color
    array set color {
        net,unknown pink net,0 white net,1 PaleGreen1
        sig,active red sig,inactive blue
        inst,active red run,active red halt,active red var,active red watch,active red exec,active red
        inst,inactive blue run,inactive blue halt,inactive blue var,inactive blue watch,inactive blue
        task,inactive blue
        inst,broken #b0b0b0 run,broken #b0b0b0 halt,broken #b0b0b0 break,active #b0b0b0
        inst,lightlybroken grey90
        inst,default white run,default white halt,default white break,inactive white
        exec,waiting orange exec,inactive black exec,killed black exec,idle #d9d9d9
        task,active green task,suspended orange task,start red task,kill black
        bg,default #d9d9d9 bg,warning orange bg,error coral1 bg,info yellow
        sigbrowse,on orange tree lightgrey
    }
    option add *Text.background white
    option add *Entry.background white
    option add *Listbox.background white
    option add *highlightThickness 0
    option add *borderWidth 1
    option add *pady 0
}

# This section's start-up: tables, the user's script, fonts, then the browsing globals.
proc kiv::utils::Start {} {
    kivDebug "UTILS IN"
    kiv::contract::Globals
    kiv::contract::Defaults
    Colours
    Fonts
    if {$::user_script ne ""} {
        if {[catch {uplevel #0 [list source $::user_script]} message]} {
            trace_or_error_message "$message\n"
            KivExit 1
        }
    }
    CheckFonts
    wm withdraw .
    set ::allowinputs 1
    set ::currentpopup ""
    kivDebug "UTILS OUT"
    kiv::sources::Globals
}
