#include "pictures.h"

// Each file holds one drawing as two XPM arrays, <name>32 and <name>16.
#include "about.xpm"
#include "coming_soon.xpm"
#include "great_britain.xpm"
#include "rulers.xpm"
#include "united_states.xpm"

namespace tarvelo::windows {

const ui::Picture rulersIcon{
    .image32 = rulers32, .image16 = rulers16, .largerSizes = ":/theme-icons/rulers"};
const ui::Picture aboutIcon{.image32 = about32, .image16 = about16};
const ui::Picture comingSoonIcon{.image32 = comingSoon32, .image16 = comingSoon16};
const ui::Picture unitedStatesPicture{.image32 = unitedStates32, .image16 = unitedStates16};
const ui::Picture greatBritainPicture{.image32 = greatBritain32, .image16 = greatBritain16};

}  // namespace tarvelo::windows
