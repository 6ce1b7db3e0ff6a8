#!/usr/bin/python3
"""Drives Ardour's own GUI on the X display in DISPLAY: opens the mixer,
opens the plug-in's editor from the mixer strip with a double-click and
checks the editor by the pixels of screenshots.

    drive.py <session name> <spectrum|menus|zoom|open|touch|preset> <folder for screenshots>

The editor must open at the zoom in QOR_GUI_ZOOM (percent, 100 without it)
in a plug-in window of Ardour's that fits it; at another zoom than 100 % the
screenshot of the opened editor is kept as opened-<percent>.png.

"spectrum": the 1 kHz band of the plot is lit, and lit again within a few
seconds after undo, redo, A/B there and back, a browser preset, Copy and
Paste, and after closing and reopening the window; the browser's first open
shows the current preset and its designer's photo (QOR_SKIN_DIR: the skin
images of the build).
"menus": the zoom menu opens in a window of its own, whole on the screen
with its last entry, at the zoom button; a double-click on the zoom button
brings a changed zoom back to 100 %.
"zoom": wheel notches over the zoom button take the editor to 125 %, 150 %,
70 % and back to 100 %, each notch one 5 % step; at each zoom Ardour's own
plug-in window (the top-level that holds the editor) has followed: the view
lies whole inside it with no strip wider than a few pixels beside or under it.
"open": only the opening checks, and the 1 kHz band lit.
"preset" (a session at QOR_GUI_ZOOM and an Ardour preset "Zoom <percent>"
saved at QOR_GUI_PRESET_ZOOM, the last entry of the preset menu): the preset
is picked from the strip entry's menu before the editor was ever opened, so
Ardour holds it back until the editor opens; the editor must open at the
preset's zoom in a window of Ardour's that fits it.
"touch" (a session whose Range lane is in Touch, QOR_GUI_SESSION_FILE its
file): with the transport rolling, a drag of the Range switch from 24 over
32 to 48 dB and back; once stopped and saved, the lane holds every position
of the drag in its order, not only where the drag began.
"cpu" (a measurement, run by hand): Ardour's whole-process CPU over 8 s
before the editor was ever opened, with it open, and after closing it
(Ardour hides the window and keeps the editor), as a share of one core.

Every check waits on pixels or windows, never on a fixed sleep alone.
Prints "ok"/"FAIL" lines and "RESULT: OK" when every check passed; the
screenshot of each failed check is left in the folder.
"""

import os
import re
import subprocess
import sys
import time
from io import BytesIO

from PIL import Image, ImageChops

# Editor geometry at zoom 1: the 28-pixel preset bar above the 778 x 231
# analyzer panel, whose plot spans 89..689 x 13.5..213.5 of the panel.
EDITOR_W, EDITOR_H = 778, 259
BAR_H = 28
PLOT_LEFT, PLOT_RIGHT = 89, 689
PLOT_TOP, PLOT_BOTTOM = BAR_H + 13.5, BAR_H + 213.5
BANDS = 31
ONE_KILOHERTZ_SLOT = 17

# Points of the editor (at zoom 1) that the checks click.
ZOOM_BUTTON = (30, 13)
# The widest strip of Ardour's window beside or under the editor's view:
# Ardour 7 makes the window around a Linux VST editor 40 pixels taller than
# the editor for its own bar, which is 34 pixels tall here.
STRIP_MAX = 6
PRESET_NAME = (247, 13)
COPY = (463, 14)
PASTE = (524, 14)
AB_A = (571, 14)
AB_B = (601, 14)
UNDO = (697, 14)
REDO = (727, 14)
PEAK_SWITCH = (66, BAR_H + 115)
# The Range switch's three positions (right panel at 690, 13; the switch at
# 17, 86, 32 pixels wide).
RANGE_POSITIONS = [(712, BAR_H + 115), (722, BAR_H + 115), (732, BAR_H + 115)]
# The fourth preset of the browser's list ("03. Peak Hold 2s").
BROWSER_PRESET = (262, 132)
BROWSER_TAB_BLUE = (50, 88, 141)
# The browser's first cell ("00. Default"), right of its text, and the
# designer photo's 120 x 120 rectangle; the maker's photo is skin image 90001.
FIRST_PRESET_CELL = (380, 72)
PHOTO_RECT = (40, 100)
PHOTO_SIZE = 120
MAKER_PHOTO_ID = 90001

RELIT_SECONDS = float(os.environ.get("QOR_GUI_RELIT_SECONDS", "3"))
WINDOW_SECONDS = 90

failures = 0
shots_dir = "."


def run(*args, timeout=30):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout).stdout


def xdo(*args):
    run("xdotool", *[str(a) for a in args])


def screenshot():
    # On a loaded machine a capture now and then comes back empty or cut
    # short (xwd or convert gave up): take it again rather than fail a check
    # on a picture nobody saw.
    for attempt in range(4):
        xwd = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, timeout=30)
        ppm = subprocess.run(["convert", "xwd:-", "ppm:-"], input=xwd.stdout, capture_output=True,
                             timeout=30)
        try:
            return Image.open(BytesIO(ppm.stdout)).convert("RGB")
        except (OSError, ValueError) as error:
            problem = "%r; xwd: %s; convert: %s" % (error, xwd.stderr.decode(errors="replace")[:200],
                                                    ppm.stderr.decode(errors="replace")[:200])
            print("note  screenshot %d failed: %s" % (attempt + 1, problem), flush=True)
            time.sleep(0.5)
    raise RuntimeError("no screenshot: " + problem)


def keep(image, name):
    path = os.path.join(shots_dir, name + ".png")
    image.save(path)
    return path


def check(condition, what, image=None, name=None):
    global failures
    if condition:
        print("ok    " + what, flush=True)
    else:
        failures += 1
        where = ""
        if image is not None and name:
            where = " (screenshot " + keep(image, name) + ")"
        print("FAIL  " + what + where, flush=True)
    return condition


def wait_for(probe, seconds, interval=0.2):
    """Calls probe until it returns something true or the time runs out;
    returns the last result."""
    end = time.monotonic() + seconds
    while True:
        result = probe()
        if result or time.monotonic() >= end:
            return result
        time.sleep(interval)


def windows(name):
    out = run("xdotool", "search", "--onlyvisible", "--name", name)
    return [int(w) for w in out.split()]


def first_window(name, seconds):
    found = wait_for(lambda: windows(name), seconds, 0.5)
    return found[0] if found else None


def viewable_top_windows():
    """Geometry (x, y, width, height) of every mapped child of the root."""
    listing = run("xwininfo", "-root", "-children")
    found = {}
    for m in re.finditer(r"^\s+(0x[0-9a-f]+)\s.*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$",
                         listing, re.M):
        window, w, h, x, y = m.groups()
        if int(w) < 20 or int(h) < 20:
            continue
        if "IsViewable" in run("xwininfo", "-id", window):
            found[window] = (int(x), int(y), int(w), int(h))
    return found


def editor_rect(plugin_window):
    """Absolute left, top, width, height of the plug-in's own X window inside
    Ardour's plug-in window: the largest child with the editor's aspect."""
    tree = run("xwininfo", "-tree", "-id", str(plugin_window))
    best = None
    for m in re.finditer(r"(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", tree):
        w, h, x, y = (int(v) for v in m.groups())
        if h > 0 and abs(w / h - EDITOR_W / EDITOR_H) < 0.02 and (best is None or w > best[2]):
            best = (x, y, w, h)
    return best


class Editor:
    def __init__(self, window, rect):
        self.window = window
        self.x, self.y, self.w, self.h = rect
        self.zoom = self.w / EDITOR_W

    def point(self, p):
        return (round(self.x + p[0] * self.zoom), round(self.y + p[1] * self.zoom))

    def click(self, p, repeat=1, park=True):
        x, y = self.point(p)
        xdo("mousemove", "--sync", x, y)
        if repeat > 1:
            xdo("click", "--repeat", repeat, "--delay", 60, 1)
        else:
            xdo("click", 1)
        if park:
            park_pointer()

    def bar(self, image):
        return image.crop((self.x, self.y, self.x + self.w, self.y + round(BAR_H * self.zoom)))

    def click_seen(self, p, repeat=1):
        """Clicks and waits until the preset bar looks different (a pressed
        look, a new name): by then the editor has handled the click."""
        before = self.bar(screenshot())
        self.click(p, repeat)
        return wait_for(lambda: ImageChops.difference(before, self.bar(screenshot())).getbbox(), 5)

    def band_pixels(self, image, slot):
        """Lit pixels (coloured, not the grey grid or text) in one band's
        column of the plot."""
        step = (PLOT_RIGHT - PLOT_LEFT) / BANDS
        centre = PLOT_LEFT + (slot + 0.5) * step
        left, right = self.point((centre - step * 0.3, 0))[0], self.point((centre + step * 0.3, 0))[0]
        top, bottom = self.point((0, PLOT_TOP + 4))[1], self.point((0, PLOT_BOTTOM - 3))[1]
        px = image.load()
        lit = 0
        for y in range(top, bottom):
            for x in range(left, right):
                r, g, b = px[x, y]
                if max(r, g, b) - min(r, g, b) > 60 and max(r, g, b) > 110:
                    lit += 1
        return lit

    def lit(self, image):
        return self.band_pixels(image, ONE_KILOHERTZ_SLOT) >= 30

    def browser_open(self, image):
        px = image.load()
        x, y = self.point((100, BAR_H + 10))
        return px[x, y] == BROWSER_TAB_BLUE


def park_pointer():
    # Away from every window, so that no tooltip or hover look covers the plot.
    xdo("mousemove", "--sync", 2, 1077)


def plugin_entry(image):
    """Centre of the plug-in's entry in the mixer strip's processor box: the
    largest patch of its reddish colour."""
    px = image.load()
    w, h = image.size
    xs, ys = [], []
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            r, g, b = px[x, y]
            if 100 <= r <= 135 and 40 <= g <= 65 and 40 <= b <= 65:
                xs.append(x)
                ys.append(y)
    if len(xs) < 50:
        return None
    return (sorted(xs)[len(xs) // 2], sorted(ys)[len(ys) // 2])


def open_editor(entry):
    """Double-clicks the mixer entry until the plug-in window appears (a
    double-click can be lost under load); returns an Editor or None."""
    for attempt in range(4):
        xdo("mousemove", "--sync", entry[0], entry[1])
        xdo("click", "--repeat", 2, "--delay", 80, 1)
        window = first_window("Qor Kestrin", 8)
        if window:
            rect = wait_for(lambda: editor_rect(window), 15, 0.5)
            if rect:
                park_pointer()
                return Editor(window, rect)
    return None


def pick_last_preset(entry):
    """Picks the last preset of the strip entry's menu (Presets: New Preset,
    Reset Plugin, then the plug-in's programs and Ardour's presets) with the
    keyboard; True when the menu went away on the pick."""
    before = viewable_top_windows()

    def menus():
        return [g for w, g in viewable_top_windows().items() if w not in before and g[3] >= 40]

    xdo("mousemove", "--sync", entry[0], entry[1])
    xdo("click", 3)
    menu = wait_for(lambda: (lambda m: m[0] if m else None)(menus()), 5, 0.3)
    if not menu:
        return False
    # The pointer rests on the first entry, "Presets", so that it is the
    # selected one; Right opens its submenu at its first entry, Up wraps to
    # its last.
    xdo("mousemove", "--sync", menu[0] + 40, menu[1] + 9)
    wait_for(lambda: len(menus()) >= 2, 3, 0.3)
    xdo("key", "Right")
    time.sleep(0.3)
    xdo("key", "Up")
    time.sleep(0.3)
    xdo("key", "Return")
    park_pointer()
    return bool(wait_for(lambda: not menus(), 5, 0.3))


def close_editor(editor):
    """Closes the plug-in window as a user does, with the window manager's
    Alt+F4; the key goes again when a busy machine lost it (the window was
    not focused yet). True when the window has gone."""
    for attempt in range(3):
        if not windows("Qor Kestrin"):
            return True
        xdo("windowactivate", "--sync", editor.window)
        # Only to the plug-in's window: Alt+F4 on Ardour's own would quit it.
        if run("xdotool", "getactivewindow").strip() == str(editor.window):
            xdo("key", "--clearmodifiers", "alt+F4")
        if wait_for(lambda: not windows("Qor Kestrin"), 10, 0.3):
            return True
    return False


def wait_lit(editor, seconds):
    image = None

    def probe():
        nonlocal image
        image = screenshot()
        return editor.lit(image)

    start = time.monotonic()
    ok = wait_for(probe, seconds, 0.1)
    return ok, time.monotonic() - start, image


def check_lit(editor, what, name, seconds=RELIT_SECONDS):
    ok, took, image = wait_lit(editor, seconds)
    check(ok, "%s: the 1 kHz band is lit (%.1f s)" % (what, took), image, name)


def first_browser_checks(editor):
    """The browser's first open on a restored instance shows the current
    preset ("00. Default") highlighted and its designer's photo."""
    editor.click(PRESET_NAME)
    image = wait_for(lambda: (lambda i: i if editor.browser_open(i) else None)(screenshot()), 10)
    if not check(image is not None, "the preset browser opens", screenshot(), "first-browser"):
        return
    px = image.load()
    check(px[editor.point(FIRST_PRESET_CELL)] == BROWSER_TAB_BLUE,
          "the browser's first open highlights the current preset", image, "first-browser-entry")
    photo_file = os.path.join(os.environ.get("QOR_SKIN_DIR", ""), "%d.png" % MAKER_PHOTO_ID)
    if os.path.exists(photo_file) and editor.zoom == 1.0:
        left, top = editor.point(PHOTO_RECT[:2])
        shown = image.crop((left, top, left + PHOTO_SIZE, top + PHOTO_SIZE))
        photo = Image.open(photo_file).convert("RGB").resize((PHOTO_SIZE, PHOTO_SIZE), Image.BOX)
        diff = ImageChops.difference(shown, photo).convert("L")
        mean = sum(diff.getdata()) / (PHOTO_SIZE * PHOTO_SIZE)
        check(mean < 8, "the browser's first open shows the designer's photo (mean difference %.0f)"
              % mean, image, "first-browser-photo")
    editor.click(PRESET_NAME)
    wait_for(lambda: not editor.browser_open(screenshot()), 5)


def spectrum_checks(entry, editor):
    check_lit(editor, "editor opened", "opened", 30)
    first_browser_checks(editor)
    # An edit first, so that undo and redo have a step to take.
    check(editor.click_seen(PEAK_SWITCH), "a Peak edit shows as a modified preset", screenshot(), "edit")
    check_lit(editor, "after a Peak edit", "edit")
    steps = [("undo", UNDO), ("redo", REDO), ("A/B to B", AB_B), ("A/B back to A", AB_A),
             ("Copy and Paste", PASTE)]
    for what, point in steps:
        if point == PASTE:
            # Copy changes nothing on screen; the paste then names the setup
            # after the copy.
            editor.click(COPY)
        name = what.replace("/", "").replace(" ", "-").lower()
        check(editor.click_seen(point), "the bar shows the click on " + what, screenshot(), name + "-click")
        check_lit(editor, "after " + what, name)

    # A preset from the browser: a double-click loads it and closes the browser.
    editor.click(PRESET_NAME)
    opened = wait_for(lambda: editor.browser_open(screenshot()), 10)
    check(opened, "the preset browser opens", screenshot(), "browser")
    if opened:
        editor.click(BROWSER_PRESET, repeat=2)
        if wait_for(lambda: not editor.browser_open(screenshot()), 2) is False:
            # A lost second click: the preset is loaded; close by the name box.
            editor.click(PRESET_NAME)
        check_lit(editor, "after a browser preset", "browser-preset")

    # Closed by the window manager and opened again from the mixer strip.
    gone = close_editor(editor)
    check(gone, "the editor window closes", screenshot(), "closed")
    reopened = open_editor(entry)
    if check(reopened is not None, "the editor window opens again", screenshot(), "reopen"):
        check_lit(reopened, "after close and reopen", "reopened")


def editor_size(editor):
    rect = editor_rect(editor.window)
    return (rect[2], rect[3]) if rect else None


def menus_checks(entry, editor):
    check_lit(editor, "editor opened", "opened", 30)
    # The zoom menu is taller than the editor below the bar: it must open in
    # a window of its own, whole on the screen and at the zoom button.
    before = viewable_top_windows()
    # The pointer rests on the button, as a user's would, before the click
    # and until the menu shows.
    xdo("mousemove", "--sync", *editor.point(ZOOM_BUTTON))
    time.sleep(0.5)
    editor.click(ZOOM_BUTTON, park=False)

    def new_menu():
        fresh = [w for w in viewable_top_windows().items() if w[0] not in before]
        fresh = [g for _, g in fresh if g[3] >= 100]
        return fresh[0] if fresh else None

    menu = wait_for(new_menu, 5, 0.3)
    park_pointer()
    image = screenshot()
    if check(menu is not None, "the zoom menu opens in a window of its own", image, "zoom-menu"):
        x, y, w, h = menu
        screen_w, screen_h = image.size
        check(x >= 0 and y >= 0 and x + w <= screen_w and y + h <= screen_h,
              "the zoom menu lies whole on the screen (%dx%d+%d+%d)" % (w, h, x, y), image,
              "zoom-menu-screen")
        # The last entry ("Close") leaves text pixels in the menu's bottom rows.
        bottom = image.crop((x, max(y, y + h - 24), x + w, y + h)).convert("L")
        check(max(bottom.getdata()) - min(bottom.getdata()) > 80,
              "the zoom menu's last entry is drawn at 100 %", image, "zoom-menu-last")
        bx, by = editor.point(ZOOM_BUTTON)
        check(abs(x - bx) < 200 and by - 400 < y < by + 60,
              "the zoom menu opens at the zoom button (button at %d,%d)" % (bx, by), image,
              "zoom-menu-place")
    xdo("key", "Escape")
    if wait_for(lambda: new_menu() is None, 3, 0.3) is False:
        editor.click(ZOOM_BUTTON)

    # The wheel over the zoom button changes the zoom by 5 % a notch; a
    # double-click on the button brings it back to 100 %.
    x, y = editor.point(ZOOM_BUTTON)
    xdo("mousemove", "--sync", x, y)
    xdo("click", "--repeat", 5, "--delay", 100, 4)
    park_pointer()
    changed = wait_for(lambda: (editor_size(editor) or (EDITOR_W, EDITOR_H)) != (EDITOR_W, EDITOR_H), 5)
    check(changed, "the wheel on the zoom button changes the editor's size (%s)" % (editor_size(editor),),
          screenshot(), "zoom-wheel")
    rect = editor_rect(editor.window)
    if rect:
        editor = Editor(editor.window, rect)
    # One more try for a click lost under load; more would hide a
    # double-click that works only now and then.
    for attempt in range(2):
        editor.click(ZOOM_BUTTON, repeat=2)
        if wait_for(lambda: editor_size(editor) == (EDITOR_W, EDITOR_H), 3):
            break
        # A menu left open by a lost click is closed before the next try.
        xdo("key", "Escape")
    size = editor_size(editor)
    check(size == (EDITOR_W, EDITOR_H),
          "a double-click on the zoom button gives 100 %% (editor %s)" % (size,), screenshot(),
          "zoom-double-click")


def top_geometry(window):
    """Absolute left, top, width, height of a window (Ardour's plug-in window)."""
    info = run("xwininfo", "-id", str(window))
    values = {}
    for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
        m = re.search(r"^\s*%s:\s*(-?\d+)" % re.escape(key), info, re.M)
        if not m:
            return None
        values[key] = int(m.group(1))
    return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"],
            values["Height"])


def fits(top, view):
    """The view lies whole inside Ardour's window, with at most STRIP_MAX
    pixels of the window left, right and below it (Ardour's own bar is above)."""
    if not top or not view:
        return False
    tx, ty, tw, th = top
    vx, vy, vw, vh = view
    return (vx >= tx and vy >= ty and vx - tx <= STRIP_MAX and
            0 <= tx + tw - (vx + vw) <= STRIP_MAX and 0 <= ty + th - (vy + vh) <= STRIP_MAX)


def sizes(top, view):
    return "Ardour's window %s, view %s" % (top and "%dx%d" % top[2:], view and "%dx%d" % view[2:])


def zoom_checks(entry, editor):
    check_lit(editor, "editor opened", "opened", 30)
    window = editor.window
    top, view = top_geometry(window), editor_rect(window)
    check(fits(top, view), "at 100 %%: %s" % sizes(top, view), screenshot(), "zoom-100-start")
    percent = 100
    # Notches up to 125 % and 150 %, down to 70 %, up to 100 %.
    for notches in (5, 5, -16, 6):
        percent += 5 * notches
        wanted = (EDITOR_W * percent / 100.0, EDITOR_H * percent / 100.0)

        def zoomed(view):
            return view is not None and all(abs(view[2 + i] - wanted[i]) < 1.5 for i in (0, 1))

        def settled():
            view = editor_rect(window)
            top = top_geometry(window) if zoomed(view) else None
            return (top, view) if fits(top, view) else None

        # The pointer rests on the button's middle while the editor grows or
        # shrinks under it: from 150 % down, the button leaves it at 75 %.
        xdo("mousemove", "--sync", *editor.point(ZOOM_BUTTON))
        time.sleep(0.3)
        xdo("click", "--repeat", abs(notches), "--delay", 100, 4 if notches > 0 else 5)
        # The view takes its size once every notch is in; Ardour's window
        # follows a moment later.
        got = wait_for(settled, 5, 0.3)
        top, view = got if got else (top_geometry(window), editor_rect(window))
        park_pointer()
        image = screenshot()
        check(zoomed(view), "%+d wheel notches give %d %% (view %s, wanted %.0fx%.0f)" %
              (notches, percent, view and "%dx%d" % view[2:], wanted[0], wanted[1]), image,
              "zoom-%d-steps" % percent)
        check(fits(top, view), "at %d %% the view lies whole in Ardour's window, no strip over %d px: %s"
              % (percent, STRIP_MAX, sizes(top, view)), image, "zoom-%d-window" % percent)
        if view:
            editor = Editor(window, view)
    check_lit(editor, "back at 100 %", "zoom-100-lit")


def touch_lane_events(session_file):
    """The events (time, value) of the automation lane in Touch in the saved
    session, or None without such a lane."""
    with open(session_file) as f:
        xml = f.read()
    m = re.search(r'<AutomationList [^>]*state="Touch"[^>]*>\s*<events>(.*?)</events>', xml, re.S)
    if not m:
        return None
    events = []
    for line in m.group(1).split("\n"):
        parts = line.split()
        if len(parts) == 2:
            events.append((parts[0], float(parts[1])))
    return events


def holds_in_order(values, wanted):
    """Whether wanted appears in values in its order, other values between."""
    found = iter(values)
    return all(any(abs(v - w) < 1e-6 for v in found) for w in wanted)


def toolbar(main_window):
    """Ardour's transport buttons and clocks, not its always moving meters."""
    geometry = top_geometry(main_window)
    if not geometry:
        return None
    x, y, w, h = geometry
    return screenshot().crop((x, y + 45, x + int(w * 0.55), y + 80))


def touch_checks(main_window, editor):
    """A drag of the Range switch while the transport rolls, with Range's
    lane in Touch: the lane holds every position the drag went through, in
    its order."""
    session_file = os.environ["QOR_GUI_SESSION_FILE"]
    check_lit(editor, "editor opened", "opened", 30)
    keep(screenshot(), "touch-1-before")

    def differs(before, probe):
        return lambda: ImageChops.difference(before, probe()).getbbox() is not None

    xdo("windowactivate", "--sync", main_window)
    stopped = toolbar(main_window)
    xdo("key", "--clearmodifiers", "space")
    rolling = wait_for(differs(stopped, lambda: toolbar(main_window)), 10, 0.3)
    if not check(rolling, "the transport rolls", screenshot(), "touch-roll"):
        return

    # Each step waits until the editor shows the switch's new position.
    xdo("windowactivate", "--sync", editor.window)
    left, top = editor.point((RANGE_POSITIONS[0][0] - 5, RANGE_POSITIONS[0][1] - 16))
    right, bottom = editor.point((RANGE_POSITIONS[2][0] + 7, RANGE_POSITIONS[2][1] + 16))

    def switch():
        return screenshot().crop((left, top, right, bottom))

    path = [0, 1, 2, 1, 0]
    shown = switch()
    xdo("mousemove", "--sync", *editor.point(RANGE_POSITIONS[path[0]]))
    xdo("mousedown", 1)
    moved = wait_for(differs(shown, switch), 5, 0.2)
    for k in path[1:]:
        shown = switch()
        xdo("mousemove", "--sync", *editor.point(RANGE_POSITIONS[k]))
        moved = wait_for(differs(shown, switch), 5, 0.2) and moved
        if k == 2:
            keep(screenshot(), "touch-2-dragging")
    xdo("mouseup", 1)
    check(moved, "the editor showed every position of the drag", screenshot(), "touch-drag")

    def clocks_still():
        first = toolbar(main_window)
        time.sleep(0.5)
        return ImageChops.difference(first, toolbar(main_window)).getbbox() is None

    xdo("windowactivate", "--sync", main_window)
    xdo("key", "--clearmodifiers", "space")
    check(wait_for(clocks_still, 10, 0.3), "the transport stops", screenshot(), "touch-stop")
    before = os.path.getmtime(session_file)
    xdo("key", "--clearmodifiers", "ctrl+s")
    saved = wait_for(lambda: os.path.getmtime(session_file) != before, 15, 0.3)
    keep(screenshot(), "touch-3-stopped")
    if not check(saved, "the session saved", screenshot(), "touch-save"):
        return
    events = touch_lane_events(session_file)
    print("note  Range lane events: %s" % (events,), flush=True)
    values = [v for _, v in events or []]
    check(holds_in_order(values, [0.0, 0.5, 1.0, 0.5, 0.0]),
          "the Range lane in Touch holds the drag's positions 24, 32, 48, 32, 24 dB in order "
          "(values %s)" % (values,))


CPU_SECONDS = float(os.environ.get("QOR_GUI_CPU_SECONDS", "8"))


def cpu_seconds(stat_path):
    """User and system time so far of a process (all its threads) or of one thread."""
    with open(stat_path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def thread_cpu(pid):
    found = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/comm" % (pid, tid)) as f:
                name = f.read().strip()
            found[tid] = (name, cpu_seconds("/proc/%d/task/%s/stat" % (pid, tid)))
        except OSError:
            pass  # a thread that ended meanwhile
    return found


def cpu_share(pid):
    """The whole process's share of one core over the measuring time; the threads that took
    a noticeable part are printed, to tell the editor's work from the engine's."""
    start_threads, start_cpu, start = thread_cpu(pid), cpu_seconds("/proc/%d/stat" % pid), \
        time.monotonic()
    time.sleep(CPU_SECONDS)
    elapsed = time.monotonic() - start
    share = 100.0 * (cpu_seconds("/proc/%d/stat" % pid) - start_cpu) / elapsed
    busy = []
    for tid, (name, used) in thread_cpu(pid).items():
        part = 100.0 * (used - start_threads.get(tid, (name, 0.0))[1]) / elapsed
        if part >= 0.25:
            busy.append("%s %.2f" % (name, part))
    print("  %.2f %% of a core; threads: %s" % (share, ", ".join(sorted(busy))), flush=True)
    return share


def cpu_measure(main_window, entry):
    pid = int(run("xdotool", "getwindowpid", str(main_window)).strip())
    park_pointer()
    time.sleep(2)  # the mixer settles
    never = cpu_share(pid)
    editor = open_editor(entry)
    if not check(editor is not None, "the editor opens", screenshot(), "editor"):
        return
    check_lit(editor, "editor opened", "opened", 30)
    shown = cpu_share(pid)
    gone = close_editor(editor)
    if not check(gone, "the editor window closes", screenshot(), "closed"):
        return
    time.sleep(1)
    closed = cpu_share(pid)
    print("CPU of Ardour's process, %% of a core over %.0f s: never opened %.2f, open %.2f, "
          "closed %.2f (closed - never opened: %+.2f)"
          % (CPU_SECONDS, never, shown, closed, closed - never), flush=True)


def main():
    global shots_dir
    session, group, shots_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(shots_dir, exist_ok=True)

    main_window = first_window("^%s - Ardour$" % re.escape(session), WINDOW_SECONDS)
    if not check(main_window is not None, "Ardour shows the session", screenshot(), "session"):
        return
    # The mixer (Alt+M); the plug-in's entry in the track's strip.
    entry = None
    for attempt in range(3):
        xdo("windowactivate", "--sync", main_window)
        xdo("key", "--clearmodifiers", "alt+m")
        entry = wait_for(lambda: plugin_entry(screenshot()), 10, 0.5)
        if entry:
            break
    if not check(entry is not None, "the mixer strip lists the plug-in", screenshot(), "mixer"):
        return
    if group == "cpu":
        cpu_measure(main_window, entry)
        return
    percent = int(os.environ.get("QOR_GUI_ZOOM", "100"))
    if group == "preset":
        percent = int(os.environ["QOR_GUI_PRESET_ZOOM"])
        if not check(pick_last_preset(entry), "the preset \"Zoom %d\" is picked from the strip's menu"
                     % percent, screenshot(), "preset-menu"):
            return
    editor = open_editor(entry)
    if not check(editor is not None, "a double-click on the strip's entry opens the editor",
                 screenshot(), "editor"):
        return
    wanted = (int(EDITOR_W * percent / 100.0), int(EDITOR_H * percent / 100.0))
    window = editor.window
    # A host that takes a size request while the editor opens moves its
    # window a moment later.
    settled = wait_for(lambda: fits(top_geometry(window), editor_rect(window)), 5, 0.3)
    top, view = top_geometry(window), editor_rect(window)
    image = screenshot()
    check((editor.w, editor.h) == wanted,
          "the editor opens at %d %% (%dx%d, wanted %dx%d)" % ((percent, editor.w, editor.h) + wanted),
          image, "opened-size")
    check(settled, "Ardour's window fits the editor that opened: %s" % sizes(top, view), image,
          "opened-window")
    if percent != 100:
        keep(image, "opened-%d" % percent)
    if group == "preset":
        keep(image, "opened-preset-%d" % percent)
    if group in ("open", "preset"):
        check_lit(editor, "editor opened", "opened", 30)
    elif group == "menus":
        menus_checks(entry, editor)
    elif group == "touch":
        touch_checks(main_window, editor)
    elif group == "zoom":
        zoom_checks(entry, editor)
    else:
        spectrum_checks(entry, editor)


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # a broken step is a failed check, with its picture
        check(False, "driver: %r" % (error,), screenshot(), "driver-error")
    print("RESULT: OK" if failures == 0 else "RESULT: FAILED (%d checks)" % failures, flush=True)
    sys.exit(0 if failures == 0 else 1)
