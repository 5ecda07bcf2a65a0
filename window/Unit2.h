#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

class QPushButton;

// The About window: the title, the version label, the program icon and the
// rules. Made afresh for each showing; its one button closes it.
class TFhelp : public QDialog
{
    Q_OBJECT

public:
    // The client area, and the O K button's place in it.
    static constexpr QSize ClientSize{304, 183};
    static constexpr QRect OKButtonGeometry{240, 8, 57, 25};

    explicit TFhelp(QWidget* owner);

    // Esc and the close box end up here; they close like the button does.
    void reject() override;

private:
    QPushButton* OKButton = nullptr;
};
