// The start-up floor of a Qt Widgets program on Windows: an application, one window with a label and
// a button, shown. startup_win.exe times it beside Kestrin.exe.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Ashvale"));
    layout->addWidget(new QPushButton("Scan"));
    window.resize(568, 483);
    window.show();
    return app.exec();
}
