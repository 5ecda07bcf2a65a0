/*
 * Checks the card grid through real mouse and key events on a shown form. Cards are numbered along
 * the rows but created down the columns, and that creation order decides both which button owns a
 * shared edge pixel and where Tab and the arrow keys go next. Events go in through the window or a
 * button, and the outcome is read from the board's state, the focus widget and the pictures shown.
 * Every test and every data row gets a new form, so none depends on cards turned by another.
 */
#include "CardGrid.h"
#include "FormFixture.h"

#include <QApplication>
#include <QMenuBar>

// The 24 card buttons on the main window: where they stand, which one a
// click reaches, and the way the keyboard focus goes through them.
class TestGrid : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TForm1> Form;

private slots:
    void init() { Form = ShownForm(); }
    void cleanup() { Form.reset(); }

    void buttonsStandFortyPixelsApart()
    {
        for (int card = 1; card <= CardCount; ++card) {
            const TCardButton* button = Form->Bt(card);
            QCOMPARE(button->objectName(), QStringLiteral("Bt%1").arg(card));
            QCOMPARE(button->parentWidget(), Form->centralWidget());
            // Buttons are 41 pixels wide on a 40 pixel step, so neighbours share one line of
            // pixels: card 8, in column 1 and row 1, covers 40 to 80 both ways.
            QCOMPARE(button->geometry(), QRect(40 * CardColumn(card), 40 * CardRow(card), 41, 41));
        }
    }

    void gridFillsTheClientArea()
    {
        const QWidget* client = Form->centralWidget();
        // Six columns and four rows give 6 * 40 + 1 = 241 and 4 * 40 + 1 = 161; the extra pixel is
        // the far edge of the last button.
        QCOMPARE(client->size(), QSize(241, 161));
        QCOMPARE(client->y(), Form->menuBar()->geometry().bottom() + 1);
        QCOMPARE(Form->size(), QSize(241, client->y() + 161));
    }

    void createdDownEachColumn()
    {
        QStringList order;
        // children() lists the buttons in creation order, later ones lying on top. One step down a
        // column adds 6 to the number, and after 19 comes 2.
        for (const QObject* child : Form->centralWidget()->children()) {
            if (qobject_cast<const TCardButton*>(child)) {
                order << child->objectName();
            }
        }
        QCOMPARE(order.mid(0, 9),
                 QStringList({"Bt1", "Bt7", "Bt13", "Bt19", "Bt2", "Bt8", "Bt14", "Bt20", "Bt3"}));
        QCOMPARE(order.size(), CardCount);
        QCOMPARE(order.last(), QStringLiteral("Bt24"));
    }

    void sharedPixelBelongsToTheLaterButton_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("card");
        QTest::newRow("x = 39 of row 0") << QPoint(39, 5) << 1;
        QTest::newRow("x = 40 of row 0") << QPoint(40, 5) << 2;
        QTest::newRow("y = 40 of column 0") << QPoint(5, 40) << 7;
        // Cards 1, 2, 7 and 8 all cover this pixel; 8 is the last of them created.
        QTest::newRow("corner 40, 40") << QPoint(40, 40) << 8;
        // No seventh column begins at 240, so the pixel stays with card 6, which spans 200 to 240.
        QTest::newRow("last column, x = 240") << QPoint(240, 5) << 6;
        QTest::newRow("last row, y = 160") << QPoint(5, 160) << 19;
        QTest::newRow("bottom-right pixel") << QPoint(240, 160) << 24;
    }
    void sharedPixelBelongsToTheLaterButton()
    {
        QFETCH(QPoint, point);
        QFETCH(int, card);
        QCOMPARE(Form->centralWidget()->childAt(point), Form->Bt(card));
        // childAt takes client coordinates but widgetAt takes screen ones, so the point is first
        // moved into the form's coordinates, below the menu bar.
        QCOMPARE(QApplication::widgetAt(Form->mapToGlobal(InWindow(*Form, point))), Form->Bt(card));

        ClickClient(*Form, point);
        for (int other = 1; other <= CardCount; ++other) {
            QCOMPARE(Form->Board().CardOpen()[other], other == card ? 1 : 0);
        }
        QVERIFY(Shows(*Form, card, FacePicture(*Form, card)));
    }

    void focusMovesInCreationOrder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("Tab down the column") << 1 << int(Qt::Key_Tab) << none << 7;
        QTest::newRow("Tab to the next column") << 19 << int(Qt::Key_Tab) << none << 2;
        QTest::newRow("Tab wraps to Bt1") << 24 << int(Qt::Key_Tab) << none << 1;
        QTest::newRow("Shift+Tab wraps to Bt24")
            << 1 << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 24;
        QTest::newRow("Shift+Tab up the column")
            << 2 << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << 19;
        // The arrows follow creation order, not the direction on screen: Right from card 1 goes to
        // card 7 below it, not to card 2.
        QTest::newRow("Right forward") << 1 << int(Qt::Key_Right) << none << 7;
        QTest::newRow("Down forward") << 13 << int(Qt::Key_Down) << none << 19;
        QTest::newRow("Left back") << 7 << int(Qt::Key_Left) << none << 1;
        QTest::newRow("Up back") << 2 << int(Qt::Key_Up) << none << 19;
        QTest::newRow("Right wraps to Bt1") << 24 << int(Qt::Key_Right) << none << 1;
        QTest::newRow("Left wraps to Bt24") << 1 << int(Qt::Key_Left) << none << 24;
    }
    void focusMovesInCreationOrder()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        Form->Bt(from)->setFocus();
        QTest::keyClick(Form->Bt(from), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget(), Form->Bt(to));
    }

    void tabVisitsEveryButtonOnce()
    {
        QList<int> visited;
        // The focused card is noted before each Tab, starting with Bt1, so 24 presses record 24
        // cards and bring the focus back to the start. mid(2) drops the "Bt" from the name.
        for (int step = 0; step < CardCount; ++step) {
            QWidget* focus = QApplication::focusWidget();
            visited << focus->objectName().mid(2).toInt();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QList<int> creationOrder;
        for (int index = 0; index < CardCount; ++index) {
            creationOrder << CardInCreationOrder(index);
        }
        QCOMPARE(visited, creationOrder);
        QCOMPARE(QApplication::focusWidget(), Form->Bt(1));
    }

    void keysTurnTheFocusedCard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }
    void keysTurnTheFocusedCard()
    {
        QFETCH(int, key);
        Form->Bt(8)->setFocus();
        QTest::keyClick(Form->Bt(8), Qt::Key(key));
        QCOMPARE(Form->Board().CardOpen()[8], 1);
        QCOMPARE(Form->Board().ClickPhase(), OneOpen);
        QVERIFY(Shows(*Form, 8, FacePicture(*Form, 8)));
    }

    void pressReleasedOnAnotherCardTurnsNothing()
    {
        // Events go to the window, not to a button, so Qt picks the receiver as it does for a
        // player. The press lands on card 1, and the release comes over card 2.
        QWindow* window = Form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, InWindow(*Form, {20, 20}));
        QTest::mouseMove(window, InWindow(*Form, {60, 20}));
        QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(*Form, {60, 20}));
        QCOMPARE(Form->Board().CardOpen()[1], 0);
        QCOMPARE(Form->Board().CardOpen()[2], 0);
        QCOMPARE(Form->Board().ClickPhase(), NoneOpen);
        // The press still gave the card the focus.
        QCOMPARE(QApplication::focusWidget(), Form->Bt(1));
    }

    void doubleClickIsTwoClicks()
    {
        // Card 1 is up; card 2 carries another picture. The first click of
        // the double click turns card 2 up and ends the turn, the second
        // turns it back.
        ClickCard(*Form, 1);
        QTest::mouseDClick(Form->windowHandle(), Qt::LeftButton, {}, InWindow(*Form, {60, 20}));
        // The turn counts as soon as the second card is up, so turning card 2 back leaves the
        // count at 1 and card 1 alone face up.
        QCOMPARE(Form->Board().TurnCount(), 1);
        QCOMPARE(Form->Board().CardOpen()[2], 0);
        QCOMPARE(Form->Board().ClickPhase(), OneLeft);
        QVERIFY(ShowsBack(*Form, 2));
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
