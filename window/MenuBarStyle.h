#pragma once

// Makes the application's style one that gives the menu bar's extension
// button no icon. The fixed window never shows that button, and reading its
// icon loads every image format plugin at start. Call before the first menu
// bar is made, which takes the icon as it is built.
void UseMenuBarStyle();
