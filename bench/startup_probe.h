#pragma once

// Linked into a benchmark build of a program, this file watches for the first
// frame of the first Qt Quick window, then prints "FRAME <peak resident KiB>"
// and quits. The program itself needs no change: the probe installs itself
// when the application object is created.
