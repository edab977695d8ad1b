// A blind replay: the buttons held on each frame of one stage, from its first frame until the
// stage was cleared, and how the stage stood at the end. Kept as a small text file:
//
//   stage 1 5
//   end frames 2410 score 5600 hero 3712 683 hp 100 hash 0123456789abcdef
//   buttons
//   12R 1RA 1R 3- ...
//
// Each button run is a count of frames and the buttons held (U D L R A J G for Up, Down, Left,
// Right, Attack, Jump and Guard; "-" for none). Lines starting with '#' are comments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace replay {

struct EndState {
    std::int32_t frames = 0;
    std::int32_t score = 0;
    std::int32_t heroX = 0;
    std::int32_t heroY = 0;
    std::int32_t hitPoints = 0;
    std::uint64_t frameHash = 0;  // of the frame shown last (frameHash below)

    bool operator==(const EndState& other) const;
    bool operator!=(const EndState& other) const { return !(*this == other); }
};

// "2410 frames, score 5600, hero at (3712, 683) with 100 hit points, frame 0123456789abcdef".
std::string describe(const EndState& end);

// FNV-1a over the pixels, row after row.
std::uint64_t frameHash(const std::vector<std::uint32_t>& pixels);

struct Recording {
    std::int32_t world = 1;  // both counted from 1, as in the stage file names
    std::int32_t stage = 1;
    std::vector<std::uint8_t> buttons;  // one button mask (buttonMask bits) a frame
    EndState end;
};

// The text of a recording; `note` becomes its leading comment lines.
std::string format(const Recording& recording, const std::string& note);

// False with the reason in *error for a damaged or inconsistent text.
bool parse(const std::string& text, Recording* recording, std::string* error);

bool readFile(const std::filesystem::path& path, Recording* recording, std::string* error);
bool writeFile(const std::filesystem::path& path, const Recording& recording,
               const std::string& note);

// The recordings (*.replay) of the folder, sorted by name.
std::vector<std::filesystem::path> listRecordings(const std::filesystem::path& folder);

}  // namespace replay
