#pragma once
// The client side of the display server tests.

// Runs the clock program on the window system the environment names, waits until
// the server shows its window, chooses "Albany, NY, New York (518)", and writes what it saw, one
// "key value" a line: platform, exposed, on X11 the window's WM_CLASS as xprop
// prints it, line, ink (text painted on the line).
// Closes without saving. Returns the program's exit status.
int RunClockSession();
