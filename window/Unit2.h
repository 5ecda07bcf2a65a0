#pragma once

#include <QDialog>

class QFont;
class QLabel;
class QPoint;
class QPushButton;

// The About window: the title, the version label, the program icon and the
// rules. Made afresh for each showing; its one button closes it.
class TFhelp : public QDialog
{
    Q_OBJECT

public:
    // The modal result of every way of closing the window: cancel.
    static constexpr int CloseResult = 2;

    explicit TFhelp(QWidget* owner);

    // Esc and the close box end up here; they close like the button does.
    void reject() override;

private:
    // A label as large as its text.
    QLabel* AddLabel(const char* name, const QString& text, QPoint position, const QFont& font);
    // A line of the rules, which keeps to its line and to the window's width.
    void AddRule(const char* name, const QString& text, QPoint position, const QFont& font);

    QPushButton* OKButton = nullptr;
};
