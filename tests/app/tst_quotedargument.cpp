/*
 * Passes byte strings to QuotedArgument and compares what comes back, byte for byte, with the text
 * expected. Each row pairs an input with its quoted form, and no state is shared between rows.
 */
#include "QuotedArgument.h"

#include <QTest>

// Text from outside comes back readable and unambiguous, with nothing in it
// that a terminal would act on.
class TestQuotedArgument : public QObject
{
    Q_OBJECT

private slots:
    // Single quotes enclose the result, so a single quote or a backslash inside gets a backslash,
    // while a double quote stays bare. That keeps a typed \x1b, which comes back as \\x1b, apart
    // from a real escape character.
    void quotes_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << QByteArray("--fullscreen") << QByteArray("'--fullscreen'");
        QTest::newRow("empty") << QByteArray("") << QByteArray("''");
        QTest::newRow("spaces and $") << QByteArray("a $b") << QByteArray("'a $b'");
        QTest::newRow("Japanese") << QByteArray("ひよこ") << QByteArray("'ひよこ'");
        QTest::newRow("past the first plane") << QByteArray("🐤") << QByteArray("'🐤'");
        QTest::newRow("quotes") << QByteArray("it's \"x\"") << QByteArray("'it\\'s \"x\"'");
        QTest::newRow("a backslash, not an escape")
            << QByteArray("\\x1b") << QByteArray("'\\\\x1b'");
        QTest::newRow("a title escape")
            << QByteArray("\x1b]0;x\a") << QByteArray("'\\x1b]0;x\\x07'");
        // Escapes of this form have exactly two digits, so the b after \x09 reads as text.
        QTest::newRow("tab, newline, delete")
            << QByteArray("a\tb\nc\x7f") << QByteArray("'a\\x09b\\x0ac\\x7f'");
        // Two bytes but one character, U+009B, so one escape comes back: characters are escaped,
        // not bytes.
        QTest::newRow("C1 control (CSI)") << QByteArray("\xc2\x9b") << QByteArray("'\\x9b'");
        QTest::newRow("right-to-left override")
            << QByteArray("a\xe2\x80\xae") << QByteArray("'a\\u202e'");
        // Each byte that is not UTF-8 shows as U+FFFD.
        QTest::newRow("not UTF-8") << QByteArray("a\xff") << QByteArray("'a\xef\xbf\xbd'");
        QTest::newRow("cut UTF-8")
            << QByteArray("\xe3\x81") << QByteArray("'\xef\xbf\xbd\xef\xbf\xbd'");
        QTest::newRow("overlong '/'")
            << QByteArray("\xc0\xaf") << QByteArray("'\xef\xbf\xbd\xef\xbf\xbd'");
        QTest::newRow("surrogate")
            << QByteArray("\xed\xa0\x80") << QByteArray("'\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd'");
    }
    void quotes()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, quoted);
        QCOMPARE(QuotedArgument(argument), quoted);
    }
};

QTEST_APPLESS_MAIN(TestQuotedArgument)
#include "tst_quotedargument.moc"
