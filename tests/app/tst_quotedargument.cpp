#include "QuotedArgument.h"

#include <QTest>

// Arguments come back as a shell would take them, with nothing in them that
// a terminal would act on.
class TestQuotedArgument : public QObject
{
    Q_OBJECT

private slots:
    void quotesAsCoreutils_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("quoted");
        QTest::newRow("plain") << QByteArray("--fullscreen") << QByteArray("'--fullscreen'");
        QTest::newRow("empty") << QByteArray("") << QByteArray("''");
        QTest::newRow("spaces and $") << QByteArray("a $b") << QByteArray("'a $b'");
        QTest::newRow("Japanese") << QByteArray("ひよこ") << QByteArray("'ひよこ'");
        QTest::newRow("a single quote") << QByteArray("it's") << QByteArray("\"it's\"");
        QTest::newRow("a single quote and a double")
            << QByteArray("a\"b'") << QByteArray("'a\"b'\\'''");
        QTest::newRow("a title escape")
            << QByteArray("\x1b]0;x\a") << QByteArray("''$'\\033'']0;x'$'\\a'");
        QTest::newRow("named escapes, runs joined")
            << QByteArray("a\tb\nc\x7f\xff") << QByteArray("'a'$'\\t''b'$'\\n''c'$'\\177\\377'");
        QTest::newRow("a quote among escapes")
            << QByteArray("a'\t") << QByteArray("'a'\\'''$'\\t'");
        QTest::newRow("C1 control (NEL)")
            << QByteArray("\xc2\x85") << QByteArray("''$'\\302\\205'");
        QTest::newRow("cut UTF-8") << QByteArray("\xe3\x81") << QByteArray("''$'\\343\\201'");
        QTest::newRow("overlong '/'") << QByteArray("\xc0\xaf") << QByteArray("''$'\\300\\257'");
        QTest::newRow("surrogate")
            << QByteArray("\xed\xa0\x80") << QByteArray("''$'\\355\\240\\200'");
    }
    void quotesAsCoreutils()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, quoted);
        QCOMPARE(QByteArray::fromStdString(QuotedArgument(argument.toStdString())), quoted);
    }
};

QTEST_APPLESS_MAIN(TestQuotedArgument)
#include "tst_quotedargument.moc"
