// Developer tool: opens the main window and saves a picture of each tab, to look at the layout.
//   xvfb-run build/bin/kestrin_screenshots OUT_FOLDER [FOLDER_TO_SCAN]
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "Mainform.h"
#include "TFolderTreeModel.h"
#include "TLog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    TLog log((out + "/AshvaleLog.log").toStdString());
    TForm1::Setup setup;
    setup.dataFolder = out.toStdString() + "/";
    TForm1 form(log, setup);
    form.show();
    if (argc > 2) {
        form.FolderModel()->SetTicked(form.FolderModel()->IndexOfPath(argv[2]), true);
        form.Button1Click();
    }
    QTabWidget* tabs = form.Ui().PageControl1;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        form.grab().save(QString("%1/tab%2.png").arg(out).arg(i + 1));
    }
    return 0;
}
