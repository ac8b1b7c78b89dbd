#!/usr/bin/env python3
"""kx_text KX_TEXT TEXT_IN WORK: a path kx_text did not make and cannot finish writing stays.

The output path is a pipe (standing for a device such as /dev/full, which only root could
remove) whose reader goes away while kx_text writes: the write fails, kx_text answers 5 ("Disk
full.") and the pipe is still there afterwards. A regular file that is replaced keeps its
place and mode and gets the new text whole.
"""
import fcntl
import os
import shutil
import stat
import subprocess
import sys
import time

F_SETPIPE_SZ = 1031
PIPE_ROOM = 4096
WAIT_SECONDS = 60


def fail(text):
    print("check_kept_target: " + text, file=sys.stderr)
    sys.exit(1)


def holds_open(pid, path):
    folder = "/proc/%d/fd" % pid
    try:
        names = os.listdir(folder)
    except OSError:
        return False
    for name in names:
        try:
            if os.readlink(os.path.join(folder, name)) == path:
                return True
        except OSError:
            pass
    return False


def main():
    kx_text, text_in, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    pipe = os.path.join(work, "device")
    os.mkfifo(pipe)
    reader = os.open(pipe, os.O_RDONLY | os.O_NONBLOCK)
    # A small pipe: the text does not fit, so kx_text is still writing when the reader goes.
    fcntl.fcntl(reader, F_SETPIPE_SZ, PIPE_ROOM)
    # SIGPIPE stays ignored in the child, so a write to the abandoned pipe fails with EPIPE.
    child = subprocess.Popen([kx_text, text_in, pipe], stderr=subprocess.PIPE,
                             restore_signals=False)
    deadline = time.monotonic() + WAIT_SECONDS
    while not holds_open(child.pid, pipe):
        if child.poll() is not None or time.monotonic() > deadline:
            fail("kx_text never opened its output")
        time.sleep(0.01)
    os.close(reader)
    _, messages = child.communicate(timeout=WAIT_SECONDS)
    if child.returncode != 5:
        fail("status %d, expected 5\n%s" % (child.returncode, messages.decode(errors="replace")))
    if not os.path.exists(pipe) or not stat.S_ISFIFO(os.stat(pipe).st_mode):
        fail("kx_text removed the path it could not write")
    if sorted(os.listdir(work)) != ["device"]:
        fail("left behind: %s" % sorted(os.listdir(work)))

    target = os.path.join(work, "kept.txt")
    with open(target, "wb") as old:
        old.write(b"old text\r\n")
    os.chmod(target, 0o640)
    status = subprocess.run([kx_text, text_in, target], check=False).returncode
    if status != 0:
        fail("replacing a file: status %d" % status)
    with open(target, "rb") as new:
        if not new.read().startswith(b"Tellum Neutral Text"):
            fail("the replaced file does not hold the new text")
    if stat.S_IMODE(os.stat(target).st_mode) != 0o640:
        fail("the replaced file lost its mode")
    if sorted(os.listdir(work)) != ["device", "kept.txt"]:
        fail("left behind: %s" % sorted(os.listdir(work)))


if __name__ == "__main__":
    main()
