// A bare Qt window that does to itself what a session of the game does to its
// window, with nothing of the game in it: 24 buttons that are given a new
// picture to paint at every deal and at every card turned, a title that
// changes with every turn, a menu command that deals again, and a modal
// dialog now and then. Whatever it keeps over a long run is Qt's and Xlib's,
// so beside the soak's figures it tells the game's part from theirs.
// With --by-hand it only shows the window and waits for a player, or a
// driver such as menu-deals.py, to play through the menu; File's second
// command ends it.
// Usage: bare_qt_session [GAMES | --by-hand]
#include "SessionMemory.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <utility>

namespace {

constexpr int ButtonCount = 24;
constexpr int Columns = 6;
constexpr int ButtonSide = 40;
constexpr int PictureSide = 32;
// As in the soak: 300 showings over 10,000 games, measured after 100.
constexpr int GamesPerDialog = 33;
constexpr int WarmUpGames = 100;

// A fresh 32 x 32 picture, drawn anew each time like the game's card images.
QImage Picture(int shade)
{
    QImage image(PictureSide, PictureSide, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(shade * 15 % 360, 160, 230));
    QPainter(&image).drawEllipse(4, 4, 24, 24);
    return image;
}

// A button that paints the picture it was last given, as the game's cards
// do. (QPushButton::setIcon is no stand-in: its icon caches keep several
// KiB of every picture ever given.)
class TPictureButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

    void SetPicture(QImage picture)
    {
        Shown = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.drawImage(4, 4, Shown);
    }

private:
    QImage Shown;
};

class TBareWindow : public QMainWindow
{
public:
    TBareWindow()
    {
        auto* client = new QWidget(this);
        client->setFixedSize(Columns * ButtonSide, ButtonCount / Columns * ButtonSide);
        for (int index = 0; index < ButtonCount; ++index) {
            auto* button = new TPictureButton(client);
            button->setGeometry(index % Columns * ButtonSide, index / Columns * ButtonSide,
                                ButtonSide, ButtonSide);
            connect(button, &QAbstractButton::clicked, this, [this, index] { Turn(index); });
            Buttons[index] = button;
        }
        setCentralWidget(client);
        QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
        NewGame = file->addAction(QStringLiteral("New game"));
        connect(NewGame, &QAction::triggered, this, &TBareWindow::Deal);
        connect(file->addAction(QStringLiteral("Quit")), &QAction::triggered, qApp,
                &QApplication::quit);
        Deal();
    }

    QAction* NewGame = nullptr;
    std::array<TPictureButton*, ButtonCount> Buttons{};

private:
    void Deal()
    {
        for (TPictureButton* button : Buttons) {
            button->SetPicture(Picture(0));
        }
        Turned = 0;
        setWindowTitle(QStringLiteral("Bare ( 0 )"));
    }

    // Every second button pressed ends a turn, which the title counts.
    void Turn(int index)
    {
        Buttons[index]->SetPicture(Picture(index + 1));
        if (++Turned % 2 == 0) {
            setWindowTitle(QStringLiteral("Bare ( %1 )").arg(Turned / 2));
        }
    }

    int Turned = 0;
};

void ShowDialogOnce(QWidget* parent)
{
    QDialog dialog(parent);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QTimer::singleShot(0, ok, &QPushButton::click);
    dialog.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--by-hand") {
        TBareWindow window;
        window.show();
        return QApplication::exec();
    }
    const int games = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    if (games <= WarmUpGames) {
        qCritical("usage: bare_qt_session [GAMES | --by-hand], with more than %d games",
                  WarmUpGames);
        return 2;
    }

    TBareWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qCritical("the window did not show");
        return 1;
    }
    TSessionMemory before;
    for (int game = 1; game <= games; ++game) {
        // Two turns, then a new deal from the menu, as in the soak.
        for (int index : {game % 12, game % 12 + 12, 0, 1}) {
            window.Buttons[index]->click();
        }
        window.NewGame->trigger();
        QCoreApplication::processEvents();
        if (game % GamesPerDialog == 0) {
            ShowDialogOnce(&window);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (game == WarmUpGames) {
            before = MeasureSessionMemory();
        }
    }
    ReportSessionMemory(before, MeasureSessionMemory(), games - WarmUpGames);
    return 0;
}
