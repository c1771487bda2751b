"""A Wayland compositor's seat driven from outside: the compositor (sway or weston) runs in a
window that covers an X server's screen, so keys and buttons sent there with xdotool reach its
seat's keyboard and pointer as a user's would, and a point on that screen is the same point of
the compositor's layout. The clipboard and the primary selection are set and read with
wl-clipboard; sway's windows are found in its tree.

Runs in the session that start_sway_with_seat or start_weston_with_seat
(tools/session/wayland_compositor.sh) opens: WAYLAND_DISPLAY names the compositor, SWAYSOCK
sway's command socket, DISPLAY the X server beneath."""
import json
import subprocess

from .checks import wait_for
from .program import end_process


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=30)


def keys(chord):
    """Presses and releases a chord written as xdotool writes it: "ctrl+shift+Insert"."""
    xdotool("key", chord)


def type_text(text):
    xdotool("type", text)


def sway(*command):
    """The answer of one sway command (swaymsg), read as JSON."""
    done = subprocess.run(["swaymsg", "--raw", *command], check=True, timeout=30,
                          stdout=subprocess.PIPE, text=True)
    return json.loads(done.stdout)


def windows(tree):
    """Every window in a tree that sway gave (get_tree): its nodes with an app id."""
    found = [tree] if tree.get("app_id") is not None else []
    for child in tree.get("nodes", []) + tree.get("floating_nodes", []):
        found += windows(child)
    return found


def content_origin(node):
    """Where a window's own surface starts on the layout: the container's place and the
    surface's place inside it, below the title bar that sway draws."""
    rect, inside = node["rect"], node["window_rect"]
    return rect["x"] + inside["x"], rect["y"] + inside["y"]


def window_origin(title):
    """The layout point of the top left of the window titled `title`, once sway shows it."""
    def find():
        return next((content_origin(node) for node in windows(sway("-t", "get_tree"))
                     if node.get("name") == title and node.get("visible")), None)

    return wait_for(f"sway showing the window \"{title}\"", find)


def click(x, y, button):
    """Moves the pointer to the layout point (x, y) and clicks `button` (1 left, 2 middle)."""
    xdotool("mousemove", "--sync", str(x), str(y), "click", str(button))


class Selection:
    """`text` offered in the clipboard (primary False) or the primary selection by a wl-copy of
    its own, until end()."""

    def __init__(self, text, primary=False):
        self.name = "primary selection" if primary else "clipboard"
        which = ["--primary"] if primary else []
        self.process = subprocess.Popen(["wl-copy", "--foreground", *which],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.process.stdin.write(text.encode())
        self.process.stdin.close()
        # Read back until it is this text: an owner that went before may still be answering.
        reading = ["wl-paste", "--no-newline", *which]
        wait_for(f"wl-copy offering the {self.name}", lambda: subprocess.run(
            reading, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
            timeout=10).stdout == text)

    def end(self):
        end_process(self.process, 3)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.end()
