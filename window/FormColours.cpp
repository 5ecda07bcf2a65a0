/*
 * Copies the Button colour over the Window colour in each colour group.
 */
#include "FormColours.h"

#include <QPalette>
#include <QWidget>

void UseButtonFaceBackground(QWidget& form)
{
    // This is a copy, so nothing changes until setPalette.
    QPalette colours = form.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Window, colours.color(group, QPalette::Button));
    }
    form.setPalette(colours);
}
