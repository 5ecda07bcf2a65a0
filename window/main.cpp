#include "ApplicationTitle.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Only the name, not a display name: given one, Qt would add it to every
    // window title, and the title bar shows the turn count alone.
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
