// Music (Standard MIDI files from music.txt) and sound effects (synthesised 22050 Hz 16-bit mono
// WAV files) of the demo content.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct MusicPiece {
    std::string file;
    int tempo = 120;                  // beats a minute
    std::vector<std::string> voices;  // "channel program velocity : notes", see music.txt
    std::string drums;
};

bool parseMusic(const std::string& path, std::vector<MusicPiece>& pieces, std::string& error);
std::vector<std::uint8_t> buildMidi(const MusicPiece& piece, std::string& error);

// Every effect number the game plays.
const std::vector<int>& soundEffectNumbers();
std::vector<std::uint8_t> buildSoundEffect(int number);

}  // namespace content
