"""A virtual X display with its own session and accessibility buses, for tests that drive a
program with real input (xdotool) and read its widgets through AT-SPI (one D-Bus connection).

    with X_Session(scratch) as x:
        program = x.start([path, args...])
        x.wait_window(r"^Kalvex( - \[.*\])?$")
        x.keys("alt+f", "o")
        x.click_button("kalvex70", "Stop")

Every run gets its own display (Xvfb -displayfd), settings and runtime folders, so runs side
by side share nothing. `missing_tools` names what the machine lacks, for a skip line."""
import os
import secrets
import shutil
import signal
import struct
import subprocess
import tempfile
import time

from dbus_client import Bus

TOOLS = ["Xvfb", "xdotool", "import", "dbus-daemon"]
# The waits are sized for a machine of eight cores. A sanitized program on fewer, with other
# tests running beside it, opens its windows and menus several times more slowly; a wait only
# lasts that long when what it waits for is late, so a slow machine gets longer ones.
PATIENCE = min(3.0, max(1.0, 8 / len(os.sched_getaffinity(0))))
ATSPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# The in-arguments of the accessibility methods the sessions call; the others take none.
SIGNATURES = {"org.freedesktop.DBus.Properties.Get": "ss",
              "org.a11y.atspi.Accessible.GetChildAtIndex": "i",
              "org.a11y.atspi.Component.GetExtents": "u"}
# The bits of the first word of a state set that mark the active window and a ticked box.
ATSPI_STATE_ACTIVE = 1
ATSPI_STATE_CHECKED = 4


def missing_tools():
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.access(ATSPI_LAUNCHER, os.X_OK):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    return missing


def write_cookie(path):
    """Writes an X authority file of one fresh MIT-MAGIC-COOKIE-1 entry for any display: a
    server started with it and the clients given it share the cookie, and no one else has it."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    family_wild = 0xFFFF
    entry = (struct.pack(">H", family_wild) + counted(b"") + counted(b"") +
             counted(b"MIT-MAGIC-COOKIE-1") + counted(secrets.token_bytes(16)))
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "wb") as out:
        out.write(entry)


class Session_Error(Exception):
    pass


def program_verdict(status, log_path, artifacts):
    """0 when the program ended with 0 and its log holds no sanitizer report, else 1; says
    which, with the program's output on failure."""
    output = open(log_path).read()
    if status != 0 or "Sanitizer" in output:
        print(f"FAILED: the program ended with {status}\n--- program output:\n{output}")
        return 1
    print(f"passed; screenshots in {artifacts}")
    return 0


def session_main(run):
    """The exit status of a session script: 77 (skipped) without the tools (1 under CI=true,
    where they must be installed), else what `run(scratch)` answers for a scratch folder
    removed afterwards; a Session_Error it raises is a failure."""
    missing = missing_tools()
    if missing:
        if os.environ.get("CI") == "true":
            print("FAILED: not installed (CI must have them): " + ", ".join(missing))
            return 1
        print("SKIPPED: not installed: " + ", ".join(missing))
        return 77
    with tempfile.TemporaryDirectory() as scratch:
        try:
            return run(scratch)
        except Session_Error as error:
            print(f"FAILED: {error}")
            return 1


class X_Session:
    def __init__(self, scratch, width=1024, height=768):
        self.scratch = scratch
        self.width, self.height = width, height
        self.size = f"{width}x{height}x24"
        self.env = dict(os.environ)
        self.processes = []
        self.a11y = None

    # --- set-up and tear-down ---------------------------------------------------------
    def __enter__(self):
        try:
            return self.set_up()
        except BaseException:
            # What was started before the failure goes, and the runtime folder with it.
            self.__exit__(None, None, None)
            raise

    def set_up(self):
        # The runtime folder holds the sockets (the accessibility bus, the programs' own), whose
        # paths must fit in 107 bytes: a private folder directly under /tmp, as short as the
        # system's own, whatever the temporary folder is.
        runtime = tempfile.mkdtemp(prefix="kx-x.", dir="/tmp")
        self.runtime = runtime
        self.env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        XDG_CONFIG_HOME=os.path.join(self.scratch, "config"),
                        XDG_RUNTIME_DIR=runtime, HOME=os.path.join(self.scratch, "home"))
        os.makedirs(self.env["HOME"], exist_ok=True)
        # The programs' working copies and their record of made files live in the temporary
        # folder; one of the session's own keeps other tests' leftovers out of its start.
        self.env["TMPDIR"] = os.path.join(self.scratch, "tmp")
        os.makedirs(self.env["TMPDIR"], exist_ok=True)
        self.env["DISPLAY"] = ":" + self.start_display()
        # Its socket in the runtime folder, which goes with the session (the system's session
        # settings would leave one in /tmp for every run).
        bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1",
                              "--print-pid=1", "--address=unix:dir=" + runtime],
                             capture_output=True, text=True, env=self.env, check=True)
        address, pid = bus.stdout.split("\n")[:2]
        self.bus_pid = int(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # In a process group of its own: the launcher starts the accessibility bus's daemon,
        # which outlives a launcher killed alone.
        self.launcher = subprocess.Popen([ATSPI_LAUNCHER, "--launch-immediately"],
                                         env=self.env, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL, start_new_session=True)
        return self

    def start_display(self):
        """Starts Xvfb on a free display and answers its number once a client can reach it.
        Servers started side by side can race for one display, and the loser may still
        report it. Each server takes only clients with a cookie of its own, so a probe that
        reaches another run's server is refused: such a server is dropped and another
        started."""
        authority = os.path.join(self.env["XDG_RUNTIME_DIR"], "xauthority")
        self.env["XAUTHORITY"] = authority
        for _ in range(5):
            write_cookie(authority)
            read_end, write_end = os.pipe()
            # -noreset: a server resets when its last client leaves (the probe below, each
            # xdotool call, the accessibility launcher), and a program connecting meanwhile is
            # turned away ("could not connect to display").
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-auth", authority,
                                     "-screen", "0", self.size, "-nolisten", "tcp",
                                     "-noreset"],
                                    pass_fds=(write_end,), stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as answer:
                display = answer.readline().strip()
            probe = dict(self.env, DISPLAY=":" + display)
            if display and xvfb.poll() is None and subprocess.run(
                    ["xdotool", "getdisplaygeometry"], env=probe, capture_output=True,
                    check=False).returncode == 0:
                self.processes.append(xvfb)
                return display
            xvfb.kill()
            xvfb.wait()
            time.sleep(0.5)
        raise Session_Error("the virtual display did not start")

    def __exit__(self, *_):
        if self.a11y is not None:
            self.a11y.close()
        if getattr(self, "launcher", None) is not None:
            try:
                os.killpg(self.launcher.pid, signal.SIGKILL)
            except OSError:
                pass
            self.launcher.wait()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()
        try:
            os.kill(self.bus_pid, 9)
        except (OSError, AttributeError):
            pass
        if getattr(self, "runtime", None) is not None:
            shutil.rmtree(self.runtime, ignore_errors=True)

    def start(self, argv, log):
        program = subprocess.Popen(argv, env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(program)
        return program

    # --- the X server's view ------------------------------------------------------------
    def run(self, *argv):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True,
                              check=False).stdout

    def visible_ids(self, window_class):
        return self.run("xdotool", "search", "--onlyvisible", "--class", window_class).split()

    def window_names(self, ids):
        return [self.run("xdotool", "getwindowname", wid).strip() for wid in ids]

    def visible_windows(self, window_class):
        """Names of the visible top-level windows of a class (empty names included)."""
        return self.window_names(self.visible_ids(window_class))

    def wait_until(self, predicate, what, timeout):
        timeout *= PATIENCE
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            found = predicate()
            if found:
                return found
            time.sleep(0.1)
        raise Session_Error(f"timed out after {timeout} s waiting for {what}")

    def wait_window(self, pattern, timeout=20):
        """Waits for a visible window whose name matches; answers its id."""
        def find():
            ids = self.run("xdotool", "search", "--onlyvisible", "--name", pattern).split()
            return ids[0] if ids else None
        try:
            return self.wait_until(find, f"a window named /{pattern}/", timeout)
        except Session_Error as late:
            raise Session_Error(f"{late}; the visible windows: {self.visible_names()}") from None

    def visible_names(self):
        """Names of every visible window on the display, for a failure's message."""
        return self.window_names(
            self.run("xdotool", "search", "--onlyvisible", "--name", "").split())

    def wait_gone(self, pattern, timeout=20):
        self.wait_until(lambda: not self.run("xdotool", "search", "--onlyvisible", "--name",
                                             pattern).split(),
                        f"the window named /{pattern}/ to close", timeout)

    # --- real input ---------------------------------------------------------------------
    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window)

    def keys(self, *keys, pause=0.4):
        for key in keys:
            self.run("xdotool", "key", key)
            time.sleep(pause)

    def type(self, text):
        """Types text as the user would. xdotool gives a letter missing from the keyboard map
        a spare key of its own for the moment, one letter at a time (a key read before the
        program has the changed map, or after xdotool took it back, is lost: each waits),
        which the X keyboard reads as the lower case of a pair: an upper-case letter such as
        "Ü" needs Shift held, as on a keyboard that has it. A path under a temporary folder
        may hold such letters."""
        plain = ""
        for char in text + "\0":
            if char != "\0" and ord(char) < 128:
                plain += char
                continue
            if plain:
                self.run("xdotool", "type", "--delay", "10", plain)
                plain = ""
            if char == "\0":
                break
            # The program must have taken the new keyboard map before the key comes, and read
            # the key before xdotool takes the spare key back.
            time.sleep(0.3)
            if char.isupper():
                self.run("xdotool", "keydown", "shift")
            self.run("xdotool", "type", "--delay", "400", char)
            if char.isupper():
                self.run("xdotool", "keyup", "shift")
            time.sleep(0.2)

    def pointer(self):
        """Where the pointer is on the screen, as (x, y)."""
        values = dict(item.split(":", 1) for item in
                      self.run("xdotool", "getmouselocation").split() if ":" in item)
        return int(values.get("x", -1)), int(values.get("y", -1))

    def move(self, x, y):
        """Moves the pointer to a point (held on the screen) and waits until it is there.
        xdotool's --sync waits for the pointer to leave where it was, so it is left out when the
        pointer is there already: it would wait out its whole 15-second limit."""
        x, y = min(max(x, 0), self.width - 1), min(max(y, 0), self.height - 1)
        if self.pointer() != (x, y):
            self.run("xdotool", "mousemove", "--sync", str(x), str(y))

    def click_at(self, x, y):
        self.move(x, y)
        self.run("xdotool", "click", "1")

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        values = dict(line.split("=", 1) for line in
                      self.run("xdotool", "getwindowgeometry", "--shell", window).split()
                      if "=" in line)
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def shot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # --- the accessibility bus ----------------------------------------------------------
    def _a11y_bus(self):
        """The connection to the accessibility bus, made on first use; None while the bus is
        not up yet."""
        if self.a11y is None:
            session = Bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
            try:
                answer = session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                      "GetAddress")
            finally:
                session.close()
            if answer:
                self.a11y = Bus(answer[0])
        return self.a11y

    def _call(self, node, method, *args):
        """The out-arguments of an accessibility method of a node (bus name, object path), or
        None when it fails or takes over 5 seconds."""
        bus = self._a11y_bus()
        if bus is None:
            return None
        interface, member = method.rsplit(".", 1)
        return bus.call(node[0], node[1], interface, member, SIGNATURES.get(method, ""), *args)

    def _prop(self, node, key):
        answer = self._call(node, "org.freedesktop.DBus.Properties.Get",
                            "org.a11y.atspi.Accessible", key)
        return answer[0] if answer else None

    def _name(self, node):
        name = self._prop(node, "Name")
        return name if isinstance(name, str) else ""

    def _role(self, node):
        answer = self._call(node, "org.a11y.atspi.Accessible.GetRoleName")
        return answer[0] if answer else ""

    def _children(self, node):
        count = self._prop(node, "ChildCount")
        for index in range(count if isinstance(count, int) else 0):
            child = self._call(node, "org.a11y.atspi.Accessible.GetChildAtIndex", index)
            if child:
                yield tuple(child[0])

    def extents(self, node):
        """A node's rectangle on the screen, (x, y, width, height), or None."""
        answer = self._call(node, "org.a11y.atspi.Component.GetExtents", 0)
        return tuple(answer[0]) if answer else None

    def states(self, node):
        """A node's state set: the words of its bits (the first holds ENABLED, SHOWING...)."""
        answer = self._call(node, "org.a11y.atspi.Accessible.GetState")
        return list(answer[0]) if answer else []

    def _find(self, node, role, name, depth=0):
        if depth > 12:
            return None
        for child in self._children(node):
            if self._role(child) == role and self._name(child).replace("&", "") == name:
                return child
            found = self._find(child, role, name, depth + 1)
            if found:
                return found
        return None

    def find_showing(self, application, role, matches=lambda name: True):
        """The first node of that role showing in the application's windows (a rectangle of
        some width on the screen) whose name, without its "&" marks, matches; or None."""
        def search(node, depth):
            if depth > 14:
                return None
            for child in self._children(node):
                if self._role(child) == role and matches(self._name(child).replace("&", "")):
                    extents = self.extents(child)
                    if extents and extents[2] > 0:
                        return child
                found = search(child, depth + 1)
                if found:
                    return found
            return None
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for app in self._children(root):
            if self._name(app) == application:
                found = search(app, 0)
                if found:
                    return found
        return None

    def status_panes(self, application):
        """The texts of the status bar's panes of the application's windows."""
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        panes = []
        for app in self._children(root):
            if self._name(app) != application:
                continue
            for window in self._children(app):
                for part in self._children(window):
                    if self._role(part) == "status bar":
                        panes += [self._name(pane) for pane in self._children(part)]
        return panes

    def active_texts(self, application, role="label"):
        """The names of the nodes of that role in the application's active window: the texts
        a message box shows."""
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        texts = []

        def collect(node, depth):
            if depth > 12:
                return
            for child in self._children(node):
                if self._role(child) == role:
                    texts.append(self._name(child))
                collect(child, depth + 1)

        for app in self._children(root):
            if self._name(app) != application:
                continue
            for window in self._children(app):
                if self.is_active(window):
                    collect(window, 0)
        return texts

    def is_active(self, node):
        words = self.states(node)
        return bool(words and words[0] & (1 << ATSPI_STATE_ACTIVE))

    def widgets(self, application, role, name):
        """The application's widgets of that role and name, the first of each window, the
        active window's first: a user looks at the window in front."""
        root = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
        for app in self._children(root):
            if self._name(app) != application:
                continue
            windows = sorted(self._children(app), key=lambda window: not self.is_active(window))
            for window in windows:
                widget = self._find(window, role, name)
                if widget:
                    yield widget

    def find_button(self, application, name, role="push button"):
        """The screen rectangle (x, y, w, h) of a showing button of that role, or None. A
        dialog under a modal one often has a button of the same name ("OK"), covered by the
        one in front where a click would land, so the active window's comes first."""
        for button in self.widgets(application, role, name):
            extents = self.extents(button)
            if extents and extents[2] > 0:
                return extents
        return None

    def is_checked(self, application, name):
        """Whether the application's check box of that name is ticked; None while it has
        none."""
        for box in self.widgets(application, "check box", name):
            words = self.states(box)
            return bool(words and words[0] & (1 << ATSPI_STATE_CHECKED))
        return None

    def click_button(self, application, name, timeout=10, role="push button"):
        x, y, w, h = self.wait_until(lambda: self.find_button(application, name, role),
                                     f"the {role} {name!r}", timeout)
        self.click_at(x + w // 2, y + h // 2)
