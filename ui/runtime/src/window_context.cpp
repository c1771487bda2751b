#include "window_context.h"

#include <QLineEdit>

#include "control_widgets.h"
#include "message_box.h"
#include "window_stack.h"

namespace tarvelo::ui {

void WindowContext::showModal(std::string_view windowName) {
    stack_.showModal(windowName);
}

void WindowContext::unloadWindow() {
    if (window_ != nullptr) {
        stack_.unload(*window_);
    }
}

void WindowContext::endProgram() {
    stack_.endProgram();
}

void WindowContext::showMessage(std::string_view prompt, MessageIcon icon, std::string_view title) {
    showMessageBox(prompt, icon, title);
}

std::string WindowContext::getText(std::string_view field) const {
    const QLineEdit* edit = window_ != nullptr ? window_->textField(field) : nullptr;
    return edit != nullptr ? edit->text().toStdString() : std::string{};
}

void WindowContext::setText(std::string_view field, std::string_view text) {
    if (QLineEdit* edit = window_ != nullptr ? window_->textField(field) : nullptr) {
        edit->setText(toQString(text));
    }
}

}  // namespace tarvelo::ui
