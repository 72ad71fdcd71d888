# The module tree window: one line per instance (its module and number), foldable level by level,
# coloured after each reaction by activity, breakpoints, nets and signal browsing. Drawing goes to
# a hidden canvas that is then swapped with the visible one, so a redraw never flickers.

namespace eval kiv::tree {
    variable sizes {tiny 8 small 9 medium 10 big 12 huge 14}
}

proc MT_InitializeModuleTree {module} {
    global MT_Module
    if {[catch {tree $module} message]} {
        set MT_Module(module) -1
        return -code error $message
    }
    set MT_Module(module) $module
}

proc MT_Build {module} {
    global MT_Module
    MT_InitializeModuleTree $module
    array set MT_Module {toplevel .kivtree tree:background white tree:draw_to_depth -1
        canvas:x_offset 5 canvas:y_offset 5 canvas:h_line 25 canvas:dx 0 canvas:dy 0}
    foreach {size half} {tiny 4 small 5 medium 6 big 7 huge 8} {
        set MT_Module(button:box,$size) $half
    }
    set w $MT_Module(toplevel)
    catch {destroy $w}
    otherwin $w KivSourceFont
    catch {destroy $w.bar.tree}
    wm title $w "Zembril program tree"
    wm geometry $w +20+520
    menubutton $w.bar.font -text Font -menu $w.bar.font.m -relief raised -padx 6
    menu $w.bar.font.m -tearoff 0
    foreach size [dict keys $::kiv::tree::sizes] {
        $w.bar.font.m add command -label $size -command [list newfontsize $size]
    }
    pack $w.bar.font -side left -padx 2
    set f $w.f
    set MT_Module(tree:frame) $f
    foreach which {visible hidden} {
        set c [canvas $f.$which -background white -highlightthickness 0 \
            -xscrollcommand [list $f.xs set] -yscrollcommand [list $f.ys set]]
        set MT_Module(canvas:$which) $c
        grid $c -row 0 -column 0 -sticky nsew
    }
    ttk::scrollbar $f.ys -orient vertical -command ::kiv::tree::YView
    ttk::scrollbar $f.xs -orient horizontal -command ::kiv::tree::XView
    grid $f.ys -row 0 -column 1 -sticky ns
    grid $f.xs -row 1 -column 0 -sticky we
    grid rowconfigure $f 0 -weight 1
    grid columnconfigure $f 0 -weight 1
    set levels [expr {$MT_Module(max_depth) + 1}]
    set MT_Module(tree:levels) $levels
    set MT_Module(tree:current_depth) -1
    if {$levels > 1} {
        ttk::frame $w.levels -padding 2
        ttk::label $w.levels.l -text "Level:"
        pack $w.levels.l -side left
        for {set d 1} {$d <= $levels} {incr d} {
            ttk::button $w.levels.b$d -text $d -width 2 -command [list MT_UnfoldToDepth $d]
            pack $w.levels.b$d -side left
        }
        pack $w.levels -fill x -before $w.f
    }
    MT_SetFont $::sourcefontsize
    KivHook KivTreeLastWishes
}

proc ::kiv::tree::YView {args} {
    $::MT_Module(canvas:visible) yview {*}$args
}
proc ::kiv::tree::XView {args} {
    $::MT_Module(canvas:visible) xview {*}$args
}

proc ::kiv::tree::Size {} {
    set size $::sourcefontsize
    if {$size ni [dict keys $::kiv::tree::sizes]} { set size small }
    return $size
}

proc MT_SetFont {size} {
    global MT_Module
    if {$size ni [dict keys $::kiv::tree::sizes]} { set size small }
    set font KivTree_$size
    if {$font ni [font names]} {
        font create $font -family Courier -size [dict get $::kiv::tree::sizes $size]
    }
    set MT_Module(tree:font) $font
    set MT_Module(canvas:delta_x) [expr {[font measure $font M] + 1}]
    set MT_Module(canvas:delta_y) [expr {[font metrics $font -linespace] + 1}]
    set dx $MT_Module(canvas:delta_x)
    set dy $MT_Module(canvas:delta_y)
    set MT_Module(width) [expr {$MT_Module(max_len) * $dx + ($MT_Module(max_depth) + 1) * (2 * $MT_Module(canvas:x_offset) + $MT_Module(canvas:h_line) + $dx)}]
    set count [lindex [instances] 0]
    set MT_Module(height) [expr {$count * $dy + 2 * $MT_Module(canvas:y_offset)}]
    foreach which {visible hidden} {
        $MT_Module(canvas:$which) configure -xscrollincrement $dx -yscrollincrement $dy \
            -width [expr {min(max($MT_Module(width), 200), 600)}] \
            -height [expr {min(max($MT_Module(height), 100), 500)}]
    }
}

proc MT_DrawTree {{root ""}} {
    global MT_Module
    set c $MT_Module(canvas:hidden)
    $c delete all
    set row 0
    set depth $MT_Module(tree:draw_to_depth)
    # Iterative walk: each stack entry is {instance column}.
    set stack [list [list $MT_Module(root) 0]]
    set maxx 0
    while {[llength $stack] > 0} {
        lassign [lindex $stack end] i column
        set stack [lrange $stack 0 end-1]
        if {$depth >= 0} { set MT_Module($i:unfold) [expr {$MT_Module($i:depth) < $depth - 1}] }
        set x [expr {$MT_Module(canvas:delta_x) * $column * 2 + $MT_Module(canvas:x_offset)}]
        set y [expr {$MT_Module(canvas:delta_y) * $row + $MT_Module(canvas:y_offset)}]
        set MT_Module($i:row) $row
        set maxx [expr {max($maxx, [MT_DrawEntry $i $x $y])}]
        set MT_Module($i:visible) 1
        incr row
        if {$MT_Module($i:unfold) && [llength $MT_Module($i:sub)] > 0} {
            foreach son [lreverse $MT_Module($i:sub)] { lappend stack [list $son [expr {$column + 1}]] }
        }
    }
    # Vertical lines from each unfolded entry to its last son.
    foreach name [array names MT_Module *:sub] {
        set i [lindex [split $name :] 0]
        if {!$MT_Module($i:unfold) || [llength $MT_Module($i:sub)] == 0 || ![info exists MT_Module($i:row)]} continue
        set last [lindex $MT_Module($i:sub) end]
        if {![info exists MT_Module($last:row)]} continue
        lassign [$c coords $i:button:bg] x0 y0 x1 y1
        if {$x0 eq ""} continue
        set xm [expr {($x0 + $x1) / 2}]
        set ylast [expr {$MT_Module(canvas:delta_y) * $MT_Module($last:row) + $MT_Module(canvas:y_offset) + $MT_Module(canvas:delta_y) / 2}]
        $c create line $xm $y1 $xm $ylast -fill grey60 -tags $i:vline
        $c lower $i:vline
    }
    set MT_Module(tree:draw_to_depth) -1
    $c configure -scrollregion [list 0 0 [expr {$maxx + 10}] [expr {$row * $MT_Module(canvas:delta_y) + 10}]]
    foreach name [array names MT_Module *:row] { unset MT_Module($name) }
    MT_RaiseCanvas
    updatetree
}

# Draws one entry; returns its right edge.
proc MT_DrawEntry {i x y} {
    global MT_Module
    set c $MT_Module(canvas:hidden)
    set font $MT_Module(tree:font)
    set size [::kiv::tree::Size]
    set half $MT_Module(button:box,$size)
    set dy $MT_Module(canvas:delta_y)
    set ym [expr {$y + $dy / 2}]
    set xm [expr {$x + $half}]
    if {[llength $MT_Module($i:sub)] > 0} {
        $c create rectangle [expr {$xm - $half}] [expr {$ym - $half}] [expr {$xm + $half}] [expr {$ym + $half}] \
            -outline grey50 -fill white -tags [list $i:button $i:button:bg]
        set sign [expr {$MT_Module($i:unfold) ? "minus" : "plus"}]
        set arm [expr {$half - 2}]
        $c create line [expr {$xm - $arm}] $ym [expr {$xm + $arm + 1}] $ym -fill grey30 -tags [list $i:button $i:button:fg]
        if {$sign eq "plus"} {
            $c create line $xm [expr {$ym - $arm}] $xm [expr {$ym + $arm + 1}] -fill grey30 -tags [list $i:button $i:button:fg]
        }
        $c bind $i:button <ButtonPress-1> [list MT_FoldUnfoldEntry $i]
        $c create line [expr {$xm + $half}] $ym [expr {$xm + $half + $MT_Module(canvas:h_line)}] $ym -fill grey60
    } else {
        $c create line $x $ym [expr {$xm + $half + $MT_Module(canvas:h_line)}] $ym -fill grey60
    }
    set tx [expr {$xm + $half + $MT_Module(canvas:h_line) + $MT_Module(canvas:x_offset)}]
    foreach {part text} [list lbkp " " name $MT_Module($i:name) rbkp " " index "#$i"] {
        set colour [expr {$part eq "index" ? "grey30" : "blue"}]
        set t [$c create text $tx $ym -anchor w -text $text -font $font -fill $colour -tags [list $i:$part $i:$part:fg]]
        lassign [$c bbox $t] x0 y0 x1 y1
        set bg [expr {[info exists MT_Module($i:$part:lastbg)] ? $MT_Module($i:$part:lastbg) : "white"}]
        $c create rectangle $x0 $y0 $x1 $y1 -fill $bg -outline "" -tags [list $i:$part $i:$part:bg]
        $c lower $i:$part:bg $t
        $c bind $i:$part <ButtonPress-1> [list raiseinstance $i]
        set tx $x1
    }
    return $tx
}

proc MT_RaiseCanvas {} {
    global MT_Module
    set old $MT_Module(canvas:visible)
    set new $MT_Module(canvas:hidden)
    set top [lindex [$old yview] 0]
    set left [lindex [$old xview] 0]
    raise $new
    $new yview moveto $top
    $new xview moveto $left
    set MT_Module(canvas:visible) $new
    set MT_Module(canvas:hidden) $old
    $old delete all
}

proc MT_FoldUnfoldEntry {i} {
    global MT_Module
    set MT_Module($i:unfold) [expr {!$MT_Module($i:unfold)}]
    MT_DrawTree
}

proc MT_UnfoldToDepth {depth} {
    set ::MT_Module(tree:draw_to_depth) $depth
    set ::MT_Module(tree:current_depth) $depth
    MT_DrawTree
}

# MT_EntryConfigure i option ?value?: the background of the name (-namebg) or the number
# (-indexbg), the blanks before and after the name (-lbkpbg, -rbkpbg), or the foreground of the
# name and number (-fg).
proc MT_EntryConfigure {i option {value ""}} {
    global MT_Module
    set c $MT_Module(canvas:visible)
    switch -- $option {
        -namebg - -indexbg - -lbkpbg - -rbkpbg {
            set part [string range $option 1 end-2]
            if {$value eq ""} { return [$c itemcget $i:$part:bg -fill] }
            $c itemconfigure $i:$part:bg -fill $value
            if {$part in {name index}} { set MT_Module($i:$part:lastbg) $value }
        }
        -fg {
            $c itemconfigure $i:name:fg -fill $value
            $c itemconfigure $i:index:fg -fill $value
        }
        default { trace_or_error_message "MT_EntryConfigure: bad option  $option" }
    }
}

proc showtree {{how folded}} {
    global MT_Module
    if {![winfo exists .kivtree]} {
        if {[catch {MT_Build 0} message]} {
            trace_or_error_message $message
            return
        }
    }
    if {$how eq "unfolded"} {
        set MT_Module(tree:draw_to_depth) [expr {$MT_Module(max_depth) + 1}]
    }
    MT_DrawTree
    wm deiconify .kivtree
    raise .kivtree
}

proc updatetree {} {
    global MT_Module
    if {![winfo exists .kivtree]} return
    set count [lindex [instances] 0]
    for {set i 0} {$i < $count} {incr i} {
        foreach part {lbkp name rbkp index} { ::kiv::tree::Bg $i $part white }
    }
    foreach i [activeinstances] { MT_EntryConfigure $i -fg red }
    foreach i [inactiveinstances] { MT_EntryConfigure $i -fg blue }
    updatetreenets
    foreach i [havebreakinstances] { ::kiv::tree::Bg $i lbkp #b0b0b0 }
    foreach i [haveheritedbreakinstances] { ::kiv::tree::Bg $i rbkp #b0b0b0 }
    foreach i [areheritedbrokeninstances] { ::kiv::tree::Bg $i index #b0b0b0 }
    foreach i [brokeninstances] { ::kiv::tree::Bg $i name #b0b0b0 }
    if {[info exists ::signalbrowser] && $::signalbrowser} { setbrowsetree }
}

proc ::kiv::tree::Bg {i part colour} {
    $::MT_Module(canvas:visible) itemconfigure $i:$part:bg -fill $colour
    if {$part in {name index}} { set ::MT_Module($i:$part:lastbg) $colour }
}

proc updatetreenets {} {
    if {$::no_source || ![winfo exists .kivtree]} return
    updatesp
    set preference [expr {[info exists ::netpreference] ? $::netpreference : "greenandpink"}]
    catch {colorsp $preference}
    set green {PaleGreen1 greeninstances heritedgreeninstances}
    set pink {pink pinkinstances heritedpinkinstances}
    set order [dict get {none {} greenonly {green} pinkonly {pink} greenandpink {green pink}
        pinkandgreen {pink green}} $preference]
    foreach which $order {
        lassign [set $which] colour own herited
        foreach i [$own] { ::kiv::tree::Bg $i name $colour }
        foreach i [$herited] { ::kiv::tree::Bg $i index $colour }
    }
}

proc setbrowsetree {} {
    if {![winfo exists .kivtree]} return
    set c $::MT_Module(canvas:visible)
    foreach i [flaggedinstances] { $c itemconfigure $i:name:bg -fill orange }
    foreach i [heritedflaggedinstances] { $c itemconfigure $i:index:bg -fill orange }
}

proc resetbrowsetree {} {
    global MT_Module
    if {![winfo exists .kivtree]} return
    set c $MT_Module(canvas:visible)
    foreach name [array names MT_Module *:lastbg] {
        lassign [split $name :] i part
        $c itemconfigure $i:$part:bg -fill $MT_Module($name)
    }
}
