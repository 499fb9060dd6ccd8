"""Drives the windows of a running program through the accessibility bus.

Widgets are found by role and name as a screen reader sees them; text is typed with xdotool into
the widget that has the focus, so the program sees the keys a user presses. Every wait polls with
a timeout. A failed step raises WalkFailure; the runner prints it with the visible windows and
a screenshot.
"""

import ctypes
import ctypes.util
import functools
import os
import re
import struct
import subprocess
import time
import zlib

import pyatspi


# Two clicks count as a double click within this time and distance (the toolkit's defaults,
# 400 ms and 5 pixels, with a margin).
DOUBLE_CLICK_TIME = 0.5
DOUBLE_CLICK_DISTANCE = 8


class WalkFailure(Exception):
    def __init__(self, step, expected):
        super().__init__(f"{step}: expected {expected}")
        self.step = step
        self.expected = expected


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


@functools.lru_cache(maxsize=None)
def _xlib():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XGetImage.restype = ctypes.POINTER(_XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


@functools.lru_cache(maxsize=None)
def _display():
    """One connection to the display for the pointer's place, asked for at every move."""
    x = _xlib()
    x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [
        ctypes.POINTER(ctypes.c_ulong)] * 2 + [ctypes.POINTER(ctypes.c_int)] * 4 + [
        ctypes.POINTER(ctypes.c_uint)]
    dpy = x.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("no display to find the pointer on")
    screen = x.XDefaultScreen(dpy)
    return dpy, x.XDefaultRootWindow(dpy), x.XDisplayWidth(dpy, screen), x.XDisplayHeight(
        dpy, screen)


def pointer():
    """Where the pointer is on the screen."""
    x = _xlib()
    dpy, root, _, _ = _display()
    root_back, child = ctypes.c_ulong(), ctypes.c_ulong()
    rx, ry, wx, wy, mask = (ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(),
                            ctypes.c_uint())
    x.XQueryPointer(dpy, root, ctypes.byref(root_back), ctypes.byref(child), ctypes.byref(rx),
                    ctypes.byref(ry), ctypes.byref(wx), ctypes.byref(wy), ctypes.byref(mask))
    return rx.value, ry.value


def move_pointer(x, y, timeout=15):
    """Moves the pointer to x, y (kept on the screen) and returns once the display has it
    there. xdotool's own wait (--sync) spends its whole 15 s when the pointer is there already."""
    _, _, width, height = _display()
    at = (min(max(x, 0), width - 1), min(max(y, 0), height - 1))
    if pointer() == at:
        return
    xdo("mousemove", str(at[0]), str(at[1]))
    end = time.monotonic() + timeout
    while pointer() != at and time.monotonic() < end:
        time.sleep(0.005)


# The letters a German user types that a plain US map lacks, as (lower, upper) key symbols.
_GERMAN_LETTERS = [(0xf6, 0xd6), (0xe4, 0xc4), (0xfc, 0xdc), (0xdf, 0xdf)]


def bind_german_letters():
    """Gives the umlauts and the sharp s keys of their own on the virtual keyboard. Without
    them xdotool maps each such letter to a spare key for one stroke and maps it back; a busy
    program that reads the map after it went back drops the letter."""
    x = _xlib()
    x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                   ctypes.POINTER(ctypes.c_int)]
    x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int)]
    x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    dpy = x.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("no display to bind the keys on")
    try:
        low, high = ctypes.c_int(), ctypes.c_int()
        x.XDisplayKeycodes(dpy, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        syms = x.XGetKeyboardMapping(dpy, low.value, count, ctypes.byref(per))
        bound = {syms[i] for i in range(count * per.value)}
        free = [low.value + k for k in range(count)
                if not any(syms[k * per.value + j] for j in range(per.value))]
        x.XFree(syms)
        wanted = [pair for pair in _GERMAN_LETTERS if pair[0] not in bound]
        for code, (lower, upper) in zip(reversed(free), wanted):
            row = (ctypes.c_ulong * 2)(lower, upper)
            x.XChangeKeyboardMapping(dpy, code, 2, row, 1)
        x.XSync(dpy, 0)
    finally:
        x.XCloseDisplay(dpy)


def screen_pixels():
    """The whole virtual screen as it shows, as (width, height, RGB rows). One image request on
    the root window: a dump tool that reads window by window (xwd with the windows' own colour
    maps) takes a dialog lying inside a larger window from that window's hidden part, black."""
    x = _xlib()
    dpy = x.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("no display to take the screen from")
    try:
        screen = x.XDefaultScreen(dpy)
        width, height = x.XDisplayWidth(dpy, screen), x.XDisplayHeight(dpy, screen)
        zpixmap, all_planes = 2, ctypes.c_ulong(-1).value
        img = x.XGetImage(dpy, x.XDefaultRootWindow(dpy), 0, 0, width, height, all_planes,
                          zpixmap)
        if not img:
            raise RuntimeError("the screen's image not read")
        try:
            im = img.contents
            step = im.bits_per_pixel // 8
            if step not in (3, 4) or (im.red_mask, im.green_mask, im.blue_mask) != (
                    0xff0000, 0xff00, 0xff):
                raise RuntimeError(f"{im.bits_per_pixel} bits per pixel with masks "
                                   f"{im.red_mask:x}/{im.green_mask:x}/{im.blue_mask:x} "
                                   "are not handled")
            stride = im.bytes_per_line
            pixels = ctypes.string_at(im.data, stride * height)
            rows = []
            for y in range(height):
                row = pixels[y * stride:y * stride + width * step]
                line = bytearray(width * 3)
                if im.byte_order == 0:  # least significant byte first: B G R (x)
                    line[0::3], line[1::3], line[2::3] = row[2::step], row[1::step], row[0::step]
                else:
                    o = step - 3
                    line[0::3], line[1::3], line[2::3] = (row[o::step], row[o + 1::step],
                                                          row[o + 2::step])
                rows.append(bytes(line))
            return width, height, b"".join(rows)
        finally:
            x.XDestroyImage(img)
    finally:
        x.XCloseDisplay(dpy)


def colours_in(shot, x, y, w, h, enough=2):
    """How many different colours the area shows, counted up to `enough`."""
    width, height, rgb = shot
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(width, x + w), min(height, y + h)
    seen = set()
    for row in range(y0, y1):
        line = rgb[(row * width + x0) * 3:(row * width + x1) * 3]
        seen.update(line[i:i + 3] for i in range(0, len(line), 3))
        if len(seen) >= enough:
            break
    return len(seen)


def write_png(path, shot):
    width, height, rgb = shot
    stride = width * 3
    rows = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def pauses(first=0.01, longest=0.15):
    """The pauses between two looks at a condition: short at first, since most conditions come
    within moments, then growing to `longest`, so that a long wait does not keep a busy
    program answering the accessibility bus."""
    pause = first
    while True:
        yield pause
        pause = min(pause * 2, longest)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def safe(f, default=None):
    try:
        return f()
    except Exception:  # a widget that went away while it was read
        return default


def role_name(acc):
    return safe(acc.getRoleName, "?")


def showing(acc):
    return safe(lambda: acc.getState().contains(pyatspi.STATE_SHOWING), False)


def raw_text(acc):
    t = safe(acc.queryText)
    return (safe(lambda: t.getText(0, -1)) or "") if t is not None else ""


def text_of(acc):
    """The text a user sees in a widget: its text contents, else its name."""
    t = safe(acc.queryText)
    if t is not None:
        s = safe(lambda: t.getText(0, -1))
        if s:
            return s
    return safe(lambda: acc.name, "") or ""


def walk_tree(acc, depth=0, max_depth=40, only_showing=True):
    yield acc
    if depth >= max_depth:
        return
    n = safe(lambda: acc.childCount, 0) or 0
    for i in range(n):
        child = safe(lambda: acc.getChildAtIndex(i))
        if child is None:
            continue
        if only_showing and not showing(child):
            continue
        yield from walk_tree(child, depth + 1, max_depth, only_showing)


def enabled(acc):
    return safe(lambda: acc.getState().contains(pyatspi.STATE_ENABLED), False)


def matches(acc, role=None, name=None, text=None):
    if role is not None and role_name(acc) not in (role if isinstance(role, tuple) else (role,)):
        return False
    if name is not None:
        n = safe(lambda: acc.name, "") or ""
        if not (name.search(n) if isinstance(name, re.Pattern) else n == name):
            return False
    if text is not None:
        s = text_of(acc)
        if not (text.search(s) if isinstance(text, re.Pattern) else text in s):
            return False
    return True


class Program:
    """One started program, seen through the accessibility bus."""

    def __init__(self, argv, env, log_path, shots_dir):
        self.shots_dir = shots_dir
        self.log = open(log_path, "wb")
        self.proc = subprocess.Popen(argv, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.step = "start"
        self._app = None
        self._last_click = None  # (when, x, y)

    # ---- finding ----

    def app(self, timeout=30):
        if self._app is not None:
            return self._app
        end = time.monotonic() + timeout
        for pause in pauses():
            if time.monotonic() >= end:
                break
            self.check_alive()
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(safe(lambda: desktop.childCount, 0) or 0):
                a = safe(lambda: desktop.getChildAtIndex(i))
                if a is not None and safe(a.get_process_id) == self.proc.pid:
                    self._app = a
                    return a
            time.sleep(pause)
        raise WalkFailure(self.step, "the program on the accessibility bus")

    def windows(self):
        app = self.app()
        out = []
        for i in range(safe(lambda: app.childCount, 0) or 0):
            w = safe(lambda: app.getChildAtIndex(i))
            if w is not None and showing(w):
                out.append(w)
        return out

    def check_alive(self):
        rc = self.proc.poll()
        if rc is not None:
            raise WalkFailure(self.step, f"the program running (it ended with exit code {rc})")

    def poll(self, what, probe, timeout=20):
        """Polls probe() until it returns something true; fails naming what was awaited."""
        end = time.monotonic() + timeout
        for pause in pauses():
            self.check_alive()
            got = probe()
            if got:
                return got
            if time.monotonic() > end:
                raise WalkFailure(self.step, what)
            time.sleep(pause)

    def window(self, title, timeout=20, role=None, text=None):
        """The showing top-level window whose title matches title (text or regex), of the given
        role ("dialog", "frame", "alert"), holding a widget that shows text."""
        pattern = title if isinstance(title, re.Pattern) else re.compile(re.escape(title))

        def probe():
            for w in reversed(self.windows()):  # the newest first
                if not pattern.search(safe(lambda: w.name, "") or ""):
                    continue
                if role is not None and role_name(w) != role:
                    continue
                if text is not None and not any(matches(a, text=text) for a in walk_tree(w)):
                    continue
                return w
            return None

        return self.poll(f"a window titled '{pattern.pattern}'", probe, timeout)

    def gone(self, win, timeout=20):
        self.poll(f"the window '{safe(lambda: win.name, '')}' closed",
                  lambda: not showing(win) or win not in self.windows(), timeout)

    def find(self, root, role=None, name=None, text=None, timeout=10, nth=0):
        def probe():
            hits = [a for a in walk_tree(root) if matches(a, role, name, text)]
            return hits[nth] if len(hits) > nth else None

        desc = f"a {role or 'widget'}" + (f" named '{getattr(name, 'pattern', name)}'"
                                          if name is not None else "") + (
            f" showing '{getattr(text, 'pattern', text)}'" if text is not None else "")
        return self.poll(desc + f" in '{safe(lambda: root.name, '')}'", probe, timeout)

    def beside(self, root, caption, role, timeout=10):
        """The widget of `role` on the row of the widget `caption`, to its right, as a user
        finds a field by its caption (a combo box is named after the entry it shows)."""
        def probe():
            c = safe(lambda: caption.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
            if c is None:
                return None
            row = c.y + c.height // 2
            hits = []
            for a in walk_tree(root):
                if not matches(a, role):
                    continue
                e = safe(lambda: a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
                if e is not None and e.x > c.x and e.y <= row <= e.y + e.height:
                    hits.append((e.x, a))
            return min(hits, key=lambda h: h[0])[1] if hits else None

        return self.poll(f"a {role} beside '{safe(lambda: caption.name, '')}'", probe, timeout)

    def find_all(self, root, role=None, name=None, text=None):
        return [a for a in walk_tree(root) if matches(a, role, name, text)]

    # ---- acting ----

    def press(self, acc, mouse=True):
        """Presses a button, radio or check box with a mouse click on it, as a user does (an
        action through the bus waits for its reply while the program shows a modal window);
        without the mouse, through its first action."""
        if mouse:
            self.poll(f"'{safe(lambda: acc.name, '')}' enabled", lambda: enabled(acc), timeout=10)
            self.click(acc)
            return
        action = acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
                action.doAction(i)
                return
        action.doAction(0)

    def press_button(self, root, label, timeout=10):
        self.press(self.find(root, role=("push button", "radio button", "check box"),
                             name=label, timeout=timeout))

    def centre(self, acc):
        ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return ext.x + ext.width // 2, ext.y + ext.height // 2

    def click(self, acc):
        x, y = self.centre(acc)
        # A second click on the spot of the last one within the double-click time would be taken
        # for a double click (which opens a key field's picker): it waits, as a user's would.
        if self._last_click is not None:
            t, lx, ly = self._last_click
            if abs(x - lx) <= DOUBLE_CLICK_DISTANCE and abs(y - ly) <= DOUBLE_CLICK_DISTANCE:
                time.sleep(max(0.0, t + DOUBLE_CLICK_TIME - time.monotonic()))
        move_pointer(x, y)
        xdo("click", "1")
        self._last_click = (time.monotonic(), x, y)

    def focus(self, acc):
        """Gives a widget the keyboard focus the way a user does: a click on it."""
        safe(lambda: acc.queryComponent().grabFocus())
        self.click(acc)
        self.poll(f"the focus on '{safe(lambda: acc.name, '')}'", lambda: self.has_focus(acc),
                  timeout=5)

    def type_into(self, acc, value, shown=True):
        """Replaces a field's text by typing, then checks the field shows it (a password field
        shows as many characters as were typed)."""
        self.focus(acc)
        if raw_text(acc):  # select all by moving (Ctrl+A is a formatting key in some memos)
            for k in ("ctrl+Home", "ctrl+shift+End", "Delete"):
                xdo("key", "--clearmodifiers", k)
            self.poll("the field emptied", lambda: not raw_text(acc), timeout=5)
        if value:
            xdo("type", "--delay", "8", "--clearmodifiers", value)
        if shown:
            self.poll(f"the field to show '{value}'", lambda: value in text_of(acc), timeout=5)
        else:
            self.poll(f"the field to hold {len(value)} characters",
                      lambda: safe(lambda: acc.queryText().characterCount) == len(value),
                      timeout=5)

    def choose(self, combo, item):
        """Picks an entry of a drop-down list with the mouse: the list opens on a click, the
        entry whose text starts with item is clicked."""
        self.click(combo)

        def entry():
            for a in walk_tree(combo, max_depth=4):
                if role_name(a) in ("list item", "table cell") and \
                        (safe(lambda: a.name, "") or "").strip().startswith(item):
                    return a
            return None

        try:
            hit = self.poll(f"an entry '{item}' in the open list '{safe(lambda: combo.name, '')}'",
                            entry, timeout=5)
        except WalkFailure as e:
            held = [safe(lambda: a.name, "") for a in walk_tree(combo, max_depth=4,
                                                                 only_showing=False)
                    if role_name(a) in ("list item", "table cell")]
            raise WalkFailure(e.step, f"{e.expected} (the list holds {len(held)} entries: "
                              f"{', '.join(held[:10])})") from None
        self.click(hit)

    def maximise(self, win):
        """Gives the active window the whole screen, as a user does with a form taller than
        its first size."""
        self.poll(f"the window '{safe(lambda: win.name, '')}' active",
                  lambda: safe(lambda: win.getState().contains(pyatspi.STATE_ACTIVE), False),
                  timeout=5)
        xdo("getactivewindow", "windowmove", "--sync", "0", "0", "windowsize", "--sync", "100%",
            "100%")

    def has_focus(self, acc):
        """The widget, or the edit inside an editable combo box, has the keyboard focus."""
        return any(safe(lambda: a.getState().contains(pyatspi.STATE_FOCUSED), False)
                   for a in walk_tree(acc, max_depth=2))

    def keys(self, *keys):
        for k in keys:
            xdo("key", "--clearmodifiers", k)

    def keys_to(self, win, *keys):
        """Keys for a window: the pointer rests on it first (the keyboard follows the pointer
        on a screen without a window manager), then the window is awaited active."""
        # A busy program may miss one reply of the accessibility bus: the place is asked again.
        ext = self.poll(f"the place of the window '{safe(lambda: win.name, '')}'",
                        lambda: safe(lambda: win.queryComponent().getExtents(
                            pyatspi.DESKTOP_COORDS)), timeout=60)
        move_pointer(ext.x + ext.width // 2, ext.y + 4)
        self.poll(f"the window '{safe(lambda: win.name, '')}' active",
                  lambda: safe(lambda: win.getState().contains(pyatspi.STATE_ACTIVE), False),
                  timeout=5)
        self.keys(*keys)

    def shot(self, name, win=None):
        """Writes the screen to NAME.png; with `win`, once that window shows on the screen
        painted (its area not of one colour), as a user would see it."""
        path = os.path.join(self.shots_dir, name + ".png")
        if win is None:
            write_png(path, screen_pixels())
            return path
        taken = []

        def painted():
            e = safe(lambda: win.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
            if e is None or e.width <= 0 or e.height <= 0:
                return False
            taken[:] = [screen_pixels()]
            return colours_in(taken[0], e.x, e.y, e.width, e.height) > 1

        try:
            self.poll(f"the window '{safe(lambda: win.name, '')}' painted on the screen",
                      painted, timeout=10)
        finally:
            if taken:
                write_png(path, taken[0])
        return path

    # ---- reporting ----

    def describe_window(self, w, limit=80):
        lines = [f"  [{role_name(w)}] '{safe(lambda: w.name, '')}'"]
        for a in walk_tree(w, max_depth=25):
            if a is w:
                continue
            r = role_name(a)
            if r in ("label", "push button", "text", "radio button", "check box", "combo box",
                     "page tab", "entry", "paragraph", "table cell", "list item",
                     "spin button", "password text"):
                t = text_of(a).replace("\n", " / ")
                if t:
                    lines.append(f"      {r}: {t[:160]}")
            if len(lines) > limit:
                lines.append("      ...")
                break
        return "\n".join(lines)

    def describe_windows(self):
        try:
            wins = self.windows()
        except Exception as e:
            return f"  (windows not readable: {e})"
        # The newest window first: it is the one the failed step looked at.
        return "\n".join(self.describe_window(w) for w in reversed(wins)) or "  (no visible window)"

    def close(self, timeout=20):
        if self.proc.poll() is None:
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
