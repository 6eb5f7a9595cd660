#include "Mainform.h"

#include <QCloseEvent>

#include "TLog.h"

TForm1::TForm1(TLog& log, QWidget* parent) : QMainWindow(parent), log_(log) {
    setObjectName("Form1");
    setWindowTitle("Veltrano Ashvale");
    resize(568, 483);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    log_.Load();
    log_.AddLine("", true);
    log_.AddLine("Start Ashvale.", false);
}

void TForm1::closeEvent(QCloseEvent* event) {
    log_.AddLine("Exit Ashvale.", false);
    log_.Save();
    event->accept();
}
