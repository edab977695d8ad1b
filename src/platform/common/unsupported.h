// A platform call the game makes that the layer does not support must stop the program loudly
// rather than return a quiet success.
#pragma once

[[noreturn]] void platformUnsupported(const char* call, const char* file, int line);

#define PLATFORM_UNSUPPORTED(call) platformUnsupported(call, __FILE__, __LINE__)
