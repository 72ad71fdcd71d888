# The simulator's server: outside programs drive the simulator by sending records of the command
# language over TCP. The server listens on the loopback interface only. Each client has a buffer of
# its own; every complete record in it is carried out in order, and a record split across reads
# waits for its end.

namespace eval Socket {
    variable Socket
    array set Socket {connections 0 command ::kivquasmevent server {} server:port {} listener {}}
    # What each client sent that does not yet end a record, by channel.
    variable pending
    array set pending {}
    # Where the scan of each client's buffer stopped: the offset in it, whether the scan stands
    # in a quoted value and in a comment there, and whether its record has begun.
    variable scan
    array set scan {}
    # A client that sends this much without ending a record is dropped.
    variable limit 1048576
}

proc KivInitServerConnection {{serverInfoFile kivport.zsp} {port 30000} {command kivquasmevent}} {
    global server_info_file
    if {[file exists $serverInfoFile]} {
        set answer [tk_dialog .serverfile "Server File" \
            "File $serverInfoFile containing Kiv server information already exists" info 0 \
            Quit Continue "New File"]
        switch -- $answer {
            0 { KivExit 0 }
            1 { file delete -- $serverInfoFile }
            2 {
                set serverInfoFile [tk_getSaveFile -defaultextension .zsp -initialdir [pwd] \
                    -filetypes {{"Zembril Simulation Port" .zsp}}]
                if {$serverInfoFile eq ""} { KivExit 0 }
            }
        }
    }
    if {[catch {open $serverInfoFile w} channel]} {
        Alert "Cannot open $serverInfoFile" -type error -choice {{Quit {KivExit 1}}}
        KivExit 1
    }
    set server_info_file $serverInfoFile
    set port [Socket::StartServer $port $command]
    puts $channel "[Socket::LoopbackName] $port"
    close $channel
    ::panelStatus "Kiv server on port $port"
}

proc KivCloseServerConnection {} {
    Socket::StopServer
}

# The name a client on this machine reaches the server by.
proc Socket::LoopbackName {} {
    return 127.0.0.1
}

proc Socket::StartServer {{port 30000} {command kivquasmevent}} {
    variable Socket
    set Socket(command) ::$command
    while {[catch {socket -server Socket::Connect -myaddr [LoopbackName] $port} listener]} {
        incr port
        if {$port > 65535} {
            error "Kiv server: no free port"
        }
    }
    set Socket(listener) $listener
    set Socket(server:port) $port
    return $port
}

proc Socket::ServerPort {} {
    variable Socket
    return $Socket(server:port)
}

proc Socket::Connect {channel client_host client_port} {
    variable Socket
    variable pending
    ::panelStatus "Kiv server (port: $Socket(server:port)): client connected"
    set Socket(server) $channel
    set Socket($client_host:$client_port) $channel
    incr Socket(connections)
    set pending($channel) ""
    fconfigure $channel -blocking 0 -translation lf -encoding utf-8
    fileevent $channel readable [list Socket::Readable $channel $client_host:$client_port]
}

# Carries out every record the client completed; the client's end of file closes its channel.
# While its records run, the channel is not read: a record that waits in a dialog does not let
# the records sent after it run first.
proc Socket::Readable {channel client} {
    variable pending
    variable limit
    if {[catch {read $channel} data]} {
        Disconnect $channel $client
        return
    }
    append pending($channel) $data
    set records [SplitRecords $channel]
    if {[llength $records] > 0} {
        fileevent $channel readable {}
        foreach record $records {
            if {[catch {$::Socket::Socket(command) $record} message]} {
                ::panelStatus "Kiv server: $message"
            }
            # A record may end the simulator or close this client.
            if {![info exists pending($channel)]} return
        }
        fileevent $channel readable [list Socket::Readable $channel $client]
    }
    if {[eof $channel]} {
        Disconnect $channel $client
    } elseif {[string length $pending($channel)] > $limit} {
        ::panelStatus "Kiv server: record too long, client $client dropped"
        Disconnect $channel $client
    }
}

# Takes the complete records off the client's buffer, in order. A record ends at ";" or "?" or
# is the end record "."; none of them counts inside a quoted value ("" is a quote inside one) or
# a "%" comment, which runs to the end of its line, and a "." between digits belongs to a number.
# A "." that ends the bytes read so far, after something else of its record, may begin a number
# whose digits are still on their way: it waits for the next byte.
# The scan goes on where the last one stopped, in the quote or comment it stopped in, so the
# bytes of a long record are looked at once however many reads bring them.
proc Socket::SplitRecords {channel} {
    variable pending
    variable scan
    set text $pending($channel)
    # A buffer not scanned yet is scanned from its start.
    if {![info exists scan($channel)]} { set scan($channel) {0 0 0 0} }
    # begun: the record holds something before the scan's place other than blanks and comments.
    lassign $scan($channel) k quoted comment begun
    set records {}
    set start 0
    set length [string length $text]
    while {$k < $length} {
        if {$comment} {
            set k [string first "\n" $text $k]
            if {$k < 0} { set k $length; break }
            set comment 0
            incr k
            continue
        }
        if {$quoted} {
            set k [string first "\"" $text $k]
            if {$k < 0} { set k $length; break }
            set quoted 0
            incr k
            continue
        }
        if {![regexp -start $k -indices [expr {$begun ? {[";?%.]} : {[^[:space:]]}}] $text found]} {
            set k $length
            break
        }
        set k [lindex $found 0]
        set c [string index $text $k]
        switch -- $c {
            "\"" { set quoted 1 }
            "%" { set comment 1 }
            ";" - "?" {
                lappend records [string range $text $start $k]
                set start [expr {$k + 1}]
                set begun 0
                incr k
                continue
            }
            "." {
                set before [string index $text [expr {$k - 1}]]
                set after [string index $text [expr {$k + 1}]]
                if {$after eq "" && $begun && ![string is digit -strict $before]} break
                if {![string is digit -strict $before] && ![string is digit -strict $after]} {
                    lappend records [string range $text $start $k]
                    set start [expr {$k + 1}]
                    set begun 0
                    incr k
                    continue
                }
            }
        }
        if {$c ne "%"} { set begun 1 }
        incr k
    }
    if {$start > 0} {
        set pending($channel) [string range $text $start end]
    }
    set scan($channel) [list [expr {$k - $start}] $quoted $comment $begun]
    return $records
}

proc Socket::Disconnect {channel client} {
    variable Socket
    variable pending
    variable scan
    catch {close $channel}
    unset -nocomplain pending($channel) scan($channel) Socket($client)
    if {$Socket(server) eq $channel} { set Socket(server) {} }
    ::panelStatus "Kiv server (port: $Socket(server:port)): client disconnected"
}

# Closes the current client's channel; the listener stays open.
proc Socket::StopServer {{force false}} {
    variable Socket
    if {$Socket(server) eq ""} return
    foreach name [array names Socket *:*] {
        if {$name ne "server:port" && $Socket($name) eq $Socket(server)} {
            Disconnect $Socket(server) $name
            return
        }
    }
    Disconnect $Socket(server) {}
}
