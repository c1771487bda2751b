#include "message_box.h"

#include <QMessageBox>

#include "control_widgets.h"

namespace tarvelo::ui {

namespace {

constexpr QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
    }
    return QMessageBox::Warning;
}

}  // namespace

void showMessageBox(std::string_view prompt, MessageIcon icon, std::string_view title) {
    QMessageBox box(toQtIcon(icon), toQString(title), toQString(prompt), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace tarvelo::ui
