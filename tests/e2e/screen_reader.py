"""What a screen reader reads of Dravolin and what it can do there, through
AT-SPI. Run inside a D-Bus session on an X display or a Wayland desktop:

    screen_reader.py DRAVOLIN [DUMP_FILE [TEXT_SIZES]]

It starts the program once, and all cases share that window, in order. The
tree as read first is written to DUMP_FILE when given. TEXT_SIZES, where
the platform measures the form's texts otherwise than the design, holds
each label's text, width and height as the platform measures it, tab-
separated: a label fits its text, so that is the size to expect."""

import os
import subprocess
import sys
import time
import unittest
import warnings

warnings.simplefilter("ignore", DeprecationWarning)  # pyatspi's own calls into libatspi
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else None
DUMP = sys.argv[2] if len(sys.argv) > 2 else None
TEXT_SIZES = sys.argv[3] if len(sys.argv) > 3 else None

# What every platform's screen reader reads as the window opens, shared
# with the other platforms' checks.
TREE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window.tsv")


def read_tree(path):
    """The tree's lines: level, role, name, (left, top, width, height), states."""
    rows = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            level, role, name, left, top, width, height, state = line.rstrip("\n").split("\t")
            rows.append((int(level), role, name, (int(left), int(top), int(width), int(height)), set(state.split())))
    return rows


# The form itself (level 0: its caption and its client area's size), then
# its controls.
FORM, *TREE = read_tree(TREE_FILE)
if TEXT_SIZES:
    with open(TEXT_SIZES, encoding="utf-8") as lines:
        measured = {name: (int(width), int(height)) for name, width, height in
                    (line.rstrip("\n").split("\t") for line in lines if line.strip())}
    TREE = [(level, role, name, place[:2] + measured[name] if role == "text" else place, states)
            for level, role, name, place, states in TREE]
assert FORM[0] == 0, "window.tsv begins with the form"
FORM_NAME, FORM_SIZE = FORM[2], FORM[3][2:]
# The library's roles as AT-SPI reads them: a toggle button is a check box,
# whose state a reader speaks ("check box, not checked").
ROLES = {"toggle": "ROLE_CHECK_BOX", "radio": "ROLE_RADIO_BUTTON", "grouping": "ROLE_PANEL", "text": "ROLE_LABEL"}
STATES = {"checked": "checked", "focusable": "focusable", "read-only": "read only"}
# The bars at their places in the client area, as segments a..g.
BARS = [(name, *place) for level, role, name, place, _ in TREE if role == "toggle"]
OPTIONS = [name for level, role, name, place, _ in TREE if role == "radio"]
# A Wayland client is never told where its window is: Qt reports the frame
# at 0,0 there, and every control's place relative to it.
ON_WAYLAND = bool(os.environ.get("WAYLAND_DISPLAY")) and not os.environ.get("DISPLAY")


def pump(seconds, until=lambda: False):
    """Runs the main loop, which delivers the events, until the condition
    holds or the time is up; returns the condition."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not until() and time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)
    return until()


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def actions(accessible):
    action = accessible.queryAction()
    return [action.getName(i) for i in range(action.nActions)]


def invoke(accessible, name):
    action = accessible.queryAction()
    index = [action.getName(i) for i in range(action.nActions)].index(name)
    assert action.doAction(index), f"{name} was refused"


def dump(accessible, depth=0):
    line = "  " * depth + f"[{accessible.getRoleName()}] {accessible.name!r}"
    if depth:
        line += " at %d,%d %dx%d" % extents(accessible)
    shown = sorted(states(accessible) & {"checked", "focused", "focusable", "active", "read only"})
    if shown:
        line += " (" + ", ".join(shown) + ")"
    if "Text" in pyatspi.utils.listInterfaces(accessible):
        line += f" text={text_of(accessible)!r}"
    if "Action" in pyatspi.utils.listInterfaces(accessible) and actions(accessible):
        line += " actions=" + "/".join(actions(accessible))
    for relation in accessible.getRelationSet():
        kind = pyatspi.relationToString(relation.getRelationType()).lower()
        line += f" {kind}={relation.getTarget(0).name!r}"
    return "\n".join([line] + [dump(child, depth + 1) for child in accessible])


class Events:
    """The announcements the program makes, as (event type, source name, detail1)."""

    KINDS = ["object:state-changed:checked", "object:text-changed", "object:property-change:accessible-name"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self.record, kind)

    def record(self, event):
        self.seen.append((event.type, event.source.name, event.detail1))

    def of(self, prefix, source):
        return [e for e in self.seen if e[0].startswith(prefix) and e[1] == source]


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Listening before the program starts: its bridge asks the registry
        # once at start which events anyone listens to, and may miss a
        # listener that registers while it is starting.
        cls.events = Events()
        cls.program = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def frame():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "Dravolin":
                    for child in app:
                        if child.getRole() == pyatspi.ROLE_FRAME:
                            return child
            return None

        assert pump(20, lambda: frame() is not None), "no frame named Dravolin"
        cls.frame = frame()
        cls.byName = {}
        for child in cls.frame:
            cls.byName.setdefault(child.name, child)
        cls.panels = [c for c in cls.frame if c.getRole() == pyatspi.ROLE_PANEL]
        # The first activation fills the code lines.
        assert pump(10, lambda: text_of(cls.panels[0][1]) == "00000000"), "the code lines stayed empty"
        if DUMP:
            with open(DUMP, "w", encoding="utf-8") as out:
                out.write(dump(cls.frame.parent) + "\n")
        pump(0.5)  # lets the program learn which events are listened to

    @classmethod
    def tearDownClass(cls):
        cls.program.terminate()
        cls.program.wait(10)

    def origin(self):
        x, y, _, _ = extents(self.frame)
        return x, y

    def codes(self):
        return text_of(self.panels[0][1]), text_of(self.panels[1][1])

    def test_1_the_tree_names_roles_states_and_places(self):
        self.assertEqual(self.frame.name, FORM_NAME)
        self.assertEqual(self.frame.parent.name, FORM_NAME)
        if ON_WAYLAND:
            self.assertEqual(extents(self.frame), (0, 0, *FORM_SIZE))
        else:
            geometry = subprocess.run(["xwininfo", "-name", FORM_NAME], capture_output=True, text=True).stdout
            field = lambda name: int(geometry.split(name)[1].split()[0])
            self.assertEqual(extents(self.frame), (field("Absolute upper-left X:"), field("Absolute upper-left Y:"),
                                                   *FORM_SIZE))
        x0, y0 = self.origin()

        top_level = [row for row in TREE if row[0] == 1]
        self.assertEqual([c.name for c in self.frame], [row[2] for row in top_level])
        panel = None
        labels = []
        for level, role, name, (left, top, width, height), expected in TREE:
            with self.subTest(control=name, level=level):
                if level == 1:
                    accessible = self.frame[[row[2] for row in top_level].index(name)]
                    place = (x0 + left, y0 + top, width, height)
                    if role == "grouping":
                        panel, panel_place, labels = accessible, place, []
                else:
                    # Inside the panel's one-pixel border.
                    accessible = panel[len(labels)]
                    labels.append(accessible)
                    place = (panel_place[0] + 1 + left, panel_place[1] + 1 + top, width, height)
                self.assertEqual(accessible.getRole(), getattr(pyatspi, ROLES[role]))
                self.assertEqual(accessible.name, name)
                self.assertEqual(extents(accessible), place)
                self.assertEqual(states(accessible) & set(STATES.values()), {STATES[s] for s in expected})
                if role in ("toggle", "radio"):
                    self.assertEqual(actions(accessible)[:2], ["Press", "Toggle"])
                if role == "text":
                    self.assertEqual(text_of(accessible), name)
                    if len(labels) == 1:
                        relations = {r.getRelationType(): r.getTarget(0) for r in panel.getRelationSet()}
                        self.assertEqual(relations[pyatspi.RELATION_LABELLED_BY], accessible)

    def test_2_pressing_a_bar_toggles_it_and_announces_the_new_codes(self):
        bar = self.byName["Segmento c"]
        for checked, codes in [(True, ("00000100", "11111011")), (False, ("00000000", "11111111")),
                               (True, ("00000100", "11111011"))]:
            with self.subTest(checked=checked):
                del self.events.seen[:]
                invoke(bar, "Press" if checked else "Toggle")
                self.assertTrue(pump(5, lambda: self.codes() == codes), self.codes())
                self.assertEqual("checked" in states(bar), checked)
                self.assertTrue(pump(5, lambda: self.events.of("object:state-changed:checked", "Segmento c")))
                self.assertEqual(self.events.of("object:state-changed:checked", "Segmento c")[-1][2], int(checked))
                for code in codes:
                    self.assertTrue(pump(5, lambda: self.events.of("object:property-change:accessible-name", code)),
                                    self.events.seen)
                    self.assertTrue(self.events.of("object:text-changed:insert", code), self.events.seen)
                # No other bar changed.
                self.assertEqual([b[0] for b in BARS if "checked" in states(self.byName[b[0]])],
                                 ["Segmento c"] if checked else [])

    def test_3_checking_an_option_rewrites_both_codes_in_its_base(self):
        for caption, codes in [("HEX", ("04", "fb")), ("OCT", ("4", "373")), ("BIN", ("00000100", "11111011"))]:
            with self.subTest(option=caption):
                del self.events.seen[:]
                invoke(self.byName[caption], "Press")
                self.assertTrue(pump(5, lambda: self.codes() == codes), self.codes())
                self.assertEqual([o for o in OPTIONS if "checked" in states(self.byName[o])], [caption])
                self.assertTrue(pump(5, lambda: self.events.of("object:state-changed:checked", caption)))
        # The panels keep the names of their caption labels.
        self.assertEqual([p.name for p in self.panels], ["Cátodo Común", "Ánodo Común"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2, warnings=False)
