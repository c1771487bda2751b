"""What a window's _MOTIF_WM_HINTS let the window manager offer.

The property holds flags, functions, decorations, ... Flag 1 means the functions are given,
flag 2 the decorations. Bit 1 in either field ("all") turns the rest of it into a list of
exclusions."""
from dataclasses import dataclass

FUNCTIONS_GIVEN = 1
DECORATIONS_GIVEN = 2

RESIZE = 2
MINIMIZE_FUNCTION = 8
MAXIMIZE_FUNCTION = 16
MINIMIZE_BUTTON = 32
MAXIMIZE_BUTTON = 64

_ALL = 1


def _lets_through(field, bits):
    """Whether the field lets any of `bits` through."""
    if field & _ALL:
        return (~field & bits) != 0
    return (field & bits) != 0


@dataclass(frozen=True)
class MotifHints:
    flags: int
    functions: int
    decorations: int

    @classmethod
    def of(cls, values):
        values = list(values) + [0, 0, 0]
        return cls(values[0], values[1], values[2])

    @property
    def restricts_anything(self):
        return (self.flags & (FUNCTIONS_GIVEN | DECORATIONS_GIVEN)) != 0

    @property
    def functions_given(self):
        return (self.flags & FUNCTIONS_GIVEN) != 0

    def allows_function(self, bits):
        """Whether any of the functions `bits` is offered; all are when none are given."""
        return not self.functions_given or _lets_through(self.functions, bits)

    def asks_for_decoration(self, bits):
        """Whether any of the decorations `bits` is asked for; all are when none are given."""
        return not (self.flags & DECORATIONS_GIVEN) or _lets_through(self.decorations, bits)

    def __str__(self):
        return f"flags {self.flags}, functions {self.functions}, decorations {self.decorations}"
