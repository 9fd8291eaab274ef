#!/usr/bin/python3
"""The clock as a screen reader reads it: under an X server of its own (Xvfb)
with a session bus and the accessibility bus (AT-SPI), the program is started,
"Albany, NY" is typed into the search field through the keyboard, and the tree is read
with pyatspi until the display line is found; then the location editor is
opened through the window menu (Alt+W) and its controls are read; last the help
(F1) is opened and its links are reached with Tab.

Usage: at_spi_read.py PROGRAM WORKDIR (made afresh). Exit 0 when the reader
found the window and the field by their names (the field "Search", the
instruction its description), heard the line (a status line) announced, read it
through its text and the list's current row in one call, found the editor a
dialog whose controls are named by their labels, and found the help page a
document whose links Tab reaches, each heard by its name, and Enter follows;
77 (a skip) when a tool is missing or a bus cannot start; 1 otherwise."""

import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77
TYPED = "Albany, NY"
LINE = "The time in Albany, NY is 1:00PM"  # 10:00 in Los Angeles
ROW = "Albany, NY, New York (518)"
EDITOR = "Add/Edit Database"
INSTRUCTION = "Type a City, State, Province, Country, Area Code, or International " \
    "Telephone Code, then Click on the location for the current time-of-day."
HELP = "Horalux Help"
# The editor's controls by role, in template order, named by their labels.
EDITOR_NAMES = {
    "combo box": ["City / Country Name", "Time Zone", "Order", "Day", "Month",
                  "Order", "Day", "Month"],
    "text": ["State / Province / Country", "Area / Country Code"],
    "push button": ["OK", "Cancel", "Delete", "Update Database", "DST Help"],
}
# X key codes of Xvfb's keyboard
KEY_ALT, KEY_W, KEY_D, KEY_ESCAPE, KEY_F1, KEY_TAB, KEY_RETURN = 64, 25, 40, 9, 67, 23, 36


def skip(reason):
    print("SKIP: " + reason)
    sys.exit(SKIP)


def fail(reason):
    print("FAIL: " + reason)
    sys.exit(1)


def need(path, package):
    if not os.access(path, os.X_OK):
        skip(path + " is missing (Debian package " + package +
             "; scripts/install-deps.sh installs it)")


def start_xvfb(log):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["/usr/bin/Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
         "-screen", "0", "1024x768x24"],
        pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    number = b""
    while True:
        c = os.read(read_end, 1)
        if not c or c == b"\n":
            break
        number += c
    os.close(read_end)
    if not number:
        xvfb.kill()
        skip("Xvfb did not start")
    return xvfb, ":" + number.decode()


def start_session_bus(log):
    bus = subprocess.Popen(
        ["/usr/bin/dbus-daemon", "--session", "--nofork", "--print-address=1"],
        stdout=subprocess.PIPE, stderr=log)
    address = bus.stdout.readline().decode().strip()
    if not address:
        bus.kill()
        skip("the session bus (dbus-daemon) did not start")
    return bus, address


def walk(node, depth=0, limit=12):
    """The objects under node, depth first; the rows of long lists left out."""
    yield node, depth
    if depth >= limit or node.getRole() == pyatspi.ROLE_LIST:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1, limit)


def find_app(name, seconds):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.time() + seconds
    while time.time() < deadline:
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def main():
    program, workdir = sys.argv[1], sys.argv[2]
    need("/usr/bin/Xvfb", "xvfb")
    need("/usr/bin/dbus-daemon", "dbus-daemon")
    need("/usr/libexec/at-spi-bus-launcher", "at-spi2-core")
    need("/usr/libexec/at-spi2-registryd", "at-spi2-core")
    shutil.rmtree(workdir, ignore_errors=True)
    runtime = os.path.join(workdir, "runtime")
    os.makedirs(runtime, mode=0o700)
    log = open(os.path.join(workdir, "at-spi.log"), "w")
    children = []
    try:
        xvfb, display = start_xvfb(log)
        children.append(xvfb)
        bus, address = start_session_bus(log)
        children.append(bus)
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        env["XDG_RUNTIME_DIR"] = runtime
        env.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address,
                    "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                    "HORALUX_WINDIR": workdir, "HORALUX_TEST_CLOCK": "1995-07-04 10:00:00",
                    "TZ": "America/Los_Angeles", "NO_AT_BRIDGE": "0"})
        launcher = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            env=env, stdout=log, stderr=log)
        children.append(launcher)
        os.environ.update({"DISPLAY": display, "DBUS_SESSION_BUS_ADDRESS": address,
                           "XDG_RUNTIME_DIR": runtime})
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        global pyatspi
        try:
            import pyatspi as module
        except ImportError:
            skip("python3-pyatspi is not installed (scripts/install-deps.sh installs it)")
        pyatspi = module
        # The accessibility bus answers once the launcher has it running.
        try:
            pyatspi.Registry.getDesktop(0).childCount
        except Exception as error:  # the bus cannot start here
            skip("the accessibility bus did not start: %s" % error)

        clock = subprocess.Popen([program], cwd=workdir, env=env,
                                 stdout=log, stderr=log)
        children.append(clock)
        app = find_app("horalux", 30)
        if app is None:
            fail("no application named horalux on the accessibility bus")
        print("application %s" % app.name)
        window = None
        deadline = time.time() + 15
        while window is None and time.time() < deadline:
            window = next((app.getChildAtIndex(i) for i in range(app.childCount)
                           if app.getChildAtIndex(i) is not None and
                           app.getChildAtIndex(i).name == "Horalux"), None)
            time.sleep(0.2)
        if window is None or window.getRole() != pyatspi.ROLE_FRAME:
            fail("the clock window is no frame named Horalux: %s" %
                 (window.getRoleName() if window else "none"))
        print("window %s %s" % (window.getRoleName(), window.name))

        field = None
        for node, _ in walk(app):
            if node.getRole() == pyatspi.ROLE_TEXT and node.name == "Search":
                field = node
                break
        if field is None:
            fail("no text field named Search")
        print("field %s: %s..." % (field.name, field.description[:11]))
        if field.description != INSTRUCTION:
            fail("the field's description is %r, not the instruction" % field.description)

        # What a screen reader hears: the names the objects announce.
        heard = []
        links_heard = []

        def listen(event):
            if event.source is not None and event.source.getRole() in (
                    pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_STATUS_BAR):
                heard.append(event.source.name)

        def listen_focus(event):
            if event.detail1 == 1 and event.source is not None and \
                    event.source.getRole() == pyatspi.ROLE_LINK:
                links_heard.append(event.source.name)

        chosen = []

        def listen_rows(event):
            if event.detail1 == 1 and event.source is not None and \
                    event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
                chosen.append(event.source)

        pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(listen_rows, "object:state-changed:selected")
        pyatspi.Registry.registerEventListener(listen_focus, "object:state-changed:focused")
        from gi.repository import GLib
        context = GLib.MainContext.default()

        def pump(seconds):
            end = time.time() + seconds
            while time.time() < end:
                while context.iteration(False):
                    pass
                time.sleep(0.05)

        # Typed as the keyboard gives it, once the field has the focus.
        field.queryComponent().grabFocus()
        pump(0.5)
        for key in TYPED:
            pyatspi.Registry.generateKeyboardEvent(0, key, pyatspi.KEY_STRING)
            pump(0.1)
        pump(1.0)

        line = None
        deadline = time.time() + 15
        while line is None and time.time() < deadline:
            for node, _ in walk(app):
                if node.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC,
                                      pyatspi.ROLE_STATUS_BAR) and \
                        node.name.startswith("The time in "):
                    line = node
                    break
            time.sleep(0.2)
        if line is None:
            fail("the display line was not found")
        line_role, line_node, line = line.getRoleName(), line, line.name
        print("line %s: %s" % (line_role, line))
        try:
            text = line_node.queryText()
        except NotImplementedError:
            fail("the display line offers no text")
        if text.getText(0, -1) != line:
            fail("the line's text reads %r, not its name %r" % (text.getText(0, -1), line))
        if line_role != "status bar":
            fail("the display line is a %s, not a status line" % line_role)
        print("heard %s" % (heard[-1] if heard else "nothing"))
        if line != LINE:
            fail("the line reads %r, not %r" % (line, LINE))
        if LINE not in heard:
            fail("the line's change was not announced (heard: %r)" % heard)
        # The row the list announced as selected last: what it is, where it is.
        if not chosen:
            fail("no row of the list was announced as selected")
        row = chosen[-1]
        rows = row.parent
        print("list %s... %d rows, current %d %s" % (
            rows.name[:11], rows.childCount, row.getIndexInParent(), row.name))
        if rows.name != "Search" or rows.getRole() != pyatspi.ROLE_LIST:
            fail("the row's parent is not the search list")
        if row.name != ROW or not row.getState().contains(pyatspi.STATE_SELECTED):
            fail("the list's current row is %r, not %r" % (row.name, ROW))
        if rows.getChildAtIndex(row.getIndexInParent()).name != ROW:
            fail("the list's row at the current index is not the current row")
        # The current row in one call: the list is a table of one column, whose
        # selected rows are the current one.
        try:
            table = rows.queryTable()
        except NotImplementedError:
            fail("the list offers no table interface for its selected row")
        selected = table.getSelectedRows()
        print("selected rows %s of %d" % (list(selected), table.nRows))
        if list(selected) != [row.getIndexInParent()] or \
                table.getAccessibleAt(selected[0], 0).name != ROW:
            fail("the list's selected rows are %r, not the current row" % list(selected))

        # The location editor, through the window menu.
        def key(code, kind):
            pyatspi.Registry.generateKeyboardEvent(code, None, kind)
            pump(0.1)
        key(KEY_ALT, pyatspi.KEY_PRESS)
        key(KEY_W, pyatspi.KEY_PRESSRELEASE)
        key(KEY_ALT, pyatspi.KEY_RELEASE)
        pump(0.5)
        key(KEY_D, pyatspi.KEY_PRESSRELEASE)
        editor = None
        deadline = time.time() + 15
        while editor is None and time.time() < deadline:
            pump(0.2)
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.name == EDITOR:
                    editor = child
        if editor is None:
            fail("the location editor did not open")
        print("editor %s %s" % (editor.getRoleName(), editor.name))
        if editor.getRole() != pyatspi.ROLE_DIALOG:
            fail("the editor is a %s, not a dialog" % editor.getRoleName())
        found = {role: [] for role in EDITOR_NAMES}
        for node, _ in walk(editor):
            role = node.getRoleName()
            # a combo box's field is read with its box
            if role in found and not (role == "text" and
                                      node.parent.getRoleName() == "combo box"):
                found[role].append(node.name)
        for role, names in EDITOR_NAMES.items():
            print("%s: %s" % (role, " | ".join(found[role])))
            if found[role] != names:
                fail("the editor's %s names are %r, not %r" % (role, found[role], names))
        key(KEY_ESCAPE, pyatspi.KEY_PRESSRELEASE)
        pump(0.5)

        # The help, by F1 in the clock window: a document whose links Tab reaches.
        key(KEY_F1, pyatspi.KEY_PRESSRELEASE)
        help_window = None
        deadline = time.time() + 15
        while help_window is None and time.time() < deadline:
            pump(0.2)
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.name == HELP:
                    help_window = child
        if help_window is None:
            fail("F1 opened no help window")
        page = topics = None
        for node, _ in walk(help_window):
            if node.getRole() == pyatspi.ROLE_DOCUMENT_FRAME:
                page = node
            if node.getRole() == pyatspi.ROLE_LIST and node.name == "Topics":
                topics = node
        if topics is None:
            fail("the help's topic list is not named Topics")
        if page is None:
            fail("the help page is no document")
        links = [page.getChildAtIndex(i).name for i in range(page.childCount)
                 if page.getChildAtIndex(i).getRole() == pyatspi.ROLE_LINK]
        print("help %s: %d links, %s ..." % (page.name, len(links), " | ".join(links[:3])))
        if len(links) < 5:
            fail("the help page has %d links" % len(links))
        del links_heard[:]
        for _ in range(3):
            key(KEY_TAB, pyatspi.KEY_PRESSRELEASE)
            pump(0.3)
        print("links heard: %s" % " | ".join(links_heard))
        if links_heard[:2] != links[:2]:
            fail("Tab through the page was heard as %r, not %r" % (links_heard, links[:2]))
        followed = links_heard[-1]
        key(KEY_RETURN, pyatspi.KEY_PRESSRELEASE)
        pump(0.5)
        print("followed %s: page %s" % (followed, page.name))
        if page.name != followed:
            fail("Enter on %r shows %r" % (followed, page.name))
        key(KEY_ESCAPE, pyatspi.KEY_PRESSRELEASE)
        return 0
    finally:
        for child in reversed(children):
            child.send_signal(signal.SIGTERM)
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()


if __name__ == "__main__":
    sys.exit(main())
