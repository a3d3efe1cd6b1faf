#pragma once

// Names the program to the desktop, as its desktop entry does, and gives its
// windows the program's icon: the window manager then groups the windows
// under that icon and the menu entry. Call once the QApplication exists.
void setProgramIdentity();
