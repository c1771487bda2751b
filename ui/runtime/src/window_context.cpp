#include "window_context.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QLineEdit>

#include "control_widgets.h"
#include "message_box.h"

namespace tarvelo::ui {

void WindowContext::showModal(std::string_view windowName) {
    windows_.showModal(windowName);
}

void WindowContext::unloadWindow() {
    if (window_ != nullptr) {
        windows_.unload(*window_);
    }
}

void WindowContext::endProgram() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        widget->hide();
    }
    // Returning through the nested loops would run the code after every waiting showModal;
    // leaving the process here runs nothing more of the program.
    std::fflush(nullptr);
    std::_Exit(0);
}

void WindowContext::showMessage(std::string_view prompt, MessageIcon icon, std::string_view title) {
    showMessageBox(prompt, icon, title, window_);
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
