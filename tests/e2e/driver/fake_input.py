"""KWin's seat driven from outside through its fake-input protocol (org_kde_kwin_fake_input,
from plasma-wayland-protocols): absolute pointer motion, buttons and keys that KWin handles as a
user's own. Debian 12 packages no Python binding of libwayland, so the few requests go through
libwayland-client with ctypes, from an interface description written out below as the
protocol's XML gives it.

Runs in the session that start_kwin (tools/session/desktop_compositors.sh) opens:
WAYLAND_DISPLAY names KWin's socket, and KWin runs with its permission checks off."""
import ctypes
import ctypes.util

from .checks import Failure
from .seat_input import SeatInput

_wayland = ctypes.CDLL(ctypes.util.find_library("wayland-client") or "libwayland-client.so.0")


class _Message(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("signature", ctypes.c_char_p),
                ("types", ctypes.POINTER(ctypes.c_void_p))]


class _Interface(ctypes.Structure):
    _fields_ = [("name", ctypes.c_char_p), ("version", ctypes.c_int),
                ("method_count", ctypes.c_int), ("methods", ctypes.POINTER(_Message)),
                ("event_count", ctypes.c_int), ("events", ctypes.POINTER(_Message))]


# The protocol's requests in its order (the opcode is the index), with libwayland's signatures:
# a leading number is the version that brought the request in.
_REQUESTS = (("authenticate", b"ss"), ("pointer_motion", b"ff"), ("button", b"uu"),
             ("axis", b"uf"), ("touch_down", b"2uff"), ("touch_motion", b"2uff"),
             ("touch_up", b"2u"), ("touch_cancel", b"2"), ("touch_frame", b"2"),
             ("pointer_motion_absolute", b"3ff"), ("keyboard_key", b"4uu"))
_OPCODE = {name: index for index, (name, _) in enumerate(_REQUESTS)}
_VERSION = 4
_NO_TYPES = (ctypes.c_void_p * 4)()
_methods = (_Message * len(_REQUESTS))(
    *(_Message(name.encode(), signature, _NO_TYPES) for name, signature in _REQUESTS))
_FAKE_INPUT = _Interface(b"org_kde_kwin_fake_input", _VERSION, len(_REQUESTS), _methods, 0, None)

_GLOBAL = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32,
                           ctypes.c_char_p, ctypes.c_uint32)
_GLOBAL_REMOVE = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint32)


class _RegistryListener(ctypes.Structure):
    _fields_ = [("global_", _GLOBAL), ("global_remove", _GLOBAL_REMOVE)]


_wayland.wl_display_connect.restype = ctypes.c_void_p
_wayland.wl_display_connect.argtypes = [ctypes.c_char_p]
_wayland.wl_display_roundtrip.argtypes = [ctypes.c_void_p]
_wayland.wl_display_flush.argtypes = [ctypes.c_void_p]
_wayland.wl_display_disconnect.argtypes = [ctypes.c_void_p]
_wayland.wl_proxy_marshal_flags.restype = ctypes.c_void_p
_wayland.wl_proxy_add_listener.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
_wayland.wl_proxy_destroy.argtypes = [ctypes.c_void_p]
_REGISTRY_INTERFACE = ctypes.c_void_p.in_dll(_wayland, "wl_registry_interface")
_DISPLAY_GET_REGISTRY = 1
_REGISTRY_BIND = 0

KEYS = {"Return": 28, "Escape": 1, "Tab": 15, "BackSpace": 14, "shift": 42, "ctrl": 29,
        "alt": 56, "super": 125, "Up": 103, "Down": 108, "minus": 12, "period": 52,
        **{str(digit): 2 + (digit + 9) % 10 for digit in range(10)},
        **{letter: code for letters, first in (("qwertyuiop", 16), ("asdfghjkl", 30),
                                               ("zxcvbnm", 44))
           for code, letter in enumerate(letters, first)}}


def _fixed(value):
    """A wl_fixed_t: 24.8 fixed point, passed as an int."""
    return ctypes.c_int32(int(round(value * 256)))


class FakeInput(SeatInput):
    """A connection to KWin with the fake-input object bound, until close()."""

    def __init__(self):
        self.display = _wayland.wl_display_connect(None)
        if not self.display:
            raise Failure("no connection to KWin's Wayland socket")
        registry = _wayland.wl_proxy_marshal_flags(
            ctypes.c_void_p(self.display), _DISPLAY_GET_REGISTRY,
            ctypes.c_void_p(ctypes.addressof(_REGISTRY_INTERFACE)),
            ctypes.c_uint32(1), ctypes.c_uint32(0), None)
        self.registry = registry
        found = {}

        def on_global(_data, _registry, name, interface, version):
            if interface == b"org_kde_kwin_fake_input":
                found["name"], found["version"] = name, version

        self._listener = _RegistryListener(_GLOBAL(on_global), _GLOBAL_REMOVE(lambda *_: None))
        _wayland.wl_proxy_add_listener(ctypes.c_void_p(registry), ctypes.byref(self._listener),
                                       None)
        _wayland.wl_display_roundtrip(self.display)
        if found.get("version", 0) < _VERSION:
            raise Failure(f"KWin offers no org_kde_kwin_fake_input version {_VERSION}: {found}")
        self.proxy = _wayland.wl_proxy_marshal_flags(
            ctypes.c_void_p(registry), _REGISTRY_BIND, ctypes.byref(_FAKE_INPUT),
            ctypes.c_uint32(_VERSION), ctypes.c_uint32(0), ctypes.c_uint32(found["name"]),
            _FAKE_INPUT.name, ctypes.c_uint32(_VERSION), None)
        self._send("authenticate", ctypes.c_char_p(b"tarvelo tests"),
                   ctypes.c_char_p(b"scenarios with a user's input"))

    def _send(self, request, *arguments):
        _wayland.wl_proxy_marshal_flags(ctypes.c_void_p(self.proxy), _OPCODE[request], None,
                                        ctypes.c_uint32(_VERSION), ctypes.c_uint32(0),
                                        *arguments)
        _wayland.wl_display_roundtrip(self.display)

    def move(self, x, y):
        self._send("pointer_motion_absolute", _fixed(x), _fixed(y))

    def button(self, button, pressed):
        self._send("button", ctypes.c_uint32(button), ctypes.c_uint32(1 if pressed else 0))

    def key(self, code, pressed):
        self._send("keyboard_key", ctypes.c_uint32(code), ctypes.c_uint32(1 if pressed else 0))

    def code(self, name):
        return KEYS[name]

    def close(self):
        _wayland.wl_proxy_destroy(ctypes.c_void_p(self.proxy))
        _wayland.wl_proxy_destroy(ctypes.c_void_p(self.registry))
        _wayland.wl_display_disconnect(self.display)
