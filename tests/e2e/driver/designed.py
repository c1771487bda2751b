"""An X window together with its design: points, menus and fields by their design names.

The catalogue's pixels are the runtime's; the X window may be larger by the device pixel ratio
(a high-dpi screen) or laid out at another font (the Windows program under Wine). The program
scales uniformly, so the ratio is read off the window itself: its width over the design's
width. The menu bar is what the window has above its design's client area."""
from .catalogue import Box
from .checks import PATIENCE, Failure, wait_for


class DesignedWindow:
    def __init__(self, screen, window_id, design, pid=None):
        self.screen = screen
        self.id = window_id
        self.design = design
        self.pid = pid

    @classmethod
    def find(cls, screen, design, pid=None, seconds=PATIENCE):
        return cls(screen, screen.find_window(design.caption, seconds), design, pid)

    def geometry(self):
        return self.screen.geometry(self.id)

    def ratio(self, geometry=None):
        """Screen pixels per pixel of the catalogue."""
        return (geometry or self.geometry()).width / self.design.pixels.width

    def menu_bar_height(self, geometry=None):
        geometry = geometry or self.geometry()
        return geometry.height - round(self.design.pixels.height * self.ratio(geometry))

    def client_area(self):
        """The client area below the menu bar, on the screen."""
        geometry = self.geometry()
        menu = self.menu_bar_height(geometry)
        return Box(geometry.left, geometry.top + menu, geometry.width, geometry.height - menu)

    def screen_point(self, x, y):
        """Where the point (x, y) of the client area, in the catalogue's pixels, is on the
        screen."""
        geometry = self.geometry()
        ratio = self.ratio(geometry)
        return (geometry.left + round(x * ratio),
                geometry.top + self.menu_bar_height(geometry) + round(y * ratio))

    def screen_box(self, control_name):
        """The control's box on the screen."""
        client = self.client_area()
        box = self.design.control(control_name).pixels.scaled(self.ratio())
        return box.moved(client.left, client.top)

    def designed_client_place(self):
        """(left, top) on the screen where the design puts the client area, at the window's
        scale; None for a window the window system places. From twips, which hold no rounding
        of their own."""
        if self.design.placement_twips is None:
            return None
        scale = self.geometry().width / self.design.twips.width
        left, top = self.design.placement_twips
        return round(left * scale), round(top * scale)

    def click(self, control_name):
        self.screen.click(*self.screen_point(*self.design.control(control_name).point()))

    def type_into(self, control_name, text):
        self.click(control_name)
        self.screen.type_text(text)

    def read_field(self, control_name):
        """The field's text as a user copies it: a click into it, select all, copy."""
        return self.screen.copied_text(
            lambda: (self.click(control_name), self.screen.keys("ctrl+a", "ctrl+c")))

    def expect_field(self, control_name, expected):
        actual = self.read_field(control_name)
        if actual != expected:
            raise Failure(f"the field {control_name} of {self.design.name} holds \"{actual}\", "
                          f"expected \"{expected}\"")

    def open_menu(self, index=0):
        """Clicks the menu bar's title number `index` (only the first, left-aligned at a known
        place, is reached this way) and returns the Box of the drop-down that opens."""
        if index != 0:
            raise Failure("only the first menu is opened by a click; the arrow keys reach the rest")
        geometry = self.geometry()
        menu = self.menu_bar_height(geometry)
        title_x = geometry.left + 15
        self.screen.click(title_x, geometry.top + menu // 2)

        def drop_down():
            # A window of its own, left-aligned under the title.
            for window_id in self.screen.shown_windows(pid=self.pid):
                if window_id == self.id:
                    continue
                box = self.screen.geometry(window_id)
                if (box.top >= geometry.top + menu - 2 and geometry.left - 5 <= box.left
                        and box.left <= title_x):
                    return box
            return None

        return wait_for("the first menu opening", drop_down)

    def choose_menu_item(self, menu_name, item_name):
        """Opens the first menu and clicks its item (the items share its height evenly)."""
        menu_index, item, count = self.design.menu_item(menu_name, item_name)
        drop_down = self.open_menu(menu_index)
        self.screen.click(drop_down.left + drop_down.width // 2,
                          drop_down.top + drop_down.height * (2 * item + 1) // (2 * count))
