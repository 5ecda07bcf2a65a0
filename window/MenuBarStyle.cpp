#include "MenuBarStyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

class TMenuBarStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton) {
            return {};
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void UseMenuBarStyle()
{
    // Over the style Qt chose, so that one a player names still draws.
    QApplication::setStyle(new TMenuBarStyle(QApplication::style()->name()));
}
