// korval-bare-window [W H]: the floor the game's start is measured against,
// an empty Qt window of the board's size and nothing else.
#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "app/first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korval::ReportFirstPaint(app);
    const int width = argc == 3 ? std::atoi(argv[1]) : 605;
    const int height = argc == 3 ? std::atoi(argv[2]) : 418;
    QWidget window;
    window.resize(width, height);
    window.show();
    return QApplication::exec();
}
