#pragma once

#include <QObject>

#include <memory>

// Hands each window's icon to a Wayland compositor that takes icons from its
// clients, so that the title bars show the chick even without an installed
// launcher entry. Qt does so itself from 6.9 on, where this is not built.
// Nothing where the game is no Wayland client or the compositor takes no
// icons. Make it after the application object, and end it before.
std::unique_ptr<QObject> OfferToplevelIcons();
