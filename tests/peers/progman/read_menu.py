#!/usr/bin/python3
# Prints the desktop's application menu as the freedesktop menu tools read it (python3-xdg's
# implementation of the menu specification, on the menu named by XDG_MENU_PREFIX): one line per
# entry of a submenu, "Menu<TAB>Entry<TAB>Exec<TAB>Icon<TAB>desktop file", only the submenus
# that hold entries of the Program Manager mirror. With --run MENU ENTRY it starts that entry's
# Exec line (field codes dropped) and waits for it.
import re
import shlex
import subprocess
import sys

import xdg.Menu


def entries(menu, path):
    for item in menu.getEntries():
        if isinstance(item, xdg.Menu.Menu):
            yield from entries(item, path + [item.getName()])
        elif isinstance(item, xdg.Menu.MenuEntry) and item.DesktopFileID.startswith("pelmora-group-"):
            d = item.DesktopEntry
            yield "/".join(path), d.getName(), d.getExec(), d.getIcon(), d.getFileName()


def exec_words(exec_line):
    # The value's string escapes first, then the Exec key's quoting (the shell's double quotes).
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    text = re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), m.group(0)), exec_line)
    words = [w for w in shlex.split(text) if not re.fullmatch(r"%[a-zA-Z]", w)]
    return [w.replace("%%", "%") for w in words]


def main():
    menu = xdg.Menu.parse()
    found = list(entries(menu, []))
    if len(sys.argv) == 4 and sys.argv[1] == "--run":
        for path, name, exec_line, _, _ in found:
            if path == sys.argv[2] and name == sys.argv[3]:
                return subprocess.call(exec_words(exec_line))
        return 3
    for row in found:
        print("\t".join(row))
    return 0


sys.exit(main())
