#!/usr/bin/env python3
"""Times Generate Code in the real designer window after one change, for window_generate_time.sh.

Usage: window_generate_time.py RUNS COMPONENTS SHOTS_DIR KIND LABEL HOME PROJECT [KIND LABEL HOME PROJECT ...]

Every case (a program folder HOME holding `lumidesk`, the project file PROJECT it opens, whose current screen holds
COMPONENTS components) runs under an X server of its own (Xvfb, its display number chosen by the server, a cookie
of its own). The cases of one kind are up at the same time and their runs interleaved (A B, B A, A B, ...). A
run: Ctrl+A in the display (all components of the screen selected), an arrow key (Right and Left by turns), then
Ctrl+F9; timed from the F9 key press until the window has finished and answers again.

"Answers again": the top-level window is sent a WM_PROTOCOLS ClientMessage _NET_WM_PING; the toolkit answers it
from its event loop by sending the message on to the root window, where this script listens (StructureNotify; no
window manager runs). The generation runs on the window's thread, but a ping read together with the key may be
answered before the key is handled; so pings are sent one after another until a file of the code has been written
anew, and the end is the answer to a ping sent after that was seen: the window's thread has then left the
generation (and anything it did after the files). Each run checks that files of the code were written, with at
least as many lines changed as there are components moved (the generator leaves a file of unchanged content
alone, so which files change depends on the change), and that no other window (a message, an error) came up.
Pictures of the screen go to SHOTS_DIR when something is wrong.
"""
import ctypes
import secrets
import glob
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

X = ctypes.CDLL("libX11.so.6")
XT = ctypes.CDLL("libXtst.so.6")
ulong = ctypes.c_ulong
XID = ctypes.c_ulong
void_p = ctypes.c_void_p


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ulong), ("send_event", ctypes.c_int), ("display", void_p),
                ("window", XID), ("message_type", XID), ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", void_p), ("root", XID),
                ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ulong), ("backing_pixel", ulong),
                ("save_under", ctypes.c_int), ("colormap", XID), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int), ("screen", void_p)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def _sig(f, res, *args):
    f.restype = res
    f.argtypes = list(args)


_sig(X.XOpenDisplay, void_p, ctypes.c_char_p)
_sig(X.XCloseDisplay, ctypes.c_int, void_p)
_sig(X.XDefaultRootWindow, XID, void_p)
_sig(X.XInternAtom, XID, void_p, ctypes.c_char_p, ctypes.c_int)
_sig(X.XGetAtomName, void_p, void_p, XID)
_sig(X.XQueryTree, ctypes.c_int, void_p, XID, ctypes.POINTER(XID), ctypes.POINTER(XID),
     ctypes.POINTER(ctypes.POINTER(XID)), ctypes.POINTER(ctypes.c_uint))
_sig(X.XGetWindowAttributes, ctypes.c_int, void_p, XID, ctypes.POINTER(XWindowAttributes))
_sig(X.XGetWindowProperty, ctypes.c_int, void_p, XID, XID, ctypes.c_long, ctypes.c_long, ctypes.c_int, XID,
     ctypes.POINTER(XID), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ulong), ctypes.POINTER(ulong),
     ctypes.POINTER(void_p))
_sig(X.XFree, ctypes.c_int, void_p)
_sig(X.XSelectInput, ctypes.c_int, void_p, XID, ctypes.c_long)
_sig(X.XSendEvent, ctypes.c_int, void_p, XID, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent))
_sig(X.XPending, ctypes.c_int, void_p)
_sig(X.XNextEvent, ctypes.c_int, void_p, ctypes.POINTER(XEvent))
_sig(X.XConnectionNumber, ctypes.c_int, void_p)
_sig(X.XFlush, ctypes.c_int, void_p)
_sig(X.XSync, ctypes.c_int, void_p, ctypes.c_int)
_sig(X.XKeysymToKeycode, ctypes.c_ubyte, void_p, ulong)
_sig(X.XTranslateCoordinates, ctypes.c_int, void_p, XID, XID, ctypes.c_int, ctypes.c_int,
     ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(XID))
_sig(X.XGetImage, ctypes.POINTER(XImage), void_p, XID, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
     ulong, ctypes.c_int)
_sig(XT.XTestFakeKeyEvent, ctypes.c_int, void_p, ctypes.c_uint, ctypes.c_int, ulong)
_sig(XT.XTestFakeMotionEvent, ctypes.c_int, void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ulong)
_sig(XT.XTestFakeButtonEvent, ctypes.c_int, void_p, ctypes.c_uint, ctypes.c_int, ulong)
# A window that goes away between listing and asking is no fault of the script.
_ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, void_p, void_p)(lambda display, error: 0)
X.XSetErrorHandler(_ignore_errors)

_libc = ctypes.CDLL(None, use_errno=True)


def _end_with_this_script():
    """In a child before it starts: it is sent SIGTERM when this script ends, however it ends (an X connection
    lost ends it within Xlib, with no clean-up of its own)."""
    _libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


CLIENT_MESSAGE, STRUCTURE_NOTIFY, IS_VIEWABLE, Z_PIXMAP = 33, 1 << 17, 2, 2
XK = {"Control_L": 0xFFE3, "F9": 0xFFC6, "Right": 0xFF53, "Left": 0xFF51, "a": 0x61, "Return": 0xFF0D}
SCREEN = (1600, 1000)


class Fail(Exception):
    pass


class Session:
    """One program under an X server of its own."""

    def __init__(self, kind, label, home, project, shots):
        self.kind, self.label, self.home, self.project, self.shots = kind, label, home, project, shots
        self.xvfb = self.program = self.display = None
        self.runtime = tempfile.mkdtemp(prefix="xdg-")
        self.log = os.path.join(self.runtime, "program.log")
        self.ping_serial = 0
        self.times = []

    def start(self):
        # A cookie of this server's own, for any display number (what the server is told to take from the file).
        self.xauthority = os.path.join(self.runtime, "Xauthority")
        field = lambda b: struct.pack(">H", len(b)) + b
        with open(os.open(self.xauthority, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600), "wb") as f:
            f.write(struct.pack(">H", 0xFFFF) + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1")
                    + field(secrets.token_bytes(16)))
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-auth", self.xauthority, "-nolisten", "tcp",
                                      "-screen", "0", "%dx%dx24" % SCREEN], pass_fds=[write],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=_end_with_this_script)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            if not select.select([read], [], [], 30)[0]:
                raise Fail("Xvfb did not start")
            chunk = os.read(read, 16)
            if not chunk:
                raise Fail("Xvfb ended at its start")
            number += chunk
        os.close(read)
        self.display_name = ":" + number.decode().strip()
        os.environ["XAUTHORITY"] = self.xauthority
        self.display = X.XOpenDisplay(self.display_name.encode())
        if not self.display:
            raise Fail("cannot open display " + self.display_name)
        self.root = X.XDefaultRootWindow(self.display)
        self.fd = X.XConnectionNumber(self.display)
        atom = lambda name: X.XInternAtom(self.display, name.encode(), 0)
        self.atoms = {n: atom(n) for n in ("WM_PROTOCOLS", "_NET_WM_PING", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE",
                                           "WM_NAME", "_NET_WM_NAME")}
        # The answers to the pings are sent to the root window for StructureNotify (or SubstructureRedirect, what a
        # window manager selects).
        X.XSelectInput(self.display, self.root, STRUCTURE_NOTIFY)
        X.XSync(self.display, 0)
        env = dict(os.environ, DISPLAY=self.display_name, XAUTHORITY=self.xauthority, LUMIDESK_HOME=self.home,
                   XDG_RUNTIME_DIR=self.runtime)
        env.pop("QT_QPA_PLATFORM", None)
        with open(self.log, "wb") as log:
            self.program = subprocess.Popen([os.path.join(self.home, "lumidesk"), self.project], env=env,
                                            stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                            preexec_fn=_end_with_this_script)

    def stop(self):
        if self.display:
            X.XCloseDisplay(self.display)  # before the server ends: a lost connection ends this process
            self.display = None
        for proc in (self.program, self.xvfb):
            if proc and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.program = self.xvfb = None
        shutil.rmtree(self.runtime, ignore_errors=True)

    # ---- windows
    def prop(self, window, name, kind=0):
        actual, fmt, count, after, data = XID(), ctypes.c_int(), ulong(), ulong(), void_p()
        if X.XGetWindowProperty(self.display, window, self.atoms[name], 0, 4096, 0, kind, ctypes.byref(actual),
                                ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(after),
                                ctypes.byref(data)) != 0 or not data.value:
            return None
        try:
            if fmt.value == 32:
                return list(ctypes.cast(data, ctypes.POINTER(ulong))[:count.value])
            return ctypes.string_at(data, count.value * fmt.value // 8)
        finally:
            X.XFree(data)

    def atom_name(self, atom):
        p = X.XGetAtomName(self.display, atom)
        if not p:
            return "?"
        name = ctypes.string_at(p).decode()
        X.XFree(p)
        return name

    def shown_windows(self):
        """The program's mapped top-level windows: (window, x, y, width, height, title, type)."""
        root, parent, children, n = XID(), XID(), ctypes.POINTER(XID)(), ctypes.c_uint()
        if not X.XQueryTree(self.display, self.root, ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(n)):
            return []
        ids = children[:n.value]
        if children:
            X.XFree(children)
        found = []
        for w in ids:
            attrs = XWindowAttributes()
            if not X.XGetWindowAttributes(self.display, w, ctypes.byref(attrs)) or attrs.map_state != IS_VIEWABLE:
                continue
            pid = self.prop(w, "_NET_WM_PID")
            if not pid or pid[0] != self.program.pid:
                continue
            title = self.prop(w, "_NET_WM_NAME") or self.prop(w, "WM_NAME") or b""
            types = self.prop(w, "_NET_WM_WINDOW_TYPE") or []
            kind = ",".join(self.atom_name(t).replace("_NET_WM_WINDOW_TYPE_", "") for t in types)
            found.append((w, attrs.x, attrs.y, attrs.width, attrs.height, title.decode(errors="replace"), kind,
                          bool(attrs.override_redirect)))
        return found

    def wait_main_window(self, timeout=300):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.program.poll() is not None:
                raise Fail("the program ended (%d) before its window showed" % self.program.returncode)
            for w in self.shown_windows():
                if "Lumidesk" in w[5] and w[6] in ("", "NORMAL") and not w[7]:
                    self.window = w[0]
                    self.geometry = w[1:5]
                    return
            time.sleep(0.1)
        raise Fail("no main window within %d s" % timeout)

    def other_windows(self):
        """Mapped windows of the program besides the main window, that are no pop-up (a menu, a tip)."""
        return [w for w in self.shown_windows() if w[0] != self.window and not w[7]
                and not any(t in w[6] for t in ("TOOLTIP", "POPUP_MENU", "DROPDOWN_MENU", "COMBO"))]

    # ---- pings
    def ping(self, timeout):
        """Sends a ping; True when answered within timeout seconds."""
        self.ping_serial += 1
        serial = self.ping_serial
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = self.window
        event.xclient.message_type = self.atoms["WM_PROTOCOLS"]
        event.xclient.format = 32
        event.xclient.l[0] = self.atoms["_NET_WM_PING"]
        event.xclient.l[1] = serial
        event.xclient.l[2] = self.window
        X.XSendEvent(self.display, self.window, 0, 0, ctypes.byref(event))
        X.XFlush(self.display)
        end = time.monotonic() + timeout
        while True:
            while X.XPending(self.display):
                got = XEvent()
                X.XNextEvent(self.display, ctypes.byref(got))
                c = got.xclient
                if (got.type == CLIENT_MESSAGE and c.window == self.root and c.l[0] == self.atoms["_NET_WM_PING"]
                        and c.l[1] == serial):
                    return True
            left = end - time.monotonic()
            if left <= 0:
                return False
            select.select([self.fd], [], [], left)

    def settle(self, timeout=120):
        """Until two pings in a row are answered within 50 ms: the window is up and idle."""
        end = time.monotonic() + timeout
        quick = 0
        while quick < 2:
            if time.monotonic() > end:
                raise Fail("the window does not answer")
            t = time.monotonic()
            if not self.ping(max(0.1, end - t)):
                continue
            quick = quick + 1 if time.monotonic() - t < 0.05 else 0
            time.sleep(0.05)
        self.check_no_dialog("start")

    # ---- input
    def key(self, name, press):
        code = X.XKeysymToKeycode(self.display, XK[name])
        XT.XTestFakeKeyEvent(self.display, code, 1 if press else 0, 0)

    def chord(self, *names):
        for n in names:
            self.key(n, True)
        for n in reversed(names):
            self.key(n, False)
        X.XSync(self.display, 0)

    def click(self, x, y):
        XT.XTestFakeMotionEvent(self.display, 0, x, y, 0)
        XT.XTestFakeButtonEvent(self.display, 1, 1, 0)
        XT.XTestFakeButtonEvent(self.display, 1, 0, 0)
        X.XSync(self.display, 0)

    # ---- pictures
    def screenshot(self, name):
        os.makedirs(self.shots, exist_ok=True)
        slug = "".join(c if c.isalnum() else "_" for c in "%s-%s-%s" % (self.kind, self.label, name)).strip("_")
        path = os.path.join(self.shots, slug[-120:] + ".png")
        w, h = SCREEN
        image = X.XGetImage(self.display, self.root, 0, 0, w, h, 0xFFFFFFFF, Z_PIXMAP)
        if not image:
            return None
        img = image.contents
        raw = ctypes.string_at(img.data, img.bytes_per_line * h)
        rows = []
        for y in range(h):
            line = raw[y * img.bytes_per_line: y * img.bytes_per_line + w * 4]
            rgb = bytearray(w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(b"\0" + bytes(rgb))
        X.XFree(img.data)  # the data, then the structure (XDestroyImage is a macro)
        X.XFree(image)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
        return path

    def check_no_dialog(self, when):
        others = self.other_windows()
        if others:
            self.ping(5)
            time.sleep(1)  # the window painted, for the picture
            shot = self.screenshot(when)
            shown = "; ".join("'%s' %s %dx%d+%d+%d" % (w[5], w[6] or "-", w[3], w[4], w[1], w[2]) for w in others)
            raise Fail("%s: a window came up (%s); picture: %s" % (when, shown, shot))

    # ---- the work timed
    def quiet(self):
        """Until the window has handled what was sent before: two pings, one after the other."""
        if not (self.ping(120) and self.ping(120)):
            self.screenshot("quiet")
            raise Fail("the window does not answer")

    def wait_done(self, changed, what, timeout=300, idle=30):
        """Pings until changed() holds, then once more: True when that last ping is answered in time. False also
        when the window has answered for idle seconds on end with nothing changed; a window that came up meanwhile
        (a message waiting for an answer) fails at once."""
        end = time.monotonic() + timeout
        since = time.monotonic()
        while time.monotonic() < end:
            asked = time.monotonic()
            if not self.ping(end - asked):
                break
            if changed():
                return self.ping(max(0.0, end - time.monotonic()))
            now = time.monotonic()
            if now - asked > 0.05:
                since = now
            elif now - since > idle:
                break
            elif now - since > 1:
                self.check_no_dialog(what)
            time.sleep(0.001)
        return False

    def code_files(self):
        """The generated files of the project (those of its compilers' folders; not the history)."""
        return sorted(f for f in glob.glob(os.path.join(glob.escape(self.code), "*", "*"))
                      if os.path.basename(os.path.dirname(f)) != "History" and os.path.isfile(f))

    def code_state(self):
        state = []
        for f in self.code_files():
            try:
                st = os.stat(f)
            except OSError:
                continue
            state.append((f, st.st_mtime_ns, st.st_ino, st.st_size))
        return state

    def code_lines(self):
        lines = {}
        for f in self.code_files():
            with open(f, "rb") as stream:
                lines[f] = stream.read().splitlines()
        return lines

    def generate(self, what, messages_allowed=False):
        """Ctrl+F9: the seconds from the F9 key press until the window answers after the generation; checks that
        files of the code were written anew and that no other window came up."""
        before = self.code_state()
        self.key("Control_L", True)
        X.XSync(self.display, 0)
        start = time.perf_counter()
        self.chord("F9")
        self.key("Control_L", False)
        X.XFlush(self.display)
        if not self.wait_done(lambda: self.code_state() != before, what):
            self.screenshot(what)
            raise Fail("%s: Generate Code wrote no file under %s" % (what, self.code))
        elapsed = time.perf_counter() - start
        if messages_allowed:
            self.close_messages(what)
        self.check_no_dialog(what)
        return elapsed

    def close_messages(self, what):
        """Closes the messages a first generation may show (Enter on their default button)."""
        for _ in range(5):
            shown = self.other_windows()
            if not shown:
                return
            time.sleep(0.5)  # painted, for the picture
            self.screenshot(what)
            print("(%s %s, %s: closed the message '%s')" % (self.kind, self.label, what, shown[0][5]))
            self.chord("Return")
            self.quiet()

    def prepare(self):
        self.stem = os.path.splitext(os.path.basename(self.project))[0]
        self.code = os.path.join(os.path.dirname(self.project), self.stem + "_Code")
        self.start()
        self.wait_main_window()
        self.settle()
        self.click_display()
        # An untimed generation first: the code folders are made, the first files written.
        self.generate("first generation", messages_allowed=True)
        # With no window manager, a message that closed leaves no window active: keys still reach the display,
        # but the window's shortcuts (Ctrl+F9) wait for a click.
        self.click_display()
        self.lines = self.code_lines()
        self.direction = "Left"

    def click_display(self):
        """A click on the drawing gives the display the keys (the middle of the window is inside the display)."""
        x, y, w, h = self.geometry
        self.click(x + w // 2, y + h // 2)
        self.quiet()

    def run(self, index, components):
        what = "run %d" % (index + 1)
        self.chord("Control_L", "a")
        self.quiet()
        self.direction = "Right" if self.direction == "Left" else "Left"
        self.chord(self.direction)
        self.quiet()
        time.sleep(0.3)  # a hand's pause: what the move left for later is not Generate Code's
        self.times.append(self.generate(what))
        # The move reached the code: as many lines changed as components moved, at least.
        lines = self.code_lines()
        changed = 0
        for f in set(lines) | set(self.lines):
            new, old = lines.get(f, []), self.lines.get(f, [])
            changed += sum(1 for a, b in zip(new, old) if a != b) + abs(len(new) - len(old))
        self.lines = lines
        if changed < components:
            self.screenshot(what)
            raise Fail("%s: %d lines of the code changed, fewer than the %d components moved"
                       % (what, changed, components))


def main(argv):
    if len(argv) < 8 or (len(argv) - 4) % 4:
        sys.exit(__doc__)
    runs, components, shots = int(argv[1]), int(argv[2]), argv[3]
    cases = [argv[i:i + 4] for i in range(4, len(argv), 4)]
    kinds = list(dict.fromkeys(c[0] for c in cases))
    sessions = []
    signal.signal(signal.SIGTERM, lambda *a: sys.exit(1))
    try:
        results = {}
        for kind in kinds:
            group = [Session(kind, label, home, project, shots) for k, label, home, project in cases if k == kind]
            sessions = list(group)
            for s in group:
                s.prepare()
            # Interleaved: A B, B A, A B, ...
            for r in range(runs):
                for s in (group if r % 2 == 0 else group[::-1]):
                    s.run(r, components)
            for s in group:
                results[(kind, s.label)] = s.times
                s.stop()
            sessions = []
    except Fail as e:
        print("window_generate_time: %s" % e, file=sys.stderr)
        for s in sessions:
            if os.path.exists(s.log):
                tail = open(s.log, errors="replace").read()[-2000:]
                if tail.strip():
                    print("--- output of %s (%s):\n%s" % (s.label, s.kind, tail), file=sys.stderr)
        return 1
    finally:
        for s in sessions:
            s.stop()

    labels = list(dict.fromkeys(c[1] for c in cases))
    width = max(len(label) for label in labels)
    print("Generate Code after one move in the window, %d runs each (ratio: median / the first program's median)"
          % runs)
    print("%-8s %-*s %10s %8s %6s" % ("kind", width, "program", "median ms", "min ms", "ratio"))
    for kind in kinds:
        first = None
        for label in labels:
            times = results.get((kind, label))
            if times:
                med = statistics.median(times) * 1000
                first = first or med
                print("%-8s %-*s %10.1f %8.1f %6.2f" % (kind, width, label, med, min(times) * 1000, med / first))
    for kind in kinds:
        for label in labels:
            if (kind, label) in results:
                print("  %s %s, in run order: %s"
                      % (kind, label, " ".join("%.0f" % (t * 1000) for t in results[(kind, label)])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
