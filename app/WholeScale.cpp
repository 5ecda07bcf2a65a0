#include "WholeScale.h"

#include "CardGrid.h"
#include "X11Screen.h"

#include <QList>
#include <QtGlobal>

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

// The factor for the desktop's DPI, rounded as Qt rounds it under the Round
// policy, kept within [1, largest].
int DpiFactor(const TScaleRequest& request, int largest)
{
    if (!request.dpiScaling || request.screenFactors || !request.forcedDpi) {
        return 1;
    }
    const double factor = std::floor(*request.forcedDpi / double(BaseDpi) + 0.5);
    return static_cast<int>(std::clamp(factor, 1.0, double(largest)));
}

std::optional<QByteArray> ReadVariable(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qgetenv(name);
}

} // namespace

TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window)
{
    const int largest = LargestFittingFactor(request.screen, window);
    const int global =
        request.globalFactor ? WholeFactor(*request.globalFactor, largest).value_or(1) : 1;
    const int whole = std::min(largest, global * DpiFactor(request, largest));
    TScaleSettings settings{QByteArray::number(whole), std::nullopt, std::nullopt};
    if (request.screenFactors) {
        settings.screenFactors = WholeFactors(*request.screenFactors, std::max(1, largest / whole));
    }
    if (!request.fontDpiSet) {
        settings.fontDpi = QByteArray::number(BaseDpi);
    }
    return settings;
}

void KeepScalingWhole(std::optional<TCompositorAnswer> compositorAnswer)
{
    const std::optional<TX11Screen> screen = ProbeX11Screen();
    // On Wayland the X server is XWayland: its screen still bounds the
    // window, but Qt never reads its DPI there.
    const bool x11 = QtTakesX11(CurrentPlatformEnvironment(), compositorAnswer);
    const TScaleRequest request{ReadVariable("QT_SCALE_FACTOR"),
                                ReadVariable("QT_SCREEN_SCALE_FACTORS"),
                                qgetenv("QT_ENABLE_HIGHDPI_SCALING") != "0",
                                screen && x11 ? screen->ForcedDpi : std::nullopt,
                                qEnvironmentVariableIsSet("QT_FONT_DPI"),
                                screen ? screen->Size : QSize()};
    const TScaleSettings settings = WholeScaleSettings(request, MainWindowSize);
    // The pictures are pixel art: at a factor of 1.25 some of their pixels
    // would come out one screen pixel wide and their neighbours two.
    qputenv("QT_SCALE_FACTOR", settings.globalFactor);
    if (settings.screenFactors) {
        qputenv("QT_SCREEN_SCALE_FACTORS", *settings.screenFactors);
    }
    if (settings.fontDpi) {
        qputenv("QT_FONT_DPI", *settings.fontDpi);
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}
