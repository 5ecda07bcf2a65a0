#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "DisplayFailure.h"
#include "DrawableScreen.h"
#include "FormFaceSelection.h"
#include "MenuBarStyle.h"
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
    // The game keeps its own font, sizes and colours; asking the desktop would
    // load its theme plugin (GTK 3 on GNOME, 13 MiB); one named in
    // QT_QPA_PLATFORMTHEME still is.
    QApplication::setDesktopSettingsAware(false);
    // The menu stays under the title bar: no global menu looked for over D-Bus.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    KeepScalingWhole(PreferCompositorTitleBars());
    KeepFontsToFormFaces();
    // Nothing takes text: no compose tables, no input method daemon.
    qputenv("QT_IM_MODULE", "none");
    // The program's name alone, so that none of Qt's own options (-reverse,
    // -qwindowtitle…) can change the fixed window.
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
    // No display name: Qt would add it to the title bar, which shows the turns alone.
    QApplication::setApplicationName(ApplicationTitle(QApplication::applicationFilePath()));
    // Wayland desktops find the launcher entry, and so the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(NUKUTAMA_APP_ID));
#ifdef NUKUTAMA_TOPLEVEL_ICONS
    // Made before the windows, and so ended after them.
    const std::unique_ptr<QObject> toplevelIcons = OfferToplevelIcons();
#endif

    UseMenuBarStyle();
    TForm1 Form1;
    Form1.show();
    return QApplication::exec();
}
