#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Lists the window's edit boxes, lists, buttons and poster as a screen reader finds them on
the accessibility bus, each with its name (a combo box's from the label that names it), and
fails when one has none. With --announce it then presses Ctrl+C in the window and waits until
the status line reports its new text as a changed value or description.
Usage: accessible_controls.py [--announce]"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

KINDS = {
    pyatspi.ROLE_TEXT: "edit box",
    pyatspi.ROLE_ENTRY: "edit box",
    pyatspi.ROLE_COMBO_BOX: "list",
    pyatspi.ROLE_LIST: "list",
    pyatspi.ROLE_PUSH_BUTTON: "button",
    pyatspi.ROLE_IMAGE: "poster",
}


def run_limited(command, what, seconds=30):
    """Runs an outside command that could wait forever, failing with what it waited for."""
    try:
        subprocess.run(command, check=True, timeout=seconds)
    except subprocess.TimeoutExpired:
        sys.exit(f"accessible_controls: gave up after {seconds}s waiting for {what} ({' '.join(command)})")


def find_window(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == "plakora" and app.childCount > 0:
                return app[0]
        time.sleep(0.2)
    names = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
    sys.exit(f"accessible_controls: the window never showed on the accessibility bus ({names})")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


def spoken_name(node):
    # A screen reader names a combo box by its label; its own name is its current item.
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        return label_of(node)
    return node.name or label_of(node)


# What the window holds: a tree read before Qt has put it all on the bus falls short.
EXPECTED = {"edit box": 2, "list": 1, "button": 3, "poster": 1}


def list_controls(window):
    unnamed = []
    found = {kind: 0 for kind in EXPECTED}
    for node in walk(window):
        kind = KINDS.get(node.getRole())
        if kind is None:
            continue
        # The combo box's drop-down list is part of it, spoken with it.
        if node.getRole() == pyatspi.ROLE_LIST and node.parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue
        name = spoken_name(node)
        description = node.description
        print(f"{kind:9} {name or '(no name)'}" + (f"  — {description}" if description else ""))
        found[kind] = found.get(kind, 0) + 1
        if not name:
            unnamed.append(kind)
    for kind, count in EXPECTED.items():
        if found[kind] < count:
            sys.exit(f"accessible_controls: {found[kind]} {kind}(s) found, {count} expected")
    return unnamed


def status_line(window):
    for node in walk(window):
        if node.name == "生成信息":
            return node
    sys.exit("accessible_controls: no status line named 生成信息")


def check_announcement(window, window_id):
    line = status_line(window)
    heard = []
    loop = GLib.MainLoop()

    def on_event(event):
        if event.source == line:
            said = line.description
            print(f"announced {event.type}: {said}")
            if said.startswith("已复制 -> "):
                heard.append(said)
                loop.quit()

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-value",
                                           "object:property-change:accessible-description")
    # Ctrl+C outside the edit boxes, from the device list, once the listener is in place.
    run_limited(["xdotool", "windowfocus", "--sync", window_id], "the window to take the focus")
    combo = next(n for n in walk(window) if n.getRole() == pyatspi.ROLE_COMBO_BOX)
    combo.queryComponent().grabFocus()
    GLib.timeout_add(500, lambda: run_limited(["xdotool", "key", "ctrl+c"], "xdotool to press Ctrl+C") and False)
    GLib.timeout_add_seconds(90, loop.quit)
    loop.run()
    if not heard:
        sys.exit("accessible_controls: the status line's new text was not announced")


def main():
    window = find_window(90)
    print(f"window    {window.name}")
    unnamed = list_controls(window)
    if unnamed:
        sys.exit(f"accessible_controls: without a name: {', '.join(unnamed)}")
    if "--announce" in sys.argv:
        check_announcement(window, sys.argv[sys.argv.index("--announce") + 1])


main()
