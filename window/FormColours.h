#pragma once

class QWidget;

// Gives `form` the button face colour as its background, as the game's
// windows have it, the menu bar and any space round the cards included.
void UseButtonFaceBackground(QWidget& form);
