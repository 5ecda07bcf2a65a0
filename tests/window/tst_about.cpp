/*
 * Checks the About window against fixed positions, sizes, texts and colours, and the result it
 * gives however it is closed. Each test gets a fresh main window from init() and makes its own
 * About window as a child of it. Tests of the layout build that window directly and mostly never
 * show it. Tests of modal behaviour go through ShowAbout(), which runs their action inside the
 * window's own event loop, so they collect values there and compare them once the window has
 * closed.
 */
#include "FormFixture.h"
#include "PictureSet.h"
#include "Unit2.h"
#include "WindowPlacement.h"

#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// The About window: its layout, and every way of closing it.
class TestAbout : public QObject
{
    Q_OBJECT

private:
    // Parent of the About windows under test. Those are locals of the tests, so they are gone
    // before cleanup() deletes it.
    std::unique_ptr<TForm1> Form;

    // A label's text drawn as the label draws it, on a canvas with room to
    // spare on every side.
    static QImage FreeText(const QLabel& label)
    {
        constexpr int Margin = 20;
        // The canvas is 20 pixels larger than the label on each side, so ink that would fall
        // outside the label still lands on it and gets counted.
        QImage canvas(label.size() + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
        canvas.fill(label.palette().color(QPalette::Window));
        QPainter painter(&canvas);
        painter.setFont(label.font());
        painter.setPen(label.palette().color(QPalette::WindowText));
        // The rectangle has the label's own size, so alignment puts the text where the label
        // would; TextDontClip lets it run on past the edges.
        painter.drawText(QRect(QPoint(Margin, Margin), label.size()),
                         int(label.alignment()) | Qt::TextDontClip, label.text());
        return canvas;
    }

    // How many pixels differ from the top-left one, the background.
    static int Ink(const QImage& image)
    {
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The top-left pixel must be background, or the count turns round. Both pictures
                // that are compared have their own corner as reference, so their sizes may differ.
                inked += image.pixel(x, y) != image.pixel(0, 0) ? 1 : 0;
            }
        }
        return inked;
    }

    // Shows a fresh About window modally, runs `whileOpen` inside, and gives
    // the modal result.
    template <typename TAction> int ShowAbout(TAction whileOpen)
    {
        // A child of the main window, but on the stack: it is destroyed on return, before its
        // parent.
        TFhelp about(Form.get());
        // exec() blocks, so the action is queued first and runs as soon as the modal loop turns.
        // Capturing by reference holds because exec() returns within this same frame.
        QTimer::singleShot(0, &about, [&] {
            // Whatever happens, the window must not stay open.
            QTimer::singleShot(5000, &about, [&about] { about.done(-1); });
            about.activateWindow();
            // On failure this returns from the lambda alone: the action is skipped, and the timer
            // above ends exec().
            QTRY_VERIFY(about.isActiveWindow());
            whileOpen(about);
        });
        return about.exec();
    }

private slots:
    // Runs before every test and every data row, so no row sees what an earlier one left behind.
    void init() { Form = ShownForm(); }
    void cleanup() { Form.reset(); }

    // Each label is as large as its text: in the face the window asks for
    // and in Ume P Gothic, drawn to its widths, these sizes; a title may be
    // as wide as it needs. "＜遊び方＞" advances 65 pixels, as hinting makes
    // 方 13 wide, but its ink ends in its 63rd column: its label keeps 64.
    void labels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QSize>("size");
        // A width of -1 means that the width is not compared; the height still is.
        QTest::newRow("Label6") << "Label6" << QPoint(48, 16) << "ヌクタマ" << 16 << true
                                << QSize(-1, 16);
        QTest::newRow("Label7") << "Label7" << QPoint(192, 24) << "Ver.1.0" << 12 << false
                                << QSize(34, 12);
        QTest::newRow("Label1") << "Label1" << QPoint(8, 48) << "＜遊び方＞" << 13 << false
                                << QSize(64, 13);
        QTest::newRow("Label2") << "Label2" << QPoint(8, 72)
                                << "１．全く同じひよこの絵を各２枚揃えてください。" << 12 << false
                                << QSize(234, 12);
        QTest::newRow("Label3") << "Label3" << QPoint(8, 88)
                                << "２．間違えた場合は、２枚とも再クリックして元に戻して" << 12
                                << false << QSize(270, 12);
        QTest::newRow("Label4") << "Label4" << QPoint(24, 104) << "ください。" << 12 << false
                                << QSize(46, 12);
        QTest::newRow("Label5") << "Label5" << QPoint(8, 120)
                                << "３．めくった回数は、タイトルバーに表示されます。" << 12 << false
                                << QSize(250, 12);
        QTest::newRow("Label8") << "Label8" << QPoint(24, 136)
                                << "（当たり前ですが、少ない方が良いスコアです）" << 12 << false
                                << QSize(235, 12);
    }
    void labels()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QSize, size);
        // Never shown here: places and sizes must already be right once the window is built.
        TFhelp about(Form.get());
        const auto* label = about.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->pos(), position);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize(), pixelSize);
        QCOMPARE(label->font().bold(), bold);
        // QFontInfo tells the font really in use, where label->font() would only repeat the one
        // asked for.
        const QString face = QFontInfo(label->font()).family();
        QVERIFY2(IsFace(face, ExpectedFace()), qPrintable(face));
        // On one line, inside the window.
        QVERIFY(label->height() < 2 * label->fontMetrics().lineSpacing());
        QVERIFY(QRect(QPoint(), about.size()).contains(label->geometry()));
        // The exact sizes in the table hold for these two faces alone. With another expected face
        // the row ends here, after the checks that do not depend on the face.
        if (!IsFace(ExpectedFace(), QStringLiteral("Ume P Gothic")) &&
            !IsFace(ExpectedFace(), QStringLiteral("MS PGothic"))) {
            return; // its own widths; wholeTexts checks they fit
        }
        QCOMPARE(label->height(), size.height());
        if (size.width() >= 0) {
            QCOMPARE(label->width(), size.width());
        }
    }

    // In any face every text shows whole: no label or button covers
    // another's or crosses the window's edge, and each label shows all the
    // ink of its text drawn freely.
    void wholeTexts()
    {
        TFhelp about(Form.get());
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QList<QWidget*> texts;
        // The label without text, which holds the icon, is left out.
        for (QLabel* label : about.findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                texts << label;
                // Equal counts mean that the label cut nothing off: a label too narrow for its
                // last character would show less ink than the free drawing.
                QCOMPARE(Ink(label->grab().toImage()), Ink(FreeText(*label)));
            }
        }
        texts << about.findChild<QPushButton*>(QStringLiteral("OKButton"));
        // Eight labels with text and the button. The count also keeps the loops below from passing
        // on a list that came out too short.
        QCOMPARE(texts.size(), 9);
        for (const QWidget* one : texts) {
            QVERIFY2(QRect(QPoint(), about.size()).contains(one->geometry()),
                     qPrintable(one->objectName()));
            for (const QWidget* other : texts) {
                // Each pair is compared both ways round, and a widget is not compared with itself.
                // Edges that merely touch do not count as an overlap.
                QVERIFY2(one == other || !one->geometry().intersects(other->geometry()),
                         qPrintable(one->objectName() + " covers " + other->objectName()));
            }
        }
    }

    void windowAndButton()
    {
        TFhelp about(Form.get());
        QCOMPARE(about.windowTitle(), QStringLiteral("プログラムについて"));
        QCOMPARE(about.size(), QSize(304, 183));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QCOMPARE(about.windowType(), Qt::Tool);
        QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(about.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(about.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(about.parent(), Form.get());
        const QPalette colours = about.palette();
        // The window's background is the button face colour, which iconAtItsNaturalSize() relies
        // on when it looks for the face behind the icon.
        QCOMPARE(colours.color(QPalette::Window), colours.color(QPalette::Button));

        const auto* ok = about.findChild<QPushButton*>(QStringLiteral("OKButton"));
        QVERIFY(ok);
        QCOMPARE(ok->geometry(), QRect(240, 8, 57, 25));
        QCOMPARE(ok->text(), QStringLiteral("O K"));
        QCOMPARE(ok->font().pixelSize(), 12);
    }

    void iconAtItsNaturalSize()
    {
        TFhelp about(Form.get());
        auto* holder = about.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(holder);
        // The holder is 41 pixels wide and high, the icon 32: it must be neither stretched nor
        // centred, but start at the holder's top-left corner.
        QCOMPARE(holder->geometry(), QRect(8, 8, 41, 41));
        const QImage shown = holder->grab().toImage();
        const QImage icon =
            TPictureSet().ProgramIconImage(32).convertToFormat(QImage::Format_ARGB32);
        const QRgb face = about.palette().color(QPalette::Button).rgb();
        int drawn = 0;
        int seeThrough = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                // Opaque pixels must come out unchanged and fully transparent ones as the
                // background. Partly transparent pixels are skipped, as their blended colour is
                // not worked out here.
                if (qAlpha(pixel) == 255) {
                    QCOMPARE(shown.pixel(x, y), pixel);
                    ++drawn;
                } else if (qAlpha(pixel) == 0) {
                    QCOMPARE(shown.pixel(x, y), face);
                    ++seeThrough;
                }
            }
        }
        // Without pixels of both kinds, one of the comparisons above would never have run.
        QVERIFY(drawn > 0 && seeThrough > 0);
        // Nothing beyond the icon's 32 pixels.
        QCOMPARE(shown.pixel(35, 35), face);
        QCOMPARE(shown.pixel(40, 0), face);
    }

    void modalAndCentred()
    {
        bool modal = false;
        QPoint where;
        QSize frame;
        ShowAbout([&](TFhelp& about) {
            // Read while the window is open, since it is no longer modal after closing. Nothing is
            // verified in here: a failed check would leave the lambda before the Escape key and
            // wait for the timer.
            modal = about.isModal() && QApplication::activeModalWidget() == &about;
            where = about.frameGeometry().topLeft();
            frame = about.frameGeometry().size();
            QTest::keyClick(&about, Qt::Key_Escape);
        });
        QVERIFY(modal);
        const QRect screen = Form->screen()->geometry();
        // The position is worked out from the size with the frame, and moved by the screen's own
        // corner, which need not be (0, 0) with several screens.
        QCOMPARE(where, screen.topLeft() + CentredPosition(screen.size(), frame));
    }

    void everyWayOfClosingGivesCancel_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Space") << "Space";
        QTest::newRow("OK button") << "mouse";
        QTest::newRow("close box") << "close";
    }
    void everyWayOfClosingGivesCancel()
    {
        QFETCH(QString, way);
        bool okHadFocus = false;
        const int result = ShowAbout([&](TFhelp& about) {
            auto* ok = about.findChild<QPushButton*>(QStringLiteral("OKButton"));
            // Noted before any input. The key rows send their keys straight to the button, so this
            // is what shows that a user's keys would reach it too.
            okHadFocus = ok->hasFocus();
            if (way == QLatin1String("Esc")) {
                QTest::keyClick(&about, Qt::Key_Escape);
            } else if (way == QLatin1String("Enter")) {
                QTest::keyClick(ok, Qt::Key_Return);
            } else if (way == QLatin1String("Space")) {
                QTest::keyClick(ok, Qt::Key_Space);
            } else if (way == QLatin1String("mouse")) {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                about.close();
            }
        });
        QVERIFY(okHadFocus);
        // The OK button gives 2 like all the others; -1 would mean that the timer closed the
        // window.
        QCOMPARE(result, 2);
    }
};

// Makes a main() with a QApplication that runs the private slots. The include after it is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
