"""Where a window's frame belongs: the frame around the client area at its designed screen
position, moved the least distance that puts the whole frame inside the work area, or to the
area's start along an axis where the frame is larger than the area."""
from .catalogue import Box


def nearest_start_inside(start, length, area_start, area_length):
    """The start of a span of `length` within the area that is nearest to `start`.
    (100, 50, 0, 400) -> 100, (380, 50, 0, 400) -> 350, (-20, 50, 0, 400) -> 0,
    (100, 500, 0, 400) -> 0"""
    if length >= area_length or start < area_start:
        return area_start
    return min(start, area_start + area_length - length)


def frame_place(designed_frame: Box, area: Box):
    """(left, top) of a frame that was designed at `designed_frame`, kept inside `area`."""
    return (nearest_start_inside(designed_frame.left, designed_frame.width, area.left, area.width),
            nearest_start_inside(designed_frame.top, designed_frame.height, area.top, area.height))


def expected_frame_place(client_left, client_top, frame: Box, client: Box, area: Box):
    """Where the frame `frame`, around a window whose client area lies at `client`, belongs
    when the design puts the client area's top-left corner at (client_left, client_top)."""
    designed = Box(client_left - (client.left - frame.left), client_top - (client.top - frame.top),
                   frame.width, frame.height)
    return frame_place(designed, area)
