#include "WholeScale.h"

#include "CardGrid.h"
#include "X11Screen.h"

#include <QGuiApplication>
#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// The main window at factor 1: the card grid under a menu bar of one line.
constexpr int MenuBarHeight = 20;
constexpr QSize MainWindowSize{GridWidth, GridHeight + MenuBarHeight};
// Where the screen cannot be asked: the largest screens sold, 8K.
constexpr QSize UnknownScreen{7680, 4320};
// Qt's DPI for a factor of 1.
constexpr int BaseDpi = 96;

int LargestFittingFactor(QSize screen, QSize window)
{
    if (screen.isEmpty()) {
        screen = UnknownScreen;
    }
    return std::max(1,
                    std::min(screen.width() / window.width(), screen.height() / window.height()));
}

// A factor kept whole and within [1, largest]; nothing when the text holds no
// number, which Qt ignores.
std::optional<int> WholeFactor(const QByteArray& factor, int largest)
{
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // Qt takes an infinite factor as it is and never finishes laying out.
    if (!std::isfinite(value)) {
        return 1;
    }
    return static_cast<int>(std::clamp(std::floor(value + 0.5), 1.0, double(largest)));
}

QByteArray WholeFactors(const QByteArray& setting, int largest)
{
    QList<QByteArray> entries = setting.split(';');
    for (QByteArray& entry : entries) {
        // A screen's name may itself hold '='; the factor follows the last.
        const qsizetype factorStart = entry.lastIndexOf('=') + 1;
        if (const std::optional<int> whole = WholeFactor(entry.mid(factorStart), largest)) {
            entry = entry.left(factorStart) + QByteArray::number(*whole);
        }
    }
    return entries.join(';');
}

// Qt's factor for the screen's DPI, as its rounding policy below makes it.
int DpiFactor(const TScaleRequest& request)
{
    if (!request.dpiScaling || !request.forcedDpi || *request.forcedDpi <= 0) {
        return 1;
    }
    return std::max(1, static_cast<int>(std::floor(*request.forcedDpi / double(BaseDpi) + 0.5)));
}

std::optional<QByteArray> ReadVariable(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name);
}

void WriteVariable(const char* name, const std::optional<QByteArray>& value)
{
    if (value) {
        qputenv(name, *value);
    }
}

} // namespace

TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window)
{
    const int largest = LargestFittingFactor(request.screen, window);
    TScaleSettings settings{request.globalFactor, std::nullopt, request.dpiScaling, std::nullopt};
    int global = 1;
    if (request.globalFactor) {
        if (const std::optional<int> whole = WholeFactor(*request.globalFactor, largest)) {
            global = *whole;
            settings.globalFactor = QByteArray::number(global);
        }
    }
    if (global * DpiFactor(request) > largest) {
        settings.dpiScaling = false;
        global = largest;
        settings.globalFactor = QByteArray::number(global);
        settings.fontDpi = QByteArray::number(BaseDpi);
    }
    if (request.screenFactors) {
        settings.screenFactors =
            WholeFactors(*request.screenFactors, std::max(1, largest / global));
    }
    return settings;
}

void KeepScalingWhole()
{
    const std::optional<TX11Screen> screen = ProbeX11Screen();
    const TScaleRequest request{
        ReadVariable("QT_SCALE_FACTOR"), ReadVariable("QT_SCREEN_SCALE_FACTORS"),
        qgetenv("QT_ENABLE_HIGHDPI_SCALING") != "0", screen ? screen->forcedDpi : std::nullopt,
        screen ? screen->size : QSize()};
    const TScaleSettings settings = WholeScaleSettings(request, MainWindowSize);
    // The pictures are pixel art: at a factor of 1.25 some of their pixels
    // would come out one screen pixel wide and their neighbours two.
    WriteVariable("QT_SCALE_FACTOR", settings.globalFactor);
    WriteVariable("QT_SCREEN_SCALE_FACTORS", settings.screenFactors);
    if (!settings.dpiScaling) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    WriteVariable("QT_FONT_DPI", settings.fontDpi);
    // The variable would overrule the policy set below.
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}
