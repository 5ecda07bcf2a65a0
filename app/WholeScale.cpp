#include "WholeScale.h"

#include "CardGrid.h"
#include "X11Screen.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize MainWindowSize{GridWidth, GridHeight + MenuBarRoom};
// Where the screen cannot be asked: the largest screens sold, 8K.
constexpr QSize UnknownScreen{7680, 4320};
// Qt's DPI for a factor of 1.
constexpr int BaseDpi = 96;

int Whole(double factor, int largest)
{
    return static_cast<int>(std::clamp(std::floor(factor + 0.5), 1.0, double(largest)));
}

// Nothing when the text holds no number, which Qt ignores.
std::optional<int> WholeFactor(const QByteArray& factor, int largest)
{
    bool ok = false;
    const double value = factor.toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // Qt takes an infinite factor as it is and never finishes laying out.
    return std::isfinite(value) ? Whole(value, largest) : 1;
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

} // namespace

TScaleSettings WholeScaleSettings(const TScaleRequest& request, QSize window)
{
    const QSize screen = request.Screen.isEmpty() ? UnknownScreen : request.Screen;
    const int largest =
        std::max(1, std::min(screen.width() / window.width(), screen.height() / window.height()));
    const int global =
        request.GlobalFactor ? WholeFactor(*request.GlobalFactor, largest).value_or(1) : 1;
    // Screen entries take the DPI's place, as in Qt.
    const bool dpiCounts = request.DpiScaling && !request.ScreenFactors && request.ForcedDpi;
    const int dpi = dpiCounts ? Whole(*request.ForcedDpi / double(BaseDpi), largest) : 1;
    const int whole = std::min(largest, global * dpi);
    TScaleSettings settings{QByteArray::number(whole), std::nullopt, std::nullopt};
    if (request.ScreenFactors) {
        settings.ScreenFactors = WholeFactors(*request.ScreenFactors, std::max(1, largest / whole));
    }
    // Text keeps Qt's base DPI, as it does when Qt scales by the DPI itself.
    if (!request.FontDpiSet) {
        settings.FontDpi = QByteArray::number(BaseDpi);
    }
    return settings;
}

void KeepScalingWhole(std::optional<TCompositorAnswer> compositorAnswer)
{
    const std::optional<TX11Screen> screen = ProbeX11Screen();
    // On Wayland the X server is XWayland: its screen still bounds the
    // window, but Qt never reads its DPI there.
    const bool x11 = QtTakesX11(CurrentPlatformEnvironment(), compositorAnswer);
    const auto variable = [](const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    };
    const TScaleRequest request{variable("QT_SCALE_FACTOR"),
                                variable("QT_SCREEN_SCALE_FACTORS"),
                                qgetenv("QT_ENABLE_HIGHDPI_SCALING") != "0",
                                screen && x11 ? screen->ForcedDpi : std::nullopt,
                                qEnvironmentVariableIsSet("QT_FONT_DPI"),
                                screen ? screen->Size : QSize()};
    const TScaleSettings settings = WholeScaleSettings(request, MainWindowSize);
    qputenv("QT_SCALE_FACTOR", settings.GlobalFactor);
    if (settings.ScreenFactors) {
        qputenv("QT_SCREEN_SCALE_FACTORS", *settings.ScreenFactors);
    }
    if (settings.FontDpi) {
        qputenv("QT_FONT_DPI", *settings.FontDpi);
    }
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
}
