"""Checks the running panel through the accessibility bus, as a screen reader sees it:
every control of the window has a role and a name, and each fader reports a value that
follows when it is moved through the value interface, and tells listeners so; the
EXCITER switch turns on through its action. EFF In C, whose picture is inverted, reads
checked exactly when the processor has it on. What the window hides (a music page, the KTV
or EFF row not in use) is not in the tree, also after the page is changed through its
option's action. The panel connects to ktv-sim and
synchronises it first; the faders are moved once that is over (the progress bar reads
100% and the window takes input again), as a fader of a busy window takes no input.
A screen reader also hears: a drop-down's items (its children while its list is open, the
one highlighted selected),
a fader's value text ("+3dB", its text beside the number), the title strip's notice and
the sign's new words (a notification that appears), and a read that makes the window
busy once, not each object it holds."""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

PANEL = "ktv-panel"
# The roles the panel's controls take; the frames and caption pictures are not controls.
CONTROL_ROLES = {
    pyatspi.ROLE_SLIDER: "slider",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_CHECK_BOX: "check box",
    pyatspi.ROLE_RADIO_BUTTON: "radio button",
    pyatspi.ROLE_COMBO_BOX: "combo box",
    pyatspi.ROLE_PROGRESS_BAR: "progress bar",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_ENTRY: "entry",
    pyatspi.ROLE_SCROLL_BAR: "scroll bar",
}
# Roles that only the skinned controls give: without their interfaces there are none.
SKINNED_ROLES = [
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_PROGRESS_BAR,
]
STARTUP_DEADLINE = 60  # seconds; a deadline against hanging, not a measure of speed
EVENT_DEADLINE = 10
VALUE_CHANGED = "object:property-change:accessible-value"
# The music page option that shows the auxiliary page, a fader of that page and one of
# the equaliser page it hides.
PAGE_OPTION = "音乐页面：辅助"
PAGE_FADER = "音乐 C Music Vol"
EQUALISER_FADER = "音乐 57Hz"
# The music switch whose picture shows "on" while the processor has it off, and the frame
# that switches it on in MUSIC1 (address 21).
INVERTED_SWITCH = "音乐 EFF In C"
INVERTED_SWITCH_ON = "CD 02 00 00 15 01"
# The read button, the notice a completed read leaves and the sign's words after it.
READ_BUTTON = "读取"
READ_NOTICE = "读取了 211 项设置"
IN_STEP = "与处理器一致"
SHOWING = "object:state-changed:showing"
SENSITIVE = "object:state-changed:sensitive"


class ValueEvents:
    """The value-change events the panel sends, by the name of their source."""

    def __init__(self):
        self.sources = []
        pyatspi.Registry.registerEventListener(self.record, VALUE_CHANGED)

    def record(self, event):
        self.sources.append(event.source.name)

    def wait_for(self, name, seconds=EVENT_DEADLINE):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while name not in self.sources and time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)
        found = name in self.sources
        self.sources.clear()
        return found

    def until_heard(self, fader):
        """The panel learns of a new listener through the registry, a little later:
        nudges the fader until its event comes, then puts it back."""
        value = fader.queryValue()
        start = value.currentValue
        other = value.minimumValue if start != value.minimumValue else value.maximumValue
        deadline = time.monotonic() + EVENT_DEADLINE
        heard = False
        while not heard and time.monotonic() < deadline:
            value.currentValue = other if value.currentValue == start else start
            heard = self.wait_for(fader.name, 0.5)
        value.currentValue = start
        self.wait_for(fader.name, 0.5)
        return heard


class Heard:
    """What appears (a notification is spoken as it does) and what turns sensitive or not."""

    def __init__(self):
        self.shown = []
        self.sensitivity = []
        pyatspi.Registry.registerEventListener(self.record, SHOWING, SENSITIVE)

    def record(self, event):
        entry = (event.source.getRole(), event.source.name)
        if event.type.startswith(SHOWING) and event.detail1:
            self.shown.append(entry)
        elif event.type.startswith(SENSITIVE):
            self.sensitivity.append((is_window(event.source), event.source.name))

    def clear(self):
        self.shown.clear()
        self.sensitivity.clear()

    def wait_for_notification(self, name, seconds):
        """A notification that begins with `name` (the sign in step goes on with the time
        of the last check)."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds

        def heard():
            return any(role == pyatspi.ROLE_NOTIFICATION and told.startswith(name) for role, told in self.shown)

        while not heard() and time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)
        return heard()


def find_window():
    deadline = time.monotonic() + STARTUP_DEADLINE
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != PANEL:
                continue
            for window in app:
                if window is not None and window.getRoleName() and window.childCount > 0:
                    return window
        time.sleep(0.2)
    return None


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def shown(node):
    return node.getState().contains(pyatspi.STATE_VISIBLE)


def wait_until_synchronised(progress, fader):
    deadline = time.monotonic() + STARTUP_DEADLINE
    while time.monotonic() < deadline:
        if progress.queryValue().currentValue == 100 and fader.getState().contains(pyatspi.STATE_SENSITIVE):
            return True
        time.sleep(0.2)
    return False


def check_only_shown(window, failures, when):
    """A screen reader meets no control that is not shown: it would read a value nobody
    sees (a hidden row's faders are not refreshed)."""
    for node in walk(window):
        if node.getRole() in CONTROL_ROLES and not shown(node):
            failures.append(f"{when}: {node.getRoleName()} \"{node.name}\" is met while hidden")


def slider_names(window):
    return {n.name for n in walk(window) if n.getRole() == pyatspi.ROLE_SLIDER}


def check_page_change(window, failures):
    pages = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_RADIO_BUTTON and n.name == PAGE_OPTION]
    if len(pages) != 1:
        failures.append(f"no page option {PAGE_OPTION}")
        return
    actions = pages[0].queryAction()
    actions.doAction(0)
    deadline = time.monotonic() + EVENT_DEADLINE
    while PAGE_FADER not in slider_names(window) and time.monotonic() < deadline:
        time.sleep(0.1)
    names = slider_names(window)
    if PAGE_FADER not in names or EQUALISER_FADER in names:
        failures.append(f"after {PAGE_OPTION}: {PAGE_FADER} met {PAGE_FADER in names}, "
                        f"{EQUALISER_FADER} met {EQUALISER_FADER in names}")
    check_only_shown(window, failures, f"after {PAGE_OPTION}")


def check_toggle(switch, failures):
    actions = switch.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    toggle = [i for i, name in enumerate(names) if name.lower() == "toggle"]
    if not toggle:
        failures.append(f"{switch.name}: no toggle action among {names}")
        return
    was_on = switch.getState().contains(pyatspi.STATE_CHECKED)
    actions.doAction(toggle[0])
    if switch.getState().contains(pyatspi.STATE_CHECKED) == was_on:
        failures.append(f"{switch.name}: the toggle action left it as it was")


def received():
    """What the processor has received so far: a frame, or FC for a keep-alive, a line each."""
    with open(os.environ["KTV_SIM_TRACE"], encoding="ascii") as trace:
        return [line for line in trace.read().split("\n") if line]


def check_inverted_switch(window, failures):
    """Shown on the auxiliary page. The panel starts with it off (the factory value), as
    the processor then gets it: unchecked, though its picture shows the on side; its
    toggle action writes 1 and leaves it checked."""
    switches = [n for n in walk(window) if n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name == INVERTED_SWITCH]
    if len(switches) != 1:
        failures.append(f"no switch {INVERTED_SWITCH}")
        return
    switch = switches[0]
    if switch.getState().contains(pyatspi.STATE_CHECKED):
        failures.append(f"{INVERTED_SWITCH}: checked while the processor has it off")
    before = len(received())
    check_toggle(switch, failures)
    deadline = time.monotonic() + EVENT_DEADLINE
    while INVERTED_SWITCH_ON not in received()[before:] and time.monotonic() < deadline:
        time.sleep(0.1)
    if INVERTED_SWITCH_ON not in received()[before:]:
        failures.append(f"{INVERTED_SWITCH}: toggled, the processor got {received()[before:]}")
    if not switch.getState().contains(pyatspi.STATE_CHECKED):
        failures.append(f"{INVERTED_SWITCH}: the processor has it on, the tree says unchecked")


def check_combo_items(controls, failures):
    """Closed, a drop-down tells its value; its action opens the list, whose items are its
    children, the highlighted one (the value) selected; the action closes it again."""
    for combo in (c for c in controls if c.getRole() == pyatspi.ROLE_COMBO_BOX):
        actions = combo.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if not names or names[0].lower() != "showmenu" or combo.childCount:
            failures.append(f"{combo.name}: actions {names}, {combo.childCount} children while closed")
            continue
        actions.doAction(0)
        deadline = time.monotonic() + EVENT_DEADLINE
        while not combo.childCount and time.monotonic() < deadline:
            time.sleep(0.1)
        items = [child for child in combo if child is not None]
        selected = [item.name for item in items if item.getState().contains(pyatspi.STATE_SELECTED)]
        if not items or any(item.getRole() != pyatspi.ROLE_LIST_ITEM for item in items) or len(selected) != 1:
            failures.append(f"{combo.name}: items {[i.name for i in items]}, selected {selected}")
        actions.doAction(0)


def check_fader_text(faders, failures):
    for fader in faders:
        try:
            text = fader.queryText().getText(0, -1)
        except NotImplementedError:
            text = ""
        if not text or (fader.name == EQUALISER_FADER and not text.endswith("dB")):
            failures.append(f"{fader.name}: value text \"{text}\" beside {fader.queryValue().currentValue}")


def is_window(node):
    parent = node.parent
    return parent is not None and parent.getRole() == pyatspi.ROLE_APPLICATION


def check_read_heard(controls, heard, failures):
    """A read: the window alone turns insensitive and back (nothing it holds tells that it
    followed), the notice and the sign's new words are announced."""
    read = [c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == READ_BUTTON]
    if len(read) != 1:
        failures.append(f"no button {READ_BUTTON}")
        return
    heard.clear()
    read[0].queryAction().doAction(0)
    for name in (READ_NOTICE, IN_STEP):
        if not heard.wait_for_notification(name, STARTUP_DEADLINE):
            failures.append(f"a read: \"{name}\" not announced; heard {heard.shown}")
    held = [name for window, name in heard.sensitivity if not window]
    if held or len(heard.sensitivity) < 2:
        failures.append(f"a read: {len(held)} objects of the window told their sensitivity "
                        f"({sorted(set(held))}), {len(heard.sensitivity) - len(held)} times the window")
    print(f"a read: {len(heard.sensitivity)} sensitivity changes, announced {[n for _, n in heard.shown]}")


def main():
    window = find_window()
    if window is None:
        print(f"FAIL: no window of {PANEL} on the accessibility bus")
        return 1

    failures = []
    controls = [n for n in walk(window) if n.getRole() in CONTROL_ROLES and shown(n)]
    for role in SKINNED_ROLES:
        if not any(c.getRole() == role for c in controls):
            failures.append(f"no {CONTROL_ROLES[role]} among the shown controls")
    for control in controls:
        if not control.name.strip():
            failures.append(f"a {control.getRoleName()} without a name")
    print(f"{len(controls)} shown controls")
    check_only_shown(window, failures, "at the start")

    faders = [c for c in controls if c.getRole() == pyatspi.ROLE_SLIDER]
    progress = [c for c in controls if c.getRole() == pyatspi.ROLE_PROGRESS_BAR]
    if not faders or not progress or not wait_until_synchronised(progress[0], faders[0]):
        failures.append("the panel did not finish synchronising with ktv-sim")
        faders = []
    heard = Heard()
    events = ValueEvents()
    if faders and not events.until_heard(faders[0]):
        failures.append("no value-change event reaches a listener")
        faders = []
    for fader in faders:
        value = fader.queryValue()
        before = value.currentValue
        lowest, highest = value.minimumValue, value.maximumValue
        if not lowest <= before <= highest:
            failures.append(f"{fader.name}: value {before} outside {lowest}..{highest}")
            continue
        target = highest if before != highest else lowest
        value.currentValue = target
        after = fader.queryValue().currentValue
        if after != target:
            failures.append(f"{fader.name}: moved to {target}, reads {after} (was {before})")
        elif not events.wait_for(fader.name):
            failures.append(f"{fader.name}: moved to {target} without a value-change event")
    print(f"{len(faders)} faders moved")

    exciter = [c for c in controls if c.getRole() == pyatspi.ROLE_CHECK_BOX and c.name == "EXCITER"]
    if len(exciter) != 1:
        failures.append("no EXCITER switch")
    else:
        check_toggle(exciter[0], failures)
    check_page_change(window, failures)
    check_inverted_switch(window, failures)
    check_combo_items(controls, failures)
    check_fader_text([c for c in walk(window) if c.getRole() == pyatspi.ROLE_SLIDER], failures)
    check_read_heard(controls, heard, failures)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
