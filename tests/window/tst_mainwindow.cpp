/*
 * Plays the game through the main window and checks what the player sees against what the board
 * records. Most tests click cards on a fresh form dealt with the known midnight layout, then
 * compare pictures, title, click phase and the per-card arrays, which are indexed from 1. Others
 * check the window's placement, font, icon and menus. The About and Quit tests block inside an
 * event loop, so they queue their actions on a zero timer first, and these run once the loop is
 * turning.
 */
#include "CaptionText.h"
#include "FormFixture.h"
#include "MenuBarStyle.h"
#include "PictureSet.h"
#include "Unit2.h"
#include "WholeScale.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

QString Caption(int turns)
{
    return QString::fromStdString(CaptionText(turns));
}

// What the player sees of every card: the picture each button shows.
QList<QImage> Table(const TForm1& form)
{
    // One entry per card in card order, so two of these lists can be compared to show that no card
    // changed its look.
    QList<QImage> pictures;
    for (int card = 1; card <= CardCount; ++card) {
        pictures << ShownPicture(form, card);
    }
    return pictures;
}

} // namespace

// The main window as a whole: its first showing, its settings, the board
// view it gives the rules, and the menu commands.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TForm1> Form;

    // Looks an action up by object name. The result is null when there is none, and callers use it
    // unchecked, so the names must match those the form sets.
    QAction* Item(const char* name) { return Form->findChild<QAction*>(QLatin1String(name)); }

    // The state after any deal: 24 backs, nothing open or done, no turn counted and the title of
    // turn 0. The layout is not checked here; callers compare it themselves.
    void VerifyFreshGame()
    {
        for (int card = 1; card <= CardCount; ++card) {
            QVERIFY2(ShowsBack(*Form, card), qPrintable(QStringLiteral("card %1").arg(card)));
            QCOMPARE(Form->Board().CardOpen()[card], 0);
            QCOMPARE(Form->Board().CardDone()[card], 0);
        }
        QCOMPARE(Form->Board().ClickPhase(), NoneOpen);
        QCOMPARE(Form->Board().TurnCount(), 0);
        QCOMPARE(Form->windowTitle(), Caption(0));
    }

private slots:
    void init() { Form = ShownForm(); }
    void cleanup() { Form.reset(); }

    void firstShowing()
    {
        VerifyFreshGame();
        for (int card = 1; card <= CardCount; ++card) {
            // CardPair counts cards from 1 but MidnightLayout from 0, so card 24 is compared with
            // entry 23.
            QCOMPARE(Form->Board().CardPair()[card], MidnightLayout[card - 1]);
        }
        QCOMPARE(QApplication::focusWidget(), Form->Bt(1));
    }

    void dealtBeforeTheWindowIsShown()
    {
        // The function handed in stands for the clock and always gives 0, so the deal is the same
        // on each run.
        TForm1 hidden([] { return 0u; });
        QVERIFY(!hidden.isVisible());
        QCOMPARE(hidden.windowTitle(), Caption(0));
        QVERIFY(ShowsBack(hidden, 24));
        // The first deal drew its faces from picture lists already filled.
        for (int card : {24, 1}) {
            hidden.Bt(card)->click();
            QVERIFY(Shows(hidden, card, FacePicture(hidden, card)));
        }
    }

    void centredOnTheScreen()
    {
        const QRect screen = Form->screen()->geometry();
        // CentredPosition works from sizes alone, so the screen's own corner is added for a screen
        // that does not start at 0, 0. The frame counts as part of the window's size.
        QCOMPARE(Form->frameGeometry().topLeft(),
                 screen.topLeft() + CentredPosition(screen.size(), Form->frameGeometry().size()));
    }

    void sizeCannotChange()
    {
        // Offscreen, like every platform but X11, holds the size between
        // equal smallest and largest sizes.
        QCOMPARE(Form->minimumSize(), Form->size());
        QCOMPARE(Form->maximumSize(), Form->size());
    }

    void settings()
    {
        const QPalette colours = Form->palette();
        QCOMPARE(colours.color(QPalette::Window), colours.color(QPalette::Button));
        QVERIFY(Form->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(Form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(Form->windowFlags() & Qt::WindowCloseButtonHint);

        const QFont font = Form->font();
        QCOMPARE(font.pixelSize(), 12);
        // A proportional Japanese face, not the fixed-width fallback.
        const QString expected = ExpectedFace();
        QVERIFY2(IsFace(font.family(), expected), qPrintable(font.family()));
        // font() gives the family asked for, while QFontInfo gives the one Qt really matched. Both
        // are checked, because a missing family is replaced without an error.
        const QFontInfo chosen(font);
        QVERIFY2(IsFace(chosen.family(), expected), qPrintable(chosen.family()));
        QVERIFY(!chosen.fixedPitch());

        const QIcon icon = Form->windowIcon();
        // Both images are brought to one format first, as QImage compares unequal when the formats
        // differ.
        QCOMPARE(icon.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32),
                 TPictureSet().ProgramIconImage(32).convertToFormat(QImage::Format_ARGB32));
    }

    void maximizedGridStaysTopLeft()
    {
        Form->showMaximized();
        // Maximizing may finish only after later events, so this keeps processing them until the
        // client area has grown.
        QTRY_VERIFY(Form->centralWidget()->width() > 241);
        QCOMPARE(Form->Bt(1)->pos(), QPoint(0, 0));
        QCOMPARE(Form->Bt(24)->geometry(), QRect(200, 120, 41, 41));
        const QImage client = Form->centralWidget()->grab().toImage();
        const QRgb face = Form->palette().color(QPalette::Button).rgb();
        // Two points outside the grid: x = 300 is right of its 241 pixels and y = 200 is below its
        // 161. Both must show the bare button colour.
        QCOMPARE(client.pixel(300, 50), face);
        QCOMPARE(client.pixel(100, 200), face);
    }

    void menuBar()
    {
        QMenuBar* bar = Form->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
        QVERIFY(!bar->isNativeMenuBar());
        const QList<QAction*> top = bar->actions();
        QCOMPARE(top.size(), 2);
        const auto* file = Form->findChild<QMenu*>(QStringLiteral("File1"));
        const auto* help = Form->findChild<QMenu*>(QStringLiteral("Help1"));
        QVERIFY(file && help);
        QCOMPARE(top[0], file->menuAction());
        QCOMPARE(top[1], help->menuAction());
        QCOMPARE(file->title(), QStringLiteral("ﾌｧｲﾙ"));
        QCOMPARE(help->title(), QStringLiteral("ﾍﾙﾌﾟ"));
        // Comparing whole lists also fixes the order and rules out extra entries, separators
        // included.
        QCOMPARE(file->actions(), QList<QAction*>({Item("New1"), Item("Quit1")}));
        QCOMPARE(help->actions(), QList<QAction*>({Item("About1")}));
        // A menu is a window of its own: it does not take the form's font.
        for (const QWidget* captions : std::initializer_list<const QWidget*>{bar, file, help}) {
            const QString face = QFontInfo(captions->font()).family();
            QVERIFY2(IsFace(face, ExpectedFace()), qPrintable(face));
            QCOMPARE(captions->font().pixelSize(), 12);
        }
        // The menu bar's height follows the face: 17 pixels in the one the
        // window asks for, above a grid of 241 × 161. Its captions show whole
        // in any face.
        if (IsFace(ExpectedFace(), QStringLiteral("Ume P Gothic")) ||
            IsFace(ExpectedFace(), QStringLiteral("MS PGothic"))) {
            QCOMPARE(bar->height(), 17);
        }
        // The scale is chosen with this room for the bar, before Qt starts.
        QVERIFY2(bar->height() <= MenuBarRoom, qPrintable(QString::number(bar->height())));
        QCOMPARE(Form->size(), QSize(241, 161 + bar->height()));
        for (QAction* caption : top) {
            const QRect room = bar->actionGeometry(caption);
            QVERIFY(bar->rect().contains(room));
            // The room must be strictly wider than the text, so a caption that just fits without
            // any margin fails.
            QVERIFY(room.width() > bar->fontMetrics().horizontalAdvance(caption->text()));
            QVERIFY(room.height() >= bar->fontMetrics().height());
        }
        QCOMPARE(Item("New1")->text(), QStringLiteral("新規ｹﾞｰﾑ"));
        QCOMPARE(Item("Quit1")->text(), QStringLiteral("終了"));
        QCOMPARE(Item("About1")->text(), QStringLiteral("ﾌﾟﾛｸﾞﾗﾑについて"));
        for (QAction* action : {top[0], top[1], Item("New1"), Item("Quit1"), Item("About1")}) {
            QVERIFY(action->isEnabled());
            QVERIFY(action->shortcut().isEmpty());
            // An & in a caption would create a mnemonic, so this also keeps the captions free of
            // Alt keys.
            QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty());
        }
    }

    void menuBarStyleDrawsAsTheDefault()
    {
        // The style's name is kept so that the default can be put back later; the style object
        // itself is replaced by the next call.
        const QString chosen = QApplication::style()->name();
        const QImage before = Form->grab().toImage();
        UseMenuBarStyle();
        // The new form is built and shown before the old one is released, and it takes the proxy
        // style from the start.
        Form = ShownForm();
        const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
        QVERIFY(proxy);
        QCOMPARE(proxy->baseStyle()->name(), chosen);
        const QImage after = Form->grab().toImage();
        // Put back before the images are compared, as a failing QCOMPARE leaves the function at
        // once and later tests would run with the proxy. The application deletes the proxy here,
        // so the pointer must not be used below.
        QApplication::setStyle(chosen);
        QCOMPARE(after, before);
        const auto* extension = Form->menuBar()->findChild<QToolButton*>();
        // Qt shows this button only when captions do not fit, so the compared images say nothing
        // about it and its empty icon is checked separately.
        QVERIFY(extension && extension->icon().isNull());
    }

    void turnShowsFacesAndCountsInTheTitle()
    {
        ClickCard(*Form, 1);
        QVERIFY(Shows(*Form, 1, FacePicture(*Form, 1)));
        // The first card of a turn leaves the count alone; it goes to 1 with the second card.
        QCOMPARE(Form->windowTitle(), Caption(0));
        ClickCard(*Form, 2);
        QCOMPARE(Form->windowTitle(), Caption(1));
        QVERIFY(Shows(*Form, 2, FacePicture(*Form, 2)));
        QVERIFY(Shows(*Form, 1, FacePicture(*Form, 1)));
        // Not a pair: both stay up until each is clicked again.
        ClickCard(*Form, 3);
        // With two cards up a click on a third is ignored, so card 3 keeps its back.
        QVERIFY(ShowsBack(*Form, 3));
        ClickCard(*Form, 1);
        ClickCard(*Form, 2);
        QVERIFY(ShowsBack(*Form, 1));
        QVERIFY(ShowsBack(*Form, 2));
        QCOMPARE(Form->Board().ClickPhase(), NoneOpen);
    }

    void foundPairShowsTheMark()
    {
        // Cards 21 and 24 both carry picture 1.
        ClickCard(*Form, 21);
        ClickCard(*Form, 24);
        QCOMPARE(Form->Board().CardDone()[21], 1);
        for (int card : {21, 24}) {
            QVERIFY(Shows(*Form, card, FoundPicture(*Form, card)));
        }
        // Stops at 20 because 21 and 24 are the found pair.
        for (int card = 1; card <= 20; ++card) {
            QVERIFY(ShowsBack(*Form, card));
        }
        // A card turned up and back after the find shows the plain back.
        ClickCard(*Form, 1);
        ClickCard(*Form, 2);
        ClickCard(*Form, 1);
        // Card 1 went up and back while card 2 stays up, and the found pair is untouched by that
        // turn.
        QVERIFY(ShowsBack(*Form, 1));
        QVERIFY(Shows(*Form, 24, FoundPicture(*Form, 24)));
    }

    // Every card in turn, each pair found the moment both are up: each card
    // shows its own face, then its face in the ring, and the found ones keep
    // theirs while the rest of the table is played.
    void wholeGameShowsEveryCardsOwnPicture()
    {
        for (int card = 1; card <= CardCount; ++card) {
            // A card already found as the partner of an earlier one is passed over, so each pair
            // is played once.
            if (Form->Board().CardDone()[card]) {
                continue;
            }
            // The partner is read from the board's own layout, so no turn misses and each ends
            // with a found pair.
            const int partner = PartnerOf(Form->Board().CardPair(), card);
            ClickCard(*Form, card);
            QVERIFY(Shows(*Form, card, FacePicture(*Form, card)));
            QVERIFY(ShowsBack(*Form, partner));
            ClickCard(*Form, partner);
            QVERIFY(Shows(*Form, card, FoundPicture(*Form, card)));
            QVERIFY(Shows(*Form, partner, FoundPicture(*Form, partner)));
        }
        for (int card = 1; card <= CardCount; ++card) {
            QVERIFY(Shows(*Form, card, FoundPicture(*Form, card)));
        }
        // Every turn found a pair, so the number of turns equals the number of pairs.
        QCOMPARE(Form->windowTitle(), Caption(PairCount));
    }

    void newGameMidTurn_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        // The rows stop the game in different phases: one card up, two up, one left of two, and
        // one up after a find. The new deal must clear each of them.
        QTest::newRow("one card up") << QList<int>{1};
        QTest::newRow("two cards up") << QList<int>{1, 2};
        QTest::newRow("one of two turned back") << QList<int>{1, 2, 1};
        QTest::newRow("after a found pair") << QList<int>{21, 24, 5};
    }
    void newGameMidTurn()
    {
        QFETCH(QList<int>, clicks);
        for (int card : clicks) {
            ClickCard(*Form, card);
        }
        // Triggering the action runs the same command as choosing the menu item, without opening
        // the menu.
        Item("New1")->trigger();
        VerifyFreshGame();
        // The same millisecond deals the same layout again.
        for (int card = 1; card <= CardCount; ++card) {
            QCOMPARE(Form->Board().CardPair()[card], MidnightLayout[card - 1]);
        }
    }

    void aboutMidTurnChangesNothing()
    {
        ClickCard(*Form, 1);
        ClickCard(*Form, 2);
        const QList<QImage> before = Table(*Form);
        const TPerCard open = Form->Board().CardOpen();

        TFhelp* shown = nullptr;
        bool mainWindowBlocked = false;
        // trigger() does not return until About closes, so the steps to take while it is open are
        // queued beforehand and run in its event loop.
        QTimer::singleShot(0, this, [&] {
            shown = qobject_cast<TFhelp*>(QApplication::activeModalWidget());
            if (!shown) {
                return;
            }
            // A click on a card while About is open goes nowhere.
            ClickClient(*Form, {100, 20});
            // The outcome is kept in a flag and judged after About has closed, so the Escape below
            // is reached either way.
            mainWindowBlocked = Form->Board().CardOpen() == open;
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        Item("About1")->trigger();

        // The dialog is gone by now. The pointer only tells whether it appeared and must not be
        // followed.
        QVERIFY(shown);
        QVERIFY(mainWindowBlocked);
        QCOMPARE(Table(*Form), before);
        QCOMPARE(Form->Board().CardOpen(), open);
        QCOMPARE(Form->Board().ClickPhase(), TwoOpen);
        QCOMPARE(Form->windowTitle(), Caption(1));
        // Made for that showing and gone once it closed.
        QVERIFY(Form->findChildren<TFhelp*>().isEmpty());
    }

    void aboutIsMadeAfreshEachTime()
    {
        QList<QObject*> windows;
        for (int showing = 0; showing < 2; ++showing) {
            QTimer::singleShot(0, this, [&] {
                QWidget* about = QApplication::activeModalWidget();
                if (!about) {
                    return;
                }
                windows << about;
                QCOMPARE(about->parent(), Form.get());
                QCOMPARE(Form->findChildren<TFhelp*>().size(), 1);
                // The address is captured by value and serves only as a key for removal, because
                // the widget is already being destroyed when the signal arrives.
                connect(about, &QObject::destroyed, this,
                        [&windows, about] { windows.removeOne(about); });
                QTest::keyClick(about, Qt::Key_Escape);
            });
            Item("About1")->trigger();
        }
        // Both were released when they closed.
        QVERIFY(windows.isEmpty());
    }

    void quitAndCloseEndTheProgram_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Quit") << true;
        QTest::newRow("close box") << false;
    }
    void quitAndCloseEndTheProgram()
    {
        QFETCH(bool, byMenu);
        // Queued before exec() so that it fires inside the running loop; asking the application to
        // quit before the loop starts would have no effect.
        QTimer::singleShot(0, this, [&] {
            if (byMenu) {
                Item("Quit1")->trigger();
            } else {
                Form->close();
            }
        });
        // Should neither end the loop, this ends it with a failing status.
        QTimer hung;
        hung.setSingleShot(true);
        connect(&hung, &QTimer::timeout, this, [] { QApplication::exit(1); });
        // Ten seconds at most. The timer is local, so once the function returns it can no longer
        // end a later event loop.
        hung.start(10000);
        // An ordinary quit returns 0, and the timeout's status of 1 fails the comparison. For the
        // close box Qt ends the loop itself when the last window closes.
        QCOMPARE(QApplication::exec(), 0);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
