#include <QApplication>

#include "Mainform.h"
#include "TLog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Veltrano Ashvale");
    QApplication::setApplicationDisplayName("Veltrano Ashvale");
    TLog log;
    int result = 0;
    {
        TForm1 form(log);
        form.show();
        result = QApplication::exec();
    }
    return result;
}
