// Built by measure-decode.sh: decodes the image files it is given, in order, as the texture
// loader does (colour key opaque magenta), and prints the pixels made and the wall time of the
// decoding alone. REPS=n decodes the list n times, each image freed before the next. WARM=1
// faults the texture store in first, as the game does once its first frame is out.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/texel_store.h"
#include "platform/d3d/d3dx_image_decoder.h"

int main(int argc, char** argv) {
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const char* reps = std::getenv("REPS");
    const int times = reps ? std::atoi(reps) : 1;
    if (std::getenv("WARM")) {
        soft3d::texelStore().warm();
        soft3d::texelStore().waitWarm();
    }
    std::size_t pixels = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int time = 0; time < times; ++time) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            soft3d::DecodedImage image;
            if (!soft3d::decodeImage(files[i].data(), files[i].size(), &image, 0xFFFF00FFu)) {
                std::fprintf(stderr, "%s: not decoded\n", argv[i + 1]);
                return 1;
            }
            pixels += image.pixels.size();
        }
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    std::printf("%zu pixels in %.2f ms\n", pixels, spent.count());
    return 0;
}
