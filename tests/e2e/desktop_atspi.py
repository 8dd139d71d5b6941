#!/usr/bin/python3
# Reads the running pelmora through AT-SPI (pyatspi on the session's accessibility bus), as a
# screen reader does: the folder view is a list of its items named by their titles with the
# current one focused and selected, a focus change into the view is announced on that item, and
# a message box reads its text. With --keys also: the arrow keys move the announced focus, an
# item's action starts it, and the Item Properties dialog's edits carry their labels' names.
#   desktop_atspi.py [--keys] MARKER   (MARKER: the file the started item writes)
import os
import subprocess
import sys
import time

import pyatspi

failures = []


def check(ok, what):
    print(("ok:   " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def application(name, timeout=30):
    until = time.time() + timeout
    while time.time() < until:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def find(root, predicate, timeout=30):
    until = time.time() + timeout
    while time.time() < until:
        for node in walk(root):
            try:
                if predicate(node):
                    return node
            except Exception:
                pass
        time.sleep(0.2)
    return None


def has(node, state):
    return node.getState().contains(state)


def items(view):
    return [c for c in (view.getChildAtIndex(i) for i in range(view.childCount)) if c.getRole() == pyatspi.ROLE_LIST_ITEM]


class FocusLog:
    """The names of the objects announced as focused, in order."""

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:focused")

    def on_event(self, event):
        if event.detail1 == 1 and event.source is not None:
            self.names.append(event.source.name)

    def wait_for(self, name, timeout=30):
        until = time.time() + timeout
        while time.time() < until:
            pyatspi.Registry.pumpQueuedEvents()
            # Events arrive over D-Bus; pumping the GLib loop a little delivers them.
            from gi.repository import GLib

            ctx = GLib.MainContext.default()
            while ctx.pending():
                ctx.iteration(False)
            if name in self.names:
                return True
            time.sleep(0.05)
        return False


def spoken(node):
    """What a screen reader reads of a node and what it holds: names, descriptions, texts."""
    parts = []
    for n in walk(node):
        parts += [n.name or "", n.description or ""]
        try:
            t = n.queryText()
            parts.append(t.getText(0, t.characterCount))
        except NotImplementedError:
            pass
    return "\n".join(parts)


def dde(command):
    data = ",".join(str(b) for b in command.encode("cp1252")) + ",0"
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.pelmora.Dde.PELMORA",
                    "/org/pelmora/Dde", "org.pelmora.Dde.Execute", "string:system", "array:byte:" + data],
                   check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=False)


def output(*command):
    return subprocess.run(command, check=False, capture_output=True, text=True).stdout


def menu_open():
    """One of pelmora's popup menus is mapped: a window of its own the window manager does not manage."""
    return any("Override Redirect State: yes" in output("xwininfo", "-id", w)
               for w in output("xdotool", "search", "--onlyvisible", "--class", "^pelmora$").split())


def wait_until(condition, timeout=30):
    until = time.time() + timeout
    while time.time() < until:
        if condition():
            return True
        time.sleep(0.05)
    return False


def main():
    keys = "--keys" in sys.argv
    marker = sys.argv[-1]
    app = application("pelmora")
    check(app is not None, "pelmora is on the accessibility bus")
    if app is None:
        return 1
    view = find(app, lambda n: n.getRole() == pyatspi.ROLE_LIST)
    check(view is not None, "the folder view is a list")
    if view is None:
        return 1
    names = [i.name for i in items(view)]
    check(names == ["Stripes", "Tool", "Notes", "Marker"], "its items are named by their titles: %s" % names)
    first = items(view)[0]
    check(has(first, pyatspi.STATE_FOCUSED) and has(first, pyatspi.STATE_SELECTED),
          "the current item is focused and selected")
    check(first.queryAction().nActions >= 1, "an item has an action")

    log = FocusLog()
    # Focus leaves the view for the About box and comes back: the current item is announced.
    # The menu's key goes once the Help menu shows. On a loaded machine, with the accessibility
    # bridge on, the Help menu may close again as it opens (its items announced, then nothing):
    # then the menu is closed for sure and the keys sent once more.
    about = None
    for _ in range(3):
        key("alt+h")
        if wait_until(menu_open, timeout=10):
            key("a")
            about = find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG and "About" in n.name, timeout=10)
            if about is not None:
                break
        key("Escape", "Escape")
        wait_until(lambda: not menu_open())
    check(about is not None, "the About box is on the bus")
    key("Return")
    check(log.wait_for("Stripes"), "the focus coming back to the view is announced on its item: %s" % log.names)

    if keys:
        key("Right")
        check(log.wait_for("Tool"), "the Right key's move is announced: %s" % log.names)
        tool = items(view)[1]
        check(has(tool, pyatspi.STATE_SELECTED), "the item the key moved to is selected")
        key("Right", "Right")
        check(log.wait_for("Marker"), "the focus follows to the last item: %s" % log.names)
        items(view)[3].queryAction().doAction(0)
        check(wait_until(lambda: os.path.exists(marker)), "the item's action started it")
        key("alt+Return")
        dialog = find(app, lambda n: n.getRole() == pyatspi.ROLE_DIALOG and n.name == "Item Properties")
        check(dialog is not None, "the Item Properties dialog is on the bus")
        if dialog is not None:
            edits = [n.name for n in walk(dialog) if n.getRole() == pyatspi.ROLE_TEXT]
            check(edits[:3] == ["Title:", "Command Line:", "Directory:"],
                  "the dialog's edits carry their labels' names: %s" % edits)
            key("Escape")

    # A folder file of the wrong format: the message box reads its text.
    dde('[open("C:\\E2E\\NOTES.XYZ")]')
    box = find(app, lambda n: n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and
               "Unexpected file format." in spoken(n))
    check(box is not None, "the message box reads its text")
    if box is not None:
        key("Return")
    return 0


if __name__ == "__main__":
    status = main()
    sys.exit(status or (1 if failures else 0))
