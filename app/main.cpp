#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "DisplayFailure.h"
#include "DrawableScreen.h"
#include "FormFaceSelection.h"
#include "HandedConnection.h"
#ifdef NUKUTAMA_TOPLEVEL_ICONS
#include "ToplevelIcons.h"
#endif
#include "Unit1.h"
#include "WaylandTitleBars.h"
#include "WholeScale.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = HandleCommandLine(argc, argv)) {
        return *status;
    }
    if (const std::optional<QByteArray> line =
            DeadHandedConnectionLine(CurrentPlatformEnvironment())) {
        std::fprintf(stderr, "%s\n", line->constData());
        return EXIT_FAILURE;
    }
    // The game keeps to its own font, sizes and colours on every desktop, so
    // it does not ask the desktop for its settings. That also keeps Qt from
    // loading a desktop theme plugin (GTK 3 on GNOME), which would double
    // the start-up time and add 13 MiB for nothing this game shows; a theme
    // named in QT_QPA_PLATFORMTHEME is still used.
    QApplication::setDesktopSettingsAware(false);
    KeepScalingWhole(PreferCompositorTitleBars());
    KeepFontsToFormFaces();
    // Nothing in the game takes text, and Qt hands keys to an input method
    // only for widgets that do; loading one (the compose tables, or an
    // input method daemon reached over D-Bus on a Japanese desktop) is work
    // for nothing.
    qputenv("QT_IM_MODULE", "none");
    // Qt is given the program's name alone, so none of its own options
    // (-reverse, -qwindowtitle…) can change the fixed window.
    int qtArgc = 1;
    HoldStartupMessages();
    QApplication application(qtArgc, argv);
    if (!ReleaseStartupMessages()) {
        return EXIT_FAILURE;
    }
    if (const std::optional<QByteArray> line = UndrawableScreenLine()) {
        std::fprintf(stderr, "%s\n", line->constData());
        return EXIT_FAILURE;
    }
    // Only the name, not a display name: given one, Qt would add it to every
    // window title, and the title bar shows the turn count alone.
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    // Wayland desktops find the launcher entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(NUKUTAMA_APP_ID));
#ifdef NUKUTAMA_TOPLEVEL_ICONS
    // Made before the windows, and so ended after them.
    const auto toplevelIcons = TToplevelIcons::Offer();
#endif

    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
