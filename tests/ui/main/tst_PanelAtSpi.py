"""Checks the running panel through the accessibility bus, as a screen reader sees it:
every control of the window has a role and a name, and each fader reports a value that
follows when it is moved through the value interface. The panel connects to ktv-sim and
synchronises it first; the faders are moved once that is over (the progress bar reads
100% and the window takes input again), as a fader of a busy window takes no input."""

import sys
import time

import pyatspi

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

    faders = [c for c in controls if c.getRole() == pyatspi.ROLE_SLIDER]
    progress = [c for c in controls if c.getRole() == pyatspi.ROLE_PROGRESS_BAR]
    if not faders or not progress or not wait_until_synchronised(progress[0], faders[0]):
        failures.append("the panel did not finish synchronising with ktv-sim")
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
    print(f"{len(faders)} faders moved")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
