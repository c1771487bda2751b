// The yardstick for the start-up benchmark: a plain Qt Widgets program showing a window with the
// selection window's controls (menu bar, frame, nine options, one button) at the same places,
// written the ordinary way and with no logic behind any control.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace {

// Twips, 15 to a pixel at 96 dpi.
constexpr int pixels(int twips) {
    return twips / 15;
}

struct Option {
    const char* caption;
    int left, top, width, height;
};

// clang-format off
constexpr std::array<Option, 9> options{{
    {.caption = "Tons And Metric Tons",   .left = 2280, .top =  840, .width = 1935, .height = 195},
    {.caption = "Pounds And Kilograms",   .left = 2280, .top =  480, .width = 1935, .height = 255},
    {.caption = "Ounces And Grams",       .left = 2280, .top =  120, .width = 1695, .height = 375},
    {.caption = "Gallons And Liters",     .left =  240, .top = 1800, .width = 1935, .height = 315},
    {.caption = "Celsius And Fahrenheit", .left =  240, .top = 1560, .width = 2055, .height = 255},
    {.caption = "Miles And Kilometers",   .left =  240, .top = 1200, .width = 1815, .height = 375},
    {.caption = "Yards And Meters",       .left =  240, .top =  960, .width = 1575, .height = 255},
    {.caption = "None",                   .left =  240, .top =  240, .width =  735, .height = 375},
    {.caption = "Inches and Centimeters", .left =  240, .top =  600, .width = 2055, .height = 375},
}};
// clang-format on

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    QMainWindow window;
    window.setWindowTitle("Tarvelo");
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QMenu* file = window.menuBar()->addMenu("File");
    file->addAction("Exit");
    QMenu* help = window.menuBar()->addMenu("Help");
    help->addAction("Coming Soon!");
    help->addAction("About");

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    auto* exit = new QPushButton("Exit", client);
    exit->setGeometry(pixels(3960), pixels(0), pixels(1335), pixels(375));
    auto* frame = new QGroupBox("Converter Type", client);
    frame->setGeometry(pixels(600), pixels(480), pixels(4335), pixels(2295));
    for (const Option& option : options) {
        auto* button = new QRadioButton(option.caption, frame);
        button->setGeometry(pixels(option.left), pixels(option.top), pixels(option.width),
                            pixels(option.height));
    }

    window.setFixedSize(pixels(5475), pixels(3090) + window.menuBar()->sizeHint().height());
    window.move(pixels(1140), pixels(1800));
    window.show();
    return QApplication::exec();
}
