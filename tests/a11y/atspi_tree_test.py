#!/usr/bin/python3
# Reads the real AT-SPI tree of the first screens as a screen reader does, in both modes: varlo-host on a
# virtual display (Xvfb, the xcb platform), inside the private D-Bus session this script is started in.
#
#   dbus-run-session -- /usr/bin/python3 atspi_tree_test.py VARLO_HOST
#
# For each screen: every focusable node has a name, no two nodes answer to the same Alt letter, focusing the
# screen's answer button reads its question, each jump is one link, the accessibility mode reads the screen
# row by row as it is drawn, and the windows are frames (no hidden window listed). More on the first screen opens
# the help window, which is read the same way. The host's start window likewise: named controls, Alt letters of
# their own, a named list of recent returns. Exit status 0 when every
# check passed, 1 when one failed (each failure is printed), 2 when the test could not run.
import os
import subprocess
import sys
import tempfile
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as e:
    print(f"atspi_tree_test: the AT-SPI Python bindings are missing ({e}); scripts/setup.sh installs them")
    sys.exit(2)

SCREENS = (2004, 2005, 2125)
# How many links a reader should find on each screen: one per jump, however many lines it is written over.
LINKS = {2004: 2, 2005: 0, 2125: 0}
ROW_TOLERANCE = 12  # pixels: controls whose tops are closer than this share a row

failures = []


def fail(where, text):
    failures.append(f"{where}: {text}")
    print(f"FAIL {where}: {text}", flush=True)


def start_display():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        xvfb.kill()
        print("atspi_tree_test: Xvfb did not start; scripts/setup.sh installs it")
        sys.exit(2)
    return xvfb, ":" + number.decode().strip()


def states(node):
    return node.get_state_set()


def has(node, state):
    try:
        return states(node).contains(state)
    except Exception:
        return False


def walk(node, depth=0):
    """Every node under node, depth first, with its depth."""
    yield node, depth
    try:
        count = node.get_child_count()
    except Exception:
        return
    for i in range(count):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_app(pid, deadline):
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.1)
    return None


# Texts of the frame's left panel, which a reader meets before the screen.
FRAME_TEXTS = ("Navigator", "Existing worksheets")


def texts(root):
    """The showing labels and headings in reading order, the frame's own left panel left out."""
    return [n for n, _ in walk(root)
            if n.get_role_name() in ("label", "heading") and has(n, Atspi.StateType.SHOWING)
            and n.get_name() not in FRAME_TEXTS and not n.get_name().startswith("Screen ")]


def wait_for_screen(app, deadline):
    """The module's frame once its screen shows: the title, a text of the screen and the Close button."""
    while time.time() < deadline:
        for i in range(app.get_child_count()):
            window = app.get_child_at_index(i)
            if (window is not None and window.get_name().startswith("Varlo 2005") and len(texts(window)) >= 2
                    and button(window, "Close") is not None):
                time.sleep(0.3)  # the screen's labels lay themselves out once shown
                return window
        time.sleep(0.1)
    return None


def key_bindings(node):
    """The key binding of every action of the node."""
    try:
        count = Atspi.Action.get_n_actions(node)
    except Exception:
        return []
    return [Atspi.Action.get_key_binding(node, i) for i in range(count)]


def button(window, name):
    for node, _ in walk(window):
        if node.get_role_name() == "push button" and node.get_name() == name and has(node, Atspi.StateType.SHOWING):
            return node
    return None


def reading_order(boxes):
    """Indices of boxes (top, left) in the order rows are read: the ReadingOrder rule of the module."""
    by_top = sorted(range(len(boxes)), key=lambda i: boxes[i][0])
    order, row = [], []
    for i in by_top:
        if row and boxes[i][0] - boxes[row[0]][0] >= ROW_TOLERANCE:
            order += sorted(row, key=lambda j: boxes[j][1])
            row = []
        row.append(i)
    return order + sorted(row, key=lambda j: boxes[j][1])


def check_screen(app, window, screen, mode):
    where = f"{screen} {mode or 'normal'}"
    # Window roles: the application lists its showing windows, each a frame or a dialog.
    for i in range(app.get_child_count()):
        top = app.get_child_at_index(i)
        if top is None:
            continue
        if top.get_role_name() not in ("frame", "dialog"):
            fail(where, f"the window '{top.get_name()}' is a {top.get_role_name()}, not a frame")
        if not has(top, Atspi.StateType.SHOWING):
            fail(where, f"the hidden window '{top.get_name()}' is listed")
    if window.get_name() != "Varlo 2005 - RETURN.TAX":
        fail(where, f"the window's title reads '{window.get_name()}', not the return's name alone")

    showing = [n for n, _ in walk(window) if has(n, Atspi.StateType.SHOWING)]
    # Every node that can take the focus has a name.
    for node in showing:
        if has(node, Atspi.StateType.FOCUSABLE) and not node.get_name().strip():
            fail(where, f"a focusable {node.get_role_name()} has no name")
    # No two nodes answer to the same Alt letter.
    owners = {}
    for node in showing:
        for binding in key_bindings(node):
            if binding and binding.lower().startswith("alt+") and len(binding) == 5:
                owners.setdefault(binding[4].upper(), set()).add(f"{node.get_role_name()} '{node.get_name()}'")
    for letter, nodes in sorted(owners.items()):
        if len(nodes) > 1:
            fail(where, f"Alt+{letter} belongs to {', '.join(sorted(nodes))}")
    # Nothing is a table cell or a column header: no table on these screens, and the navigator is a list.
    for node in showing:
        if node.get_role_name() in ("table cell", "table column header", "tree"):
            fail(where, f"a {node.get_role_name()} '{node.get_name()}' is shown")

    # The screen's title comes first, then its question; the screen is the node that holds the question.
    title, question = texts(window)[:2]
    if not title.get_name().startswith("17 - Income"):
        fail(where, f"the first text is '{title.get_name()}', not the screen's title")
    for node, what in ((title, "title"), (question, "question")):
        if node.get_role_name() != "heading":
            fail(where, f"the screen's {what} '{node.get_name()[:40]}' is a {node.get_role_name()}, not a heading")
    screen_node = question.get_parent()

    # One link per jump.
    links = [n for n, _ in walk(screen_node) if n.get_role_name() == "link"]
    if len(links) != LINKS[screen]:
        fail(where, f"{len(links)} links ({', '.join(repr(l.get_name()) for l in links)}), expected {LINKS[screen]}")

    # The reading order of the screen's children follows the rows they are drawn in.
    if mode == "/V":
        children = [screen_node.get_child_at_index(i) for i in range(screen_node.get_child_count())]
        children = [c for c in children if c is not None and has(c, Atspi.StateType.SHOWING)]
        boxes = []
        for c in children:
            r = Atspi.Component.get_extents(c, Atspi.CoordType.SCREEN)
            boxes.append((r.y, r.x))
        order = reading_order(boxes)
        if order != list(range(len(children))):
            fail(where, "read as " + ", ".join(repr(children[i].get_name()[:20]) for i in range(len(children))) +
                 "; drawn as " + ", ".join(repr(children[i].get_name()[:20]) for i in order))

    # Focusing the answer button reads the question.
    answer = button(window, "Yes") or button(window, "Next")
    if answer is None:
        fail(where, "neither Yes nor Next is showing")
        return
    Atspi.Component.grab_focus(answer)
    deadline = time.time() + 5
    while time.time() < deadline and not has(answer, Atspi.StateType.FOCUSED):
        time.sleep(0.05)
    if not has(answer, Atspi.StateType.FOCUSED):
        fail(where, f"{answer.get_name()} did not take the focus")
    spoken = f"{answer.get_name()} {answer.get_description()}"
    if question.get_name() not in spoken:
        fail(where, f"focusing {answer.get_name()} reads '{spoken}', not the question '{question.get_name()}'")


def help_window(app, deadline):
    while time.time() < deadline:
        for i in range(app.get_child_count()):
            top = app.get_child_at_index(i)
            if top is not None and top.get_name().startswith("Varlo Help") and has(top, Atspi.StateType.SHOWING):
                time.sleep(0.3)
                return top
        time.sleep(0.1)
    return None


def check_help(app, window, where):
    """More opens the help beside the interview: a frame named by its topic, the topic's text under that name,
    the contents, index and search as tabs, and every control named and reachable by its own Alt letter."""
    where += " help"
    more = button(window, "More")
    if more is None:
        fail(where, "More is not showing")
        return
    Atspi.Action.do_action(more, 0)
    help = help_window(app, time.time() + 10)
    if help is None:
        fail(where, "More opened no help window")
        return
    if help.get_role_name() != "frame":
        fail(where, f"the help window is a {help.get_role_name()}, not a frame")
    if help.get_name() != "Varlo Help - Before you begin":
        fail(where, f"the help window's title reads '{help.get_name()}'")
    showing = [n for n, _ in walk(help) if has(n, Atspi.StateType.SHOWING)]
    tabs = [n.get_name() for n in showing if n.get_role_name() == "page tab"]
    if tabs != ["Contents", "Index", "Search"]:
        fail(where, f"the tabs read {tabs}")
    for node in showing:
        if has(node, Atspi.StateType.FOCUSABLE) and not node.get_name().strip():
            fail(where, f"a focusable {node.get_role_name()} has no name")
    owners = {}
    for node in showing:
        # Qt's tab list answers with its current tab's name and letter: one control, not a second owner.
        if node.get_role_name() == "page tab list":
            continue
        for binding in key_bindings(node):
            if binding and binding.lower().startswith("alt+") and len(binding) == 5:
                owners.setdefault(binding[4].upper(), set()).add(f"{node.get_role_name()} '{node.get_name()}'")
    for letter, nodes in sorted(owners.items()):
        if len(nodes) > 1:
            fail(where, f"Alt+{letter} belongs to {', '.join(sorted(nodes))}")
    topic = [n for n in showing if n.get_name() == "Before you begin" and n is not help]
    if not topic:
        fail(where, "no node carries the topic's title")
        return
    try:
        text = Atspi.Text.get_text(topic[0], 0, -1)
    except Exception as e:
        fail(where, f"the topic's text cannot be read ({e})")
        return
    if "What to have at hand" not in text or "contract notes" not in text:
        fail(where, f"the topic reads '{text[:80]}'")


def run_screen(host, display, folder, screen, mode):
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("WAYLAND_DISPLAY", None)
    # Under the sanitizers: the X keyboard library copies a keymap name with strndup past its end, which
    # strict string checking reports inside Qt's start-up on a real display; every other check stays on.
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    args = [host, "--key", "42", "--position", str(screen)]
    if mode:
        args += ["--args", mode]
    process = subprocess.Popen(args + ["RETURN.TAX"], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    where = f"{screen} {mode or 'normal'}"
    try:
        deadline = time.time() + 30
        app = find_app(process.pid, deadline)
        window = wait_for_screen(app, deadline) if app else None
        if window is None:
            fail(where, "the module's window never appeared in the accessibility tree")
            return
        check_screen(app, window, screen, mode)
        if screen == 2004:
            check_help(app, window, where)
        close = button(window, "Close")
        if close is not None:
            Atspi.Action.do_action(close, 0)
        process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        fail(where, "varlo-host did not end after Close")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def check_start_window(host, display, folder):
    """The start window, as the desktop menu starts it: a frame whose controls all have names and Alt letters
    of their own, and its Quit button ends the program."""
    where = "start window"
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_CONFIG_HOME=folder)
    env.pop("WAYLAND_DISPLAY", None)
    if "ASAN_OPTIONS" in env:
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    process = subprocess.Popen([host], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        deadline = time.time() + 30
        app = find_app(process.pid, deadline)
        window = None
        while app and time.time() < deadline and window is None:
            for i in range(app.get_child_count()):
                top = app.get_child_at_index(i)
                if top is not None and top.get_name() == "Varlo tax return" and button(top, "Quit") is not None:
                    window = top
            time.sleep(0.1)
        if window is None:
            fail(where, "the start window never appeared in the accessibility tree")
            return
        if window.get_role_name() != "frame":
            fail(where, f"the window is a {window.get_role_name()}, not a frame")
        showing = [n for n, _ in walk(window) if has(n, Atspi.StateType.SHOWING)]
        for node in showing:
            if has(node, Atspi.StateType.FOCUSABLE) and not node.get_name().strip():
                fail(where, f"a focusable {node.get_role_name()} has no name")
        letters = {}
        for node in showing:
            for binding in key_bindings(node):
                if binding and binding.lower().startswith("alt+") and len(binding) == 5:
                    letters.setdefault(binding[4].upper(), set()).add(node.get_name())
        for letter, names in sorted(letters.items()):
            if len(names) > 1:
                fail(where, f"Alt+{letter} belongs to {', '.join(sorted(names))}")
        # Open selected return is disabled while the list is empty; the others answer to their letters.
        for name in ("New return…", "Open return…", "Open selected return", "Quit"):
            node = button(window, name)
            if node is None:
                fail(where, f"no button '{name}'")
            elif has(node, Atspi.StateType.ENABLED) and not any(
                    b.lower().startswith("alt+") for b in key_bindings(node) if b):
                fail(where, f"the button '{name}' has no Alt letter")
        if not any(n.get_name() == "Recent returns" and n.get_role_name() in ("list", "list box") for n in showing):
            fail(where, "the recent returns are not a list named 'Recent returns'")
        Atspi.Action.do_action(button(window, "Quit"), 0)
        if process.wait(timeout=15) != 0:
            fail(where, f"Quit ended the program with status {process.returncode}")
    except subprocess.TimeoutExpired:
        fail(where, "varlo-host did not end after Quit")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) != 2:
        print("usage: atspi_tree_test.py VARLO_HOST")
        return 2
    host = os.path.abspath(sys.argv[1])
    xvfb, display = start_display()
    try:
        with tempfile.TemporaryDirectory() as folder:
            check_start_window(host, display, folder)
            print("checked the start window", flush=True)
            for screen in SCREENS:
                for mode in ("", "/V"):
                    run_screen(host, display, folder, screen, mode)
                    print(f"checked {screen} {mode or 'normal'}", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    print("every screen passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
