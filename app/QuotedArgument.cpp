/*
 * Builds the quoted text code point by code point, so a character beyond 16 bits is judged whole.
 */
#include "QuotedArgument.h"

#include <QChar>
#include <QList>
#include <QString>

QByteArray QuotedArgument(const QByteArray& argument)
{
    QString quoted = QStringLiteral("'");
    for (const uint code : QString::fromUtf8(argument).toUcs4()) {
        if (code == '\\' || code == '\'') {
            quoted += QLatin1Char('\\') + QChar(code);
        } else if (QChar::isPrint(code)) {
            quoted += QChar::fromUcs4(code);
        } else {
            // A control character printed raw would drive the terminal.
            const QString escape = code < 0x100 ? QStringLiteral("\\x%1") : QStringLiteral("\\u%1");
            quoted += escape.arg(code, code < 0x100 ? 2 : 4, 16, QLatin1Char('0'));
        }
    }
    return (quoted + QLatin1Char('\'')).toUtf8();
}
