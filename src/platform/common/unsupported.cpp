// Loud stop for platform calls the layer does not implement.
#include "platform/common/unsupported.h"

#include <cstdio>
#include <cstdlib>

void platformUnsupported(const char* call, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: platform call not supported: %s\n", file, line, call);
    std::abort();
}
