#pragma once

// A message the program shows the user, named by the core without knowing how it is drawn; the
// window runtime shows it with the icon that MessageIcon names.

#include <string_view>

namespace tarvelo {

enum class MessageIcon { Exclamation };

// A message box with one OK button.
struct UserMessage {
    std::string_view prompt;
    std::string_view title;
    MessageIcon icon;
};

}  // namespace tarvelo
