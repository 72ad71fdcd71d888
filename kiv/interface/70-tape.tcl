# The tape window: the player, whose buttons are inputs of the tape-player module DECKMOD and whose
# outputs come back here to configure the buttons; and the recorder, which writes each reaction of
# the session as command-language text into a private temporary file that the user saves as a tape.

proc TapeResetGlobalState {} {
    global TapePriv
    array set TapePriv {
        tape_window .tape deckmod .tape.player tape_recorder .tape.recorder tape_asker .tape_asker
        start_timer 0 timer_ctr 0 input_events {} recording 0 playing 0 loaded 0
        recorded,short {} recorded,full {} played,short {} played,full {}
        recorder_saved 0 recorder_ctr 0 player_load_dir . recorder_load_dir .
        untitled untitled default_tape untitled selected_tape {}
        running 0 delay 1000 reset_load 1 play_ctr {} speed 10 record_fd {} temp_file {}
        record_display .record_display
    }
    set TapePriv(ext) [ClientTapeExtension]
}

proc ClientTapeExtension {} { return .zsi }

# The milliseconds between played records for a speed value.
proc TapeSpeedDelay {speed} {
    set speed [expr {int($speed)}]
    if {$speed <= 10} { return [expr {100 * $speed}] }
    return [expr {1000 * ($speed % 10)}]
}

proc TapeRecorderExist {} { winfo exists $::TapePriv(tape_window) }
proc TapeRecorderIsPlaying {} { expr {[info exists ::TapePriv(playing)] && $::TapePriv(playing)} }
proc TapeRecorderIsRecording {} { expr {[info exists ::TapePriv(recording)] && $::TapePriv(recording)} }

proc TapeRecorder {} {
    global TapePriv
    set w $TapePriv(tape_window)
    if {[winfo exists $w]} {
        wm deiconify $w
        raise $w
        return $w
    }
    toplevel $w -padx 6 -pady 6
    wm title $w "Kiv Tape Recorder"
    wm geometry $w +500+500
    wm protocol $w WM_DELETE_WINDOW TapeRecorderClose
    ttk::frame $w.bar
    ttk::button $w.bar.main -text MainPanel -command raisePanel
    ttk::button $w.bar.help -text Help -command {if {[info commands help] ne ""} { help RECORDER }}
    ttk::button $w.bar.close -text Close -command TapeRecorderClose
    pack $w.bar.main $w.bar.help -side left -padx {0 4}
    pack $w.bar.close -side right
    pack $w.bar -fill x -pady {0 6}
    bind $w <Control-m> raisePanel
    bind $w <Control-q> TapeRecorderClose
    bind $w <Control-h> {if {[info commands help] ne ""} { help RECORDER }}

    # The player.
    set p [ttk::labelframe $TapePriv(deckmod) -text "Input sequence" -style Kiv.TLabelframe -padding 6]
    set TapePriv(player_name) [label $p.name -textvariable ::TapePriv(played,short) -width 18 -anchor w \
        -relief sunken -background white -foreground grey50 -font KivPanelBold]
    bind $p.name <ButtonPress-1> {genericshow .kivshow $::TapePriv(played,full) %X %Y KivPanelFont lightyellow}
    bind $p.name <ButtonRelease-1> unshow
    set TapePriv(player_ctr) [label $p.ctr -textvariable ::TapePriv(play_ctr) -width 5 -relief sunken \
        -background white -foreground grey50 -font KivPanelFont]
    grid $p.name - - $p.ctr -sticky we -pady {0 4}
    foreach {b label} {load Load reload Reload} {
        set TapePriv(b_$b) [ttk::button $p.$b -text $label -command TapePlayer[string totitle $b]]
    }
    ttk::checkbutton $p.resetload -text "Reset on loading" -variable ::TapePriv(reset_load)
    grid $p.load $p.reload $p.resetload - -sticky w -padx 2
    foreach {b label} {stop Stop step Step play Play silent "Silent play"} {
        set TapePriv(b_$b) [ttk::button $p.$b -text $label -command TapePlayer[string totitle $b]]
    }
    grid $p.stop $p.step $p.play $p.silent -sticky we -padx 2 -pady 2
    scale $p.speed -from 15 -to 1 -orient horizontal -label speed -variable ::TapePriv(speed) \
        -showvalue 1 -length 220 -command {apply {{v} {set ::TapePriv(delay) [TapeSpeedDelay $v]}}}
    grid $p.speed - - - -sticky we
    pack $p -fill x

    # The recorder.
    set r [ttk::labelframe $TapePriv(tape_recorder) -text "Session recording" -style Kiv.TLabelframe -padding 6]
    set TapePriv(recorder_name) [label $r.name -textvariable ::TapePriv(recorded,short) -width 18 -anchor w \
        -relief sunken -background white -foreground blue -font KivPanelBold]
    bind $r.name <ButtonPress-1> {genericshow .kivshow $::TapePriv(recorded,full) %X %Y KivPanelFont lightyellow}
    bind $r.name <ButtonRelease-1> unshow
    label $r.ctr -textvariable ::TapePriv(recorder_ctr) -width 5 -relief sunken -background white -font KivPanelFont
    grid $r.name - $r.ctr -sticky we -pady {0 4}
    foreach {b label command} {save Save TapeRecorderSave saveas "Save as" TapeRecorderSaveAs
            erase Erase TapeRecorderErase} {
        set TapePriv(b_$b) [ttk::button $r.$b -text $label -command $command]
    }
    grid $r.save $r.saveas $r.erase -sticky we -padx 2
    pack $r -fill x -pady {6 0}

    # The record window.
    set d $TapePriv(record_display)
    toplevel $d
    wm title $d "Kiv tape current record"
    wm withdraw $d
    text $d.t -height 4 -width 50 -foreground red -font KivPanelFont
    pack $d.t -fill both -expand 1

    set TapePriv(delay) [TapeSpeedDelay $TapePriv(speed)]
    TapeRecorderStartRecording
    if {[info commands DECKMOD] ne ""} {
        DECKMOD_reset
        DECKMOD
        DECKMOD
    }
    KivHook KivRecorderLastWishes
    return $w
}

proc TapeRecorderStartRecording {} {
    global TapePriv
    set TapePriv(recorder_ctr) 0
    set TapePriv(recorder_saved) 0
    # A private file made for this session only (created exclusively, readable by its owner alone).
    if {[catch {
        set TapePriv(record_fd) [file tempfile TapePriv(temp_file) kivtape.zsi]
        catch {file attributes $TapePriv(temp_file) -permissions 0600}
    } message]} {
        Alert "Cannot open temporary file [expr {$TapePriv(temp_file) eq "" ? "in [::kiv::tape::TempDir]" : $TapePriv(temp_file)}]\nCheck your writing rights" \
            -type error -choice {{OK {}}}
        set TapePriv(recording) 0
        return
    }
    set TapePriv(recorded,short) $TapePriv(untitled)
    set TapePriv(recorded,full) $TapePriv(recorder_load_dir)/$TapePriv(untitled)$TapePriv(ext)
    set TapePriv(recording) 1
}

namespace eval kiv::tape {}
proc ::kiv::tape::TempDir {} {
    return [expr {[info exists ::env(TMPDIR)] ? $::env(TMPDIR) : "/tmp"}]
}

# register line ?usesemicolon?: one line of the session's tape.
proc register {line {usesemicolon 1}} {
    global TapePriv
    if {![TapeRecorderIsRecording] || $TapePriv(record_fd) eq ""} return
    if {$usesemicolon} {
        set line [string trim [join [list $line ";"] " "]]
        incr TapePriv(recorder_ctr)
    }
    puts $TapePriv(record_fd) $line
    flush $TapePriv(record_fd)
    if {[winfo exists $TapePriv(tape_recorder).name]} { $TapePriv(tape_recorder).name configure -foreground red }
}

proc TapeRecorderErase {} {
    global TapePriv
    if {$TapePriv(record_fd) eq ""} return
    chan truncate $TapePriv(record_fd) 0
    seek $TapePriv(record_fd) 0
    set TapePriv(recorder_ctr) 0
}

# Copies the file orig to dest; 1 when done. A regular dest is replaced only by a whole copy: the
# copy is written to a temporary beside dest (".<name>.<pid>.<n>.tmp", made new with mode 0600),
# renamed over dest when complete and removed otherwise. A dest that exists and is not a regular
# file (a device, a pipe) is written in place.
proc ::kiv::tape::CopyOver {orig dest} {
    if {![catch {file stat $dest st}] && $st(type) ne "file"} {
        return [::kiv::tape::CopyInto $orig $dest {WRONLY}]
    }
    # A dest that is a symbolic link names the file it leads to, link after link: that file is
    # replaced, the link stays.
    for {set depth 0} {![catch {file type $dest} type] && $type eq "link"} {incr depth} {
        if {$depth == 40 || [catch {file readlink $dest} text]} { return 0 }
        set dest [file join [file dirname $dest] $text]
    }
    for {set n 0} {$n < 100} {incr n} {
        # The name is cut so that the temporary's fits wherever dest's does.
        set tail .[pid].$n.tmp
        set stem [string range [file tail $dest] 0 [expr {255 - 2 - [string length $tail]}]]
        set temporary [file join [file dirname $dest] .$stem$tail]
        if {[catch {open $temporary {WRONLY CREAT EXCL} 0600} out]} {
            if {[lindex $::errorCode 1] eq "EEXIST"} continue
            return 0
        }
        close $out
        if {[::kiv::tape::CopyInto $orig $temporary {WRONLY TRUNC}] && \
                ![catch {file rename -force -- $temporary $dest}]} {
            return 1
        }
        catch {file delete -- $temporary}
        return 0
    }
    return 0
}

# Writes the bytes of the file orig into the existing file target opened with access; 1 when done.
proc ::kiv::tape::CopyInto {orig target access} {
    if {[catch {open $orig r} in]} { return 0 }
    if {[catch {open $target $access} out]} {
        close $in
        return 0
    }
    fconfigure $in -translation binary
    fconfigure $out -translation binary
    set failed [catch {fcopy $in $out}]
    close $in
    if {[catch {close $out}]} { set failed 1 }
    return [expr {!$failed}]
}

# Copies the session to the recorder's tape name; 1 when done.
proc ::kiv::tape::Copy {} {
    global TapePriv
    set orig $TapePriv(temp_file)
    set dest $TapePriv(recorded,full)
    if {![::kiv::tape::CopyOver $orig $dest]} {
        Alert "Cannot copy file $orig to $dest" -type error -choice {{OK {}}}
        return 0
    }
    set TapePriv(recorder_saved) $TapePriv(recorder_ctr)
    $TapePriv(tape_recorder).name configure -foreground blue
    return 1
}

# The warning when the tape to write is the one loaded in the player: 0 (cancel), 1 (save and
# reload) or 2 (eject and save).
proc ::kiv::tape::PlayedConflict {} {
    global TapePriv
    if {!$TapePriv(loaded) || [file normalize $TapePriv(recorded,full)] ne [file normalize $TapePriv(played,full)]} {
        return 3
    }
    set answer [Alert "File '$TapePriv(played,short)' currently loaded for playing" -type warning \
        -choice {{"Save record & Reload for playing" {}} {"Eject of player & Save record" {}} {CANCEL {}}}]
    return [lindex {1 2 0} $answer]
}

proc TapeRecorderSave {} {
    set choice [::kiv::tape::PlayedConflict]
    if {$choice == 0} return
    if {$choice == 2} { TapeRecorderAppendInputEvent tick EJECT }
    if {[::kiv::tape::Copy] && $choice == 1} { TapePlayerReload }
}

proc TapeRecorderSaveAs {{name ""}} {
    global TapePriv
    if {$name eq ""} {
        set name [tk_getSaveFile -title "Kiv recorder: select tape name" -defaultextension .zsi \
            -filetypes {{"Zembril Simulation Input" .zsi} {"Kiv Tapes - old suffix" .quasm}} \
            -initialdir $TapePriv(recorder_load_dir)]
    }
    if {$name eq ""} return
    set kept [array get TapePriv recorded,*]
    set TapePriv(recorded,full) $name
    set TapePriv(recorded,short) [file rootname [file tail $name]]
    set TapePriv(recorder_load_dir) [file dirname $name]
    set choice [::kiv::tape::PlayedConflict]
    if {$choice == 0} { array set TapePriv $kept; return }
    if {$choice == 2} { TapeRecorderAppendInputEvent tick EJECT }
    if {![::kiv::tape::Copy]} {
        # The session is not saved under the new name: it keeps the name it had.
        array set TapePriv $kept
        return
    }
    if {$choice == 1} { TapePlayerReload }
}

proc TapeRecorderClose {{clean ""}} {
    global TapePriv
    if {$clean eq "" && [TapeRecorderIsPlaying]} {
        Alert "You must stop playing before closing" -type warning -choice {{OK {}}}
        return
    }
    if {$clean eq "" && $TapePriv(recorder_ctr) != $TapePriv(recorder_saved)
            && $TapePriv(recorded,short) ne $TapePriv(untitled)} {
        Alert "Want to save your session ?" -type warning -choice {{OK TapeRecorderSave} {NO {}}}
    }
    foreach w [list $TapePriv(tape_window) $TapePriv(record_display)] {
        if {[winfo exists $w]} { wm withdraw $w }
    }
    if {$clean ne ""} TapeRecorderRemoveTemporary
}

# The recording ends and its temporary tape goes; no window is touched.
proc TapeRecorderRemoveTemporary {} {
    global TapePriv
    if {$TapePriv(record_fd) ne ""} { catch {close $TapePriv(record_fd)} }
    set TapePriv(record_fd) ""
    set TapePriv(recording) 0
    if {$TapePriv(temp_file) ne ""} { catch {file delete -- $TapePriv(temp_file)} }
}

# --- the player -----------------------------------------------------------------------------------

proc TapeRecorderAppendInputEvent {args} {
    global TapePriv
    foreach event $args {
        if {$event ni $TapePriv(input_events)} { lappend TapePriv(input_events) $event }
    }
    if {$TapePriv(running) || [info commands DECKMOD] eq ""} return
    set TapePriv(running) 1
    try {
        while {[llength $TapePriv(input_events)] > 0} {
            foreach event $TapePriv(input_events) {
                if {$event ne "tick"} { DECKMOD_I_$event }
            }
            set TapePriv(input_events) {}
            DECKMOD
            if {$TapePriv(start_timer)} {
                set TapePriv(start_timer) 0
                set TapePriv(timer_ctr) [expr {($TapePriv(timer_ctr) + 1) % 1000}]
                after $TapePriv(delay) [list TapeRecorderEndTimer $TapePriv(timer_ctr)]
            }
        }
    } finally {
        set TapePriv(running) 0
    }
    update idletasks
}

proc TapeRecorderEndTimer {n} {
    if {$::TapePriv(playing) && $n == $::TapePriv(timer_ctr)} { TapeRecorderAppendInputEvent END_TIMER }
}

proc TapeRecorderExternalStop {} {
    TapeRecorderAppendInputEvent STOP
    updatedisplay
}

proc ::kiv::tape::ResetOnLoad {} {
    if {$::TapePriv(reset_load)} {
        reset forced
        TapeRecorderAppendInputEvent RESET
    }
}

proc TapePlayerLoad {{name ""}} {
    global TapePriv
    if {$name eq ""} {
        set name [tk_getOpenFile -title "Kiv reader: select tape name" -defaultextension .zsi \
            -filetypes {{"Zembril Simulation Input" {.zsi .quasm}} {All *}} -initialdir $TapePriv(player_load_dir)]
    }
    if {$name eq ""} return
    set TapePriv(played,full) $name
    set TapePriv(played,short) [file rootname [file tail $name]]
    set TapePriv(player_load_dir) [file dirname $name]
    set TapePriv(selected_tape) $name
    TapeRecorderAppendInputEvent LOAD
    ::kiv::tape::ResetOnLoad
    $TapePriv(player_name) configure -foreground blue
    TapeRecorderAppendInputEvent tick
}

proc TapePlayerReload {} {
    global TapePriv
    TapeRecorderAppendInputEvent EJECT
    set TapePriv(selected_tape) $TapePriv(played,full)
    ::kiv::tape::ResetOnLoad
    TapeRecorderAppendInputEvent LOAD
}

proc TapePlayerStop {} {
    TapeRecorderAppendInputEvent STOP
    updatedisplay
    kivConnectMode panel
}

proc TapePlayerPlay {} {
    kivConnectMode play
    TapeRecorderAppendInputEvent PLAY
}

proc TapePlayerStep {} {
    kivConnectMode play
    TapeRecorderAppendInputEvent STEP
    kivConnectMode panel
}

proc TapePlayerSilent {} {
    kivConnectMode silentplay
    TapeRecorderAppendInputEvent SILENT_PLAY
}

proc TapePlayerDisplayRecord {} {
    set d $::TapePriv(record_display)
    if {![winfo exists $d.t]} return
    $d.t delete 1.0 end
    $d.t insert end [tape_record]
}

proc ::kiv::tape::Buttons {states} {
    foreach {b state} $states {
        if {[info exists ::TapePriv(b_$b)] && [winfo exists $::TapePriv(b_$b)]} {
            $::TapePriv(b_$b) state [expr {$state ? "!disabled" : "disabled"}]
            $::TapePriv(b_$b) state !pressed
        }
    }
}

proc ::kiv::tape::Saving {on} { Buttons [list save $on saveas $on erase $on] }

proc ::kiv::tape::PlayerColour {colour} {
    foreach w {player_name player_ctr} {
        if {[info exists ::TapePriv($w)] && [winfo exists $::TapePriv($w)]} {
            $::TapePriv($w) configure -foreground $colour
        }
    }
}

proc DECKMOD_O_EMPTY_CONFIG {} {
    ::kiv::tape::Buttons {step 0 stop 0 play 0 silent 0 reload 1}
    ::kiv::tape::PlayerColour grey50
    ::kiv::tape::Saving 1
}

proc DECKMOD_O_LOAD_CONFIG {tape} {
    global TapePriv
    set TapePriv(play_ctr) 0
    set TapePriv(played,full) $tape
    set TapePriv(played,short) [file rootname [file tail $tape]]
    set TapePriv(loaded) 1
    ::kiv::tape::Buttons {step 1 play 1 silent 1 stop 0}
    ::kiv::tape::PlayerColour blue
    ::kiv::tape::Saving 1
}

proc DECKMOD_O_EJECT_TAPE {} {
    global TapePriv
    ::kiv::tape::PlayerColour grey50
    set TapePriv(play_ctr) ""
    set TapePriv(loaded) 0
    set TapePriv(playing) 0
    TapeRecorderAppendInputEvent tick
}

proc DECKMOD_O_PLAY_CONFIG {} {
    set ::TapePriv(playing) 1
    ::kiv::tape::Buttons {stop 1 silent 1 step 0 reload 0 play 0}
    catch {$::TapePriv(b_play) state pressed}
    ::kiv::tape::Saving 0
}

proc DECKMOD_O_PLAY_RECORD {} {
    if {$::TapePriv(play_ctr) eq ""} { set ::TapePriv(play_ctr) 0 }
    incr ::TapePriv(play_ctr)
}

proc DECKMOD_O_SILENT_PLAY_CONFIG {} {
    set ::TapePriv(playing) 1
    set ::allowinputs 0
    ::kiv::tape::Buttons {stop 1 play 1 step 0 reload 0 silent 0}
    catch {$::TapePriv(b_silent) state pressed}
    ::kiv::tape::Saving 0
}

proc DECKMOD_O_STOP_CONFIG {} {
    set ::TapePriv(playing) 0
    ::kiv::tape::Buttons {stop 0 step 1 play 1 silent 1 reload 1}
    ::kiv::tape::Saving 1
}

proc DECKMOD_O_END_OF_TAPE {} {
    kivConnectMode panel
    updatesource
    updatedisplay
    foreach item $::kiv::panel::lastevent {
        set n [lindex $item 0]
        if {[info exists ::sigtable($n,ilab)]} { ::kiv::panel::Select $n 1 }
    }
}

proc DECKMOD_O_START_TIMER {} { set ::TapePriv(start_timer) 1 }
proc DECKMOD_O_CALL_BACK {} { TapeRecorderAppendInputEvent tick }

# A refused record (error 5) ran nothing and the player goes on with the next one, unless STOP.
proc DECKMOD_O_ERROR {n} {
    if {$n == 2} return
    set code [expr {[info exists ::errorCode] ? $::errorCode : ""}]
    set reason [lindex $code 2]
    if {$n == 5 && [string is integer -strict [lindex $code 3]]} {
        set reason "[file tail $::TapePriv(played,full)], line [lindex $code 3]: $reason"
    }
    Alert "Tape player: $reason" -type warning -choice {{CONTINUE {}} {STOP TapePlayerStop}}
}

proc DECKMOD_O_RESET_SIMULATOR {} {
    set d $::TapePriv(record_display)
    if {[winfo exists $d.t]} { $d.t delete 1.0 end }
    reset forced
}

proc DECKMOD_O_SELECT_TAPE {tape} {}
proc DECKMOD_O_UNSELECT_TAPE {tape} {}
proc DECKMOD_S_SELECTED_TAPE {} { return $::TapePriv(selected_tape) }

# --- the timer window -----------------------------------------------------------------------------

proc Timer {} {
    set w .kivTimer
    if {[winfo exists $w]} { wm deiconify $w; raise $w; return $w }
    toplevel $w -padx 8 -pady 8
    wm title $w "Kiv timer"
    array set ::kiv::timer {period 1 length 10 count 0 event {} text {} job {}}
    ttk::button $w.set -text "Set Event" -command ::kiv::timer::SetEvent
    ttk::label $w.event -textvariable ::kiv::timer(text) -width 30 -relief sunken
    grid $w.set $w.event -sticky we -pady 2
    foreach {field label} {period Period length Length count Count} {
        ttk::label $w.l$field -text $label
        ttk::entry $w.e$field -textvariable ::kiv::timer($field) -width 10
        grid $w.l$field $w.e$field -sticky w
    }
    ttk::frame $w.b
    foreach {b command} {Start ::kiv::timer::Start Stop ::kiv::timer::Stop Reset {set ::kiv::timer(count) 0}} {
        ttk::button $w.b.[string tolower $b] -text $b -command $command
        pack $w.b.[string tolower $b] -side left -padx 2
    }
    grid $w.b - -pady {6 0}
    return $w
}

namespace eval kiv::timer {}
proc ::kiv::timer::SetEvent {} {
    lassign [seteventFromPanel] event text errors
    if {$errors} return
    set ::kiv::timer(event) $event
    set ::kiv::timer(text) $text
}

proc ::kiv::timer::Check {} {
    foreach {item pattern} {period {^[0-9]*\.?[0-9]+$} length {^[0-9]+$} count {^[0-9]+$}} {
        set val $::kiv::timer($item)
        if {![regexp $pattern $val]} {
            Alert "$val : bad $item value" -type warning -choice {{OK {}}}
            return 0
        }
    }
    return 1
}

proc ::kiv::timer::Start {} {
    if {![Check]} return
    .kivTimer.b.start state disabled
    .kivTimer.b.reset state disabled
    resetpanelinputs
    Tick
}

proc ::kiv::timer::Tick {} {
    if {$::kiv::timer(count) >= $::kiv::timer(length)} {
        set ::kiv::timer(count) 0
        Stop
        return
    }
    runsimulation $::kiv::timer(event)
    incr ::kiv::timer(count)
    set ::kiv::timer(job) [after [expr {int($::kiv::timer(period) * 1000)}] ::kiv::timer::Tick]
}

proc ::kiv::timer::Stop {} {
    after cancel $::kiv::timer(job)
    if {[winfo exists .kivTimer]} {
        .kivTimer.b.start state !disabled
        .kivTimer.b.reset state !disabled
    }
}
