#pragma once

#include <QObject>

#include <memory>

// Hands each window's icon to a Wayland compositor that takes icons from its
// clients, for title bars with the chick without a launcher entry (Qt 6.9 does
// so itself); nothing where it takes none. Lives within the application object.
std::unique_ptr<QObject> OfferToplevelIcons();
