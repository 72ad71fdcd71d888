"""Every program in the build's bin folder, a new one included, starts with standard input, output
and error open: each closed one is opened on the null device before the program runs. Each is
started with one of them closed while it writes into a full pipe (its version on standard error, its
messages on standard output), so that it waits there with every descriptor as its start left it; the
closed one must then be open on the null device. The scripts there (run by their interpreters) are
not programs of the chain's build."""
import os, sys, time

BIN = os.environ["BIN"]
# What makes a program write on standard error, and on standard output; kemlo has no requests.
ON_ERROR = {"kemlo": []}
ON_OUTPUT = {"kemlo": ["t", "u"]}


def full_pipe():
    read, write = os.pipe()
    os.set_blocking(write, False)
    try:
        while True:
            os.write(write, b"x" * 4096)
    except BlockingIOError:
        pass
    os.set_blocking(write, True)
    return read, write


def probe(path, name, closed):
    """Where descriptor closed leads while the program waits to write; None when it never waited."""
    read, write = full_pipe()
    writes_on = 1 if closed == 2 else 2
    args = (ON_OUTPUT if writes_on == 1 else ON_ERROR).get(name, ["-messages"] if writes_on == 1 else ["-version"])
    pid = os.fork()
    if pid == 0:
        try:
            null = os.open("/dev/null", os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(write if fd == writes_on else null, fd)
            os.close(closed)
            for fd in (read, write, null):
                if fd > 2:
                    os.close(fd)
            os.execv(path, [name] + args)
        finally:
            os._exit(127)
    os.close(write)
    where = None
    while True:
        done, _ = os.waitpid(pid, os.WNOHANG)
        if done:
            break
        try:
            with open("/proc/%d/wchan" % pid) as wchan:
                waiting = "pipe_write" in wchan.read()
        except OSError:
            waiting = False
        if waiting:
            try:
                where = os.readlink("/proc/%d/fd/%d" % (pid, closed))
            except OSError:
                where = "closed"
            break
        time.sleep(0.01)  # a poll of the state, not a wait for it
    while os.read(read, 65536):
        pass
    os.close(read)
    if not done:
        os.waitpid(pid, 0)
    return where


def main():
    checked = set()
    for name in sorted(os.listdir(BIN)):
        path = os.path.join(BIN, name)
        real = os.path.realpath(path)
        if real in checked or not os.access(path, os.X_OK):
            continue
        with open(real, "rb") as f:
            if f.read(4) != b"\x7fELF":
                continue
        checked.add(real)
        found = [probe(path, name, closed) for closed in (0, 1, 2)]
        good = all(where == "/dev/null" for where in found)
        print("%s: %s" % (name, "0, 1 and 2 open on the null device" if good else
                          ", ".join("%d: %s" % (fd, where or "never waited") for fd, where in enumerate(found))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
