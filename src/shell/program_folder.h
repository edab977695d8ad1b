// The folder of the program file, where its content and its save file live.
#pragma once

#include <string>

// The program's folder as a Shift-JIS path with backslashes and no trailing separator; empty
// when the program's path is unknown or has no folder part.
std::string programFolder();
