// A plain window of a fixed size with a caption, to hold the game's title
// bar against: usage `titled_window WIDTH HEIGHT APP_ID [CAPTION]`. Under the
// same compositor, a window of the game's size and app id wears the game's
// frame, with or without a caption, and a wide one shows any caption whole.

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 4 || argc > 5) {
        return EXIT_FAILURE;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(argv[3]));
    const QString caption = argc == 5 ? QString::fromUtf8(argv[4]) : QString();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(caption);
    window.setFixedSize(width, height);
    window.show();
    return QApplication::exec();
}
