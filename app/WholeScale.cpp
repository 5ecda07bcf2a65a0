#include "WholeScale.h"

#include <QGuiApplication>
#include <QList>

#include <algorithm>
#include <cmath>

namespace {

QByteArray WholeFactor(const QByteArray& factor)
{
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (!ok) {
        return factor;
    }
    return QByteArray::number(std::max(1.0, std::floor(value + 0.5)), 'f', 0);
}

void RoundVariable(const char* name)
{
    if (qEnvironmentVariableIsSet(name)) {
        qputenv(name, WholeScaleFactors(qgetenv(name)));
    }
}

} // namespace

QByteArray WholeScaleFactors(const QByteArray& setting)
{
    QList<QByteArray> entries = setting.split(';');
    for (QByteArray& entry : entries) {
        // A screen's name may itself hold '='; the factor follows the last.
        const qsizetype factorStart = entry.lastIndexOf('=') + 1;
        entry = entry.left(factorStart) + WholeFactor(entry.mid(factorStart));
    }
    return entries.join(';');
}

void KeepScalingWhole()
{
    // The pictures are pixel art: at a factor of 1.25 some of their pixels
    // would come out one screen pixel wide and their neighbours two.
    RoundVariable("QT_SCALE_FACTOR");
    RoundVariable("QT_SCREEN_SCALE_FACTORS");
    // The variable would overrule the policy set below.
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}
