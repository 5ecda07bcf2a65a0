// The least a Qt Widgets program of the game's shape can do: a fixed-size
// window with a Japanese title, a menu bar with two menus and a grid of 24
// push-buttons with 32 x 32 icons. The start-up benchmark measures the game
// against it, so it holds nothing of the game: no pictures, no rules.
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int Columns = 6;
constexpr int Rows = 4;
constexpr int Pitch = 40;
constexpr int ButtonSize = 41;
constexpr int IconSize = 32;

QIcon DiscIcon()
{
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::black);
    painter.drawEllipse(0, 0, IconSize - 1, IconSize - 1);
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("最小の窓"));

    QMenu* first = window.menuBar()->addMenu(QStringLiteral("ﾒﾆｭｰ"));
    first->addAction(QStringLiteral("項目"));
    first->addAction(QStringLiteral("閉じる"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ"))->addAction(QStringLiteral("情報"));

    auto* grid = new QWidget;
    const QIcon icon = DiscIcon();
    for (int column = 0; column < Columns; ++column) {
        for (int row = 0; row < Rows; ++row) {
            auto* button = new QPushButton(grid);
            button->setGeometry(Pitch * column, Pitch * row, ButtonSize, ButtonSize);
            button->setIcon(icon);
            button->setIconSize(QSize(IconSize, IconSize));
        }
    }
    grid->setFixedSize(Pitch * Columns + 1, Pitch * Rows + 1);
    window.setCentralWidget(grid);
    window.setFixedSize(window.sizeHint());
    window.show();
    return app.exec();
}
