#include "message_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <tarvelo/ui/title_width.h>

#include "control_widgets.h"
#include "modal_focus.h"
#include "normal_state.h"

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

void showMessageBox(std::string_view prompt, MessageIcon icon, std::string_view title,
                    QWidget* raisedBy) {
    // A child of the window that raised it, so that Qt centres it there, on that window's
    // monitor, rather than in the middle of whichever screen holds the mouse.
    QMessageBox box(toQtIcon(icon), toQString(title), toQString(prompt), QMessageBox::Ok,
                    raisedBy != nullptr ? raisedBy->window() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowIcon(QApplication::windowIcon());
    // The prompt is text to read, not a control: the style lets the mouse select it, which gives
    // the label the focus on a click, and Orca from 51 on reads a dialog's labels only when they
    // take no focus ("alert Tarvelo Error. OK button", no prompt).
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    // QMessageBox sizes itself to its prompt; a spacer across its layout keeps it wide enough
    // for the title as well.
    auto* spacer = new QSpacerItem(widthShowingTitle(box.font(), box.windowTitle()), 0,
                                   QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (box.layout() != nullptr) {
        box.layout()->addItem(spacer);
    } else {
        delete spacer;
    }
    keepNormalState(box);
    // A loop of its own rather than exec(), which would end with the first hiding: the box
    // may be shown anew after a maximize (keepNormalState), and stays up until OK or its close
    // box ends it.
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    keyboardToModalOnceShown(box);
    loop.exec(QEventLoop::DialogExec);
}

}  // namespace tarvelo::ui
