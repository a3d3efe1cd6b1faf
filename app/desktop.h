#pragma once

// Whether a graphical desktop is there to show the register's windows.
bool desktopReachable();
