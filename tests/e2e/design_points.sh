# shellcheck shell=bash
# Sourced by the scenarios that drive the program with real X input (tests/e2e, tests/windows):
# the figures of the window designs that they need, in twips.

# Window designs: client width and height in twips; the placed ones also their designed screen
# position.
selection_design=(5475 3090)
selection_place=(1140 1800)
inch_design=(5115 2820)
cels_design=(5025 2685)
cels_place=(1605 1815)
about_design=(5400 2310)
about_place=(1545 1500)

# Places, in twips from the client area's top-left corner: a point inside each control.
inches_option=(1240 1270)  # frame at 600, 480; option at 240, 600
cel_option=(1240 2167)     # option at 240, 1560
exit_button=(4627 187)
retmenu_cels=(4087 307)
retmenu_inch=(4327 307)
# Whole controls: left, top, width and height in twips.
exit_button_box=(3960 0 1335 375)
retmenu_cels_box=(3360 120 1455 375)
ok_about_box=(1560 1680 2175 495)
txtinch=(3007 862)
txtcent=(3007 1462)
convinch=(1327 2407)
