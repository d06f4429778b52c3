#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Smoke test of what a screen reader learns of the real program over the accessibility bus
# (AT-SPI): the names of the controls, the picture's description, and the status line, a status
# bar whose new text is announced when the sweep button is pressed through its action.
# Run inside scripts/a11y-session: atspi_smoke.py path/to/blattwart. Exit status 77: skipped.
import os
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("pyatspi (python3-pyatspi) is not installed: skipped")
    sys.exit(77)


def drawing(model):
    # The model name at character 725 of a first line of 800, then a second line.
    line = ("x" * 724 + model).ljust(800)
    return (line + "\r\nSECOND LINE\r\n").encode("ascii")


def nodes(accessible, depth=0):
    yield accessible
    if depth > 20:
        return
    for child in accessible:
        if child is not None:
            yield from nodes(child, depth + 1)


def find_window(deadline):
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == "BLATTWART":
                    return window
        time.sleep(0.2)
    return None


def main():
    binary = os.path.realpath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "Zeichnungen")
        os.makedirs(os.path.join(work, "config"))
        os.makedirs(folder)
        with open(os.path.join(folder, "welle.drw"), "wb") as f:
            f.write(drawing("NABE"))
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
        program = subprocess.Popen([binary], cwd=folder, env=env)
        try:
            window = find_window(time.monotonic() + 20)
            if window is None:
                print("FAILED: the window BLATTWART did not appear on the accessibility bus")
                return 1
            everything = list(nodes(window))

            def labelled(node):
                # A drop-down is named by its value on Linux and labelled by its caption.
                for relation in node.getRelationSet():
                    if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                        for i in range(relation.getNTargets()):
                            yield relation.getTarget(i).name

            for name, roles in [("Verzeichnis", {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX}),
                                ("Zeichnungen", {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX}),
                                ("Zeichnungsname nicht gleich Modellname", {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX}),
                                ("Modellname", {pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT})]:
                if not any(n.name == name and n.getRole() in roles for n in everything):
                    failures.append(f"no list or text box named {name!r}")
            drives = [n for n in everything if n.getRole() == pyatspi.ROLE_COMBO_BOX]
            if len(drives) != 1 or (drives[0].name != "Laufwerk" and "Laufwerk" not in labelled(drives[0])):
                failures.append("the drive list is neither named nor labelled 'Laufwerk'")
            pictures = [n for n in everything if n.getRole() == pyatspi.ROLE_IMAGE]
            if len(pictures) != 1 or "Fragezeichen" not in pictures[0].description:
                failures.append("the picture has no description")
            status = [n for n in everything if n.getRole() == pyatspi.ROLE_STATUS_BAR]
            if len(status) != 1 or status[0].name != "Status":
                failures.append("no status bar named 'Status'")
            buttons = [n for n in everything if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                       and n.name == "Prüfe das gesamte Verzeichnis"]

            # The sweep, pressed as a screen reader presses a button; the status bar's new name
            # reaches the bus as an event.
            announced = []
            loop = GLib.MainLoop()

            def on_name(event):
                if event.source.getRole() == pyatspi.ROLE_STATUS_BAR:
                    announced.append(event.source.name)
                    loop.quit()

            pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
            if len(buttons) != 1:
                failures.append("no button 'Prüfe das gesamte Verzeichnis'")
            else:
                buttons[0].queryAction().doAction(0)
                GLib.timeout_add_seconds(10, loop.quit)
                loop.run()
                if announced != ["1 files checked"]:
                    failures.append(f"the status line announced {announced!r}, not ['1 files checked']")
            pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
        finally:
            program.terminate()
            program.wait(timeout=20)
    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("passed")
    return 1 if failures else 0


sys.exit(main())
