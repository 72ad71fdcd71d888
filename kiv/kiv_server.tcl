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
proc Socket::Readable {channel client} {
    variable pending
    variable limit
    if {[catch {read $channel} data]} {
        Disconnect $channel $client
        return
    }
    append pending($channel) $data
    set records [SplitRecords $channel]
    foreach record $records {
        if {[catch {$::Socket::Socket(command) $record} message]} {
            ::panelStatus "Kiv server: $message"
        }
        # A record may end the simulator or close this client.
        if {![info exists pending($channel)]} return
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
proc Socket::SplitRecords {channel} {
    variable pending
    set text $pending($channel)
    set records {}
    set start 0
    set quoted 0
    set comment 0
    set length [string length $text]
    for {set k 0} {$k < $length} {incr k} {
        set c [string index $text $k]
        if {$comment} {
            if {$c eq "\n"} { set comment 0 }
            continue
        }
        if {$quoted} {
            if {$c eq "\""} { set quoted 0 }
            continue
        }
        switch -- $c {
            "\"" { set quoted 1 }
            "%" { set comment 1 }
            ";" - "?" {
                lappend records [string range $text $start $k]
                set start [expr {$k + 1}]
            }
            "." {
                set before [string index $text [expr {$k - 1}]]
                set after [string index $text [expr {$k + 1}]]
                if {![string is digit -strict $before] && ![string is digit -strict $after]} {
                    lappend records [string range $text $start $k]
                    set start [expr {$k + 1}]
                }
            }
        }
    }
    set pending($channel) [string range $text $start end]
    return $records
}

proc Socket::Disconnect {channel client} {
    variable Socket
    variable pending
    catch {close $channel}
    unset -nocomplain pending($channel) Socket($client)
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
