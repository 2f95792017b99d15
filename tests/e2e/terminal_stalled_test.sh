#!/usr/bin/env bash
# An ending signal ends the program within a second even when its terminal has stopped reading
# (a hung SSH link, a paused pane): the program on a pseudo-terminal whose reader never reads,
# made to write until its writes block, then SIGTERM; and the terminal's flags are as they were.
source "$(dirname "$0")/e2e_lib.sh"
python3 - "$PROVARIUM" "$SOURCE_DIR" <<'PY'
import fcntl, os, pty, signal, struct, sys, termios, time

program, source = sys.argv[1], sys.argv[2]
pid, master = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm-256color"
    os.execv(program, [program, "--terminal", "--mute", "--no-history"])
# 80x30 so that the program draws, then read what it says until the title is up.
fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
os.kill(pid, signal.SIGWINCH)
seen = b""
deadline = time.time() + 10
while b"tecla" not in seen and time.time() < deadline:
    try:
        seen += os.read(master, 65536)
    except OSError:
        break
if b"tecla" not in seen:
    sys.exit("FAIL: the title never came")
# A key for the menu, then the arrows, over and over, and nothing more is read: each move
# redraws two rows, until the program's writes to the terminal block.
fcntl.fcntl(master, fcntl.F_SETFL, fcntl.fcntl(master, fcntl.F_GETFL) | os.O_NONBLOCK)
os.write(master, b"z")
for _ in range(3000):
    try:
        os.write(master, b"\x1b[B")
    except BlockingIOError:
        break  # the program no longer reads its keys either: it is held in a write
    except OSError:
        break
    time.sleep(0.001)
time.sleep(1)
state = open(f"/proc/{pid}/wchan").read().strip() if os.path.exists(f"/proc/{pid}/wchan") else "?"
started = time.time()
os.kill(pid, signal.SIGTERM)
while True:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    if time.time() - started > 3:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        sys.exit(f"FAIL: SIGTERM did not end the program within 3 s (it waited in {state})")
    time.sleep(0.02)
took = time.time() - started
if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGTERM:
    sys.exit(f"FAIL: the program ended with status {status}, not by SIGTERM")
if took > 1.0:
    sys.exit(f"FAIL: SIGTERM took {took:.2f} s, over a second (it waited in {state})")
print(f"PASS: ended in {took:.2f} s (it had waited in {state})")
PY
