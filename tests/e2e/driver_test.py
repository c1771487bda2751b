#!/usr/bin/python3
"""Unit tests of the scenario driver's decisions: reading libwayland's log in the formats that
Debian's releases write, the placement rule, Motif hints, the window catalogue and sway's window
tree."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from driver import wayland_log, wayland_seat  # noqa: E402
from driver.catalogue import Box, Catalogue  # noqa: E402
from driver.motif import MAXIMIZE_FUNCTION, MINIMIZE_FUNCTION, RESIZE, MotifHints  # noqa: E402
from driver.placement import expected_frame_place, frame_place, nearest_start_inside  # noqa: E402

# libwayland 1.21 (bookworm), from the program's own log.
BOOKWORM_LOG = """\
[ 777763.291]  -> xdg_surface@13.get_toplevel(new id xdg_toplevel@14)
[ 777763.297]  -> xdg_toplevel@14.set_min_size(499, 301)
[ 777763.301]  -> xdg_toplevel@14.set_max_size(499, 301)
[ 777763.306]  -> xdg_toplevel@14.set_title("Tarvelo")
[ 777763.311]  -> xdg_toplevel@14.set_app_id("org.tarvelo.tarvelo")
[ 777870.617] xdg_toplevel@14.configure(0, 0, array[0])
""".splitlines()

# libwayland 1.23 with Qt 6.8 (trixie), from the program's own log: after the first configure
# Qt asks for the size again, which makes no window of its own.
TRIXIE_PROGRAM_LOG = """\
[2203100.273] {Default Queue}  -> xdg_surface#14.get_toplevel(new id xdg_toplevel#15)
[2203100.281] {Default Queue}  -> xdg_toplevel#15.set_min_size(499, 301)
[2203100.285] {Default Queue}  -> xdg_toplevel#15.set_max_size(499, 301)
[2203100.289] {Default Queue}  -> xdg_toplevel#15.set_title("Tarvelo")
[2203100.307] {Default Queue}  -> xdg_toplevel#15.set_app_id("org.tarvelo.tarvelo")
[2203101.154] {Default Queue}  -> xdg_toplevel#15.set_min_size(505, 334)
""".splitlines()

# libwayland 1.23 (trixie), from weston 14's own flower client: "#" ids, the queue's name, and
# a line of the client's own in between.
TRIXIE_LOG = """\
could not load cursor 'dnd-none'
[ 892126.457] {Default Queue}  -> xdg_surface#14.get_toplevel(new id xdg_toplevel#15)
[ 892126.461] {Default Queue}  -> wl_surface#13.commit()
[ 892126.466] {Default Queue}  -> xdg_toplevel#15.set_title("Flower")
[ 892126.469] {Default Queue}  -> xdg_toplevel#15.set_app_id("org.freedesktop.weston.flower")
[ 892126.775] {Default Queue} xdg_toplevel#15.wm_capabilities(array[12])
[ 892126.783] {Default Queue} xdg_toplevel#15.configure(0, 0, array[0])
""".splitlines()

# libwayland 1.26 (forky), from the program's own log: the time of day in the stamp.
FORKY_LOG = """\
[03:11:09.958008] {Default Queue}  -> xdg_toplevel#16.set_min_size(499, 301)
[03:11:09.958039] {Default Queue}  -> xdg_toplevel#16.set_title("Tarvelo")
[03:11:09.958056] {Default Queue}  -> xdg_toplevel#16.set_app_id("org.tarvelo.tarvelo")
""".splitlines()


def as_newer_libwayland(lines, queue="{Default Queue} "):
    """The same requests as libwayland 1.23 and later writes them."""
    return [line.replace("@", "#").replace("]  ->", f"] {queue} ->") for line in lines]


class WaylandLogTest(unittest.TestCase):
    def test_bookworm_requests(self):
        [toplevel] = wayland_log.toplevels(BOOKWORM_LOG)
        self.assertEqual(toplevel, wayland_log.Toplevel(
            app_id="org.tarvelo.tarvelo", title="Tarvelo", minimum=(499, 301), maximum=(499, 301)))

    def test_trixie_program_requests(self):
        self.assertEqual(wayland_log.toplevels(TRIXIE_PROGRAM_LOG),
                         wayland_log.toplevels(BOOKWORM_LOG))
        self.assertEqual(wayland_log.titles(TRIXIE_PROGRAM_LOG), ["Tarvelo"])

    def test_trixie_requests(self):
        [toplevel] = wayland_log.toplevels(TRIXIE_LOG)
        self.assertEqual(toplevel.app_id, "org.freedesktop.weston.flower")
        self.assertEqual(toplevel.title, "Flower")
        self.assertEqual(wayland_log.titles(TRIXIE_LOG), ["Flower"])

    def test_forky_requests(self):
        [toplevel] = wayland_log.toplevels(FORKY_LOG)
        self.assertEqual(toplevel, wayland_log.Toplevel(
            app_id="org.tarvelo.tarvelo", title="Tarvelo", minimum=(499, 301), maximum=None))

    def test_each_format_reads_alike(self):
        expected = wayland_log.toplevels(BOOKWORM_LOG)
        for queue in ("{Default Queue} ", ""):
            with self.subTest(queue=queue):
                self.assertEqual(wayland_log.toplevels(as_newer_libwayland(BOOKWORM_LOG, queue)),
                                 expected)

    def test_events_are_not_requests(self):
        names = [request.name for request in wayland_log.requests(TRIXIE_LOG)]
        self.assertEqual(names, ["get_toplevel", "commit", "set_title", "set_app_id"])

    def test_reused_ids_close_a_window_each(self):
        second = [line.replace("499, 301", "460, 282").replace('"Tarvelo"', '"About"')
                  for line in BOOKWORM_LOG]
        made = wayland_log.toplevels(BOOKWORM_LOG + second)
        self.assertEqual([(toplevel.title, toplevel.minimum) for toplevel in made],
                         [("Tarvelo", (499, 301)), ("About", (460, 282))])


class PlacementTest(unittest.TestCase):
    def test_nearest_start_inside(self):
        for arguments, expected in (((100, 50, 0, 400), 100), ((380, 50, 0, 400), 350),
                                    ((-20, 50, 0, 400), 0), ((100, 500, 0, 400), 0)):
            with self.subTest(arguments=arguments):
                self.assertEqual(nearest_start_inside(*arguments), expected)

    def test_frame_place(self):
        screen = Box(0, 0, 1024, 768)
        for frame, expected in ((Box(100, 100, 400, 300), (100, 100)),
                                (Box(199, 236, 962, 623), (62, 145)),
                                (Box(50, 50, 1200, 300), (0, 50))):
            with self.subTest(frame=frame):
                self.assertEqual(frame_place(frame, screen), expected)

    def test_frame_kept_around_the_client_area(self):
        # A frame 4 pixels wide with a 20-pixel title bar, the client area designed at 900, 700.
        frame, client = Box(10, 10, 208, 124), Box(14, 30, 200, 100)
        self.assertEqual(expected_frame_place(900, 700, frame, client, Box(0, 0, 1024, 768)),
                         (816, 644))
        self.assertEqual(expected_frame_place(40, 60, frame, client, Box(0, 0, 1024, 768)),
                         (36, 40))


class MotifTest(unittest.TestCase):
    def test_listed_functions(self):
        # What Qt 6.4 sets on a fixed-size window: close, move and resize.
        hints = MotifHints.of([3, 38, 30, 0, 0])
        self.assertTrue(hints.restricts_anything)
        self.assertFalse(hints.allows_function(MINIMIZE_FUNCTION | MAXIMIZE_FUNCTION))
        self.assertTrue(hints.allows_function(RESIZE))

    def test_all_but(self):
        hints = MotifHints.of([1, 1 | MINIMIZE_FUNCTION, 0])
        self.assertTrue(hints.allows_function(MINIMIZE_FUNCTION | MAXIMIZE_FUNCTION))
        self.assertFalse(hints.allows_function(MINIMIZE_FUNCTION))

    def test_functions_not_given(self):
        hints = MotifHints.of([2, 0, 0])
        self.assertFalse(hints.functions_given)
        self.assertTrue(hints.allows_function(MINIMIZE_FUNCTION))


CATALOGUE = """{"pixels_per_twip": 0.1, "windows": [{
  "name": "tarvelo", "caption": "Tarvelo",
  "twips": {"left": 0, "top": 0, "width": 5000, "height": 3000},
  "pixels": {"left": 0, "top": 0, "width": 500, "height": 300},
  "placement": {"twips": {"left": 1200, "top": 2100}, "pixels": {"left": 120, "top": 210}},
  "controls": [
    {"kind": "push_button", "name": "butexit", "caption": "Exit", "container": "",
     "twips": {"left": 4000, "top": 0, "width": 1000, "height": 400},
     "pixels": {"left": 400, "top": 0, "width": 100, "height": 40}, "tab_index": 0},
    {"kind": "option_button", "name": "inches", "caption": "Inches", "container": "Frame1",
     "twips": {"left": 800, "top": 1000, "width": 2000, "height": 300},
     "pixels": {"left": 80, "top": 100, "width": 200, "height": 30}, "tab_index": 1}],
  "tab_order": ["butexit", "inches"],
  "menus": [{"name": "file", "caption": "File", "items": [{"name": "exit", "caption": "Exit"}]},
            {"name": "help", "caption": "Help", "items": [
                {"name": "cmngsn", "caption": "Coming Soon!"},
                {"name": "metabout", "caption": "About"}]}]}]}"""


class CatalogueTest(unittest.TestCase):
    def setUp(self):
        self.window = Catalogue(CATALOGUE)["tarvelo"]

    def test_points(self):
        self.assertEqual(self.window.control("butexit").point(), (450, 20))
        # An option takes clicks on its mark and caption only, at its left.
        self.assertEqual(self.window.control("inches").point(), (110, 115))

    def test_menu_items(self):
        self.assertEqual(self.window.menu_item("help", "metabout"), (1, 1, 2))
        self.assertEqual(self.window.menu_item("file", "exit"), (0, 0, 1))

    def test_scaled_boxes_keep_touching_edges(self):
        left, right = Box(0, 0, 3, 3), Box(3, 0, 3, 3)
        self.assertEqual(left.scaled(1.5).right, right.scaled(1.5).left)
        self.assertEqual(Box(10, 20, 30, 40).scaled(2), Box(20, 40, 60, 80))

    def test_placement(self):
        self.assertEqual(self.window.placement_twips, (1200, 2100))
        self.assertEqual(self.window.placement_pixels, (120, 210))
        self.assertEqual(self.window.tab_order, ("butexit", "inches"))


def sway_node(kind, name, rect, window_rect=(0, 0), app_id=None, nodes=(), floating=()):
    """A node of sway's tree (swaymsg -t get_tree) with the fields the driver reads."""
    node = {"type": kind, "name": name, "rect": dict(zip("xy", rect)),
            "window_rect": dict(zip("xy", window_rect)), "visible": app_id is not None,
            "nodes": list(nodes), "floating_nodes": list(floating)}
    if app_id is not None:
        node["app_id"] = app_id
    return node


# sway 1.7's tree with tarvelo and a converter open, trimmed to those fields: each window's rect
# leaves out the title bar above it; its window_rect is where the surface starts inside.
SWAY_TREE = sway_node("root", "root", (0, 0), nodes=[
    sway_node("output", "__i3", (0, 0), nodes=[sway_node("workspace", "__i3_scratch", (0, 0))]),
    sway_node("output", "X11-1", (0, 0), nodes=[sway_node("workspace", "1", (0, 0), floating=[
        sway_node("floating_con", "Tarvelo", (388, 361), (2, 0), "org.tarvelo.tarvelo"),
        sway_node("floating_con", "Inches and Centimeters", (404, 374), (2, 0),
                  "org.tarvelo.tarvelo"),
    ])]),
])


class SwayTreeTest(unittest.TestCase):
    def test_windows_are_the_nodes_with_an_app_id_floating_ones_too(self):
        self.assertEqual([node["name"] for node in wayland_seat.windows(SWAY_TREE)],
                         ["Tarvelo", "Inches and Centimeters"])

    def test_a_surface_starts_at_its_place_inside_the_window(self):
        converter = wayland_seat.windows(SWAY_TREE)[1]
        self.assertEqual(wayland_seat.content_origin(converter), (406, 374))


if __name__ == "__main__":
    unittest.main()
