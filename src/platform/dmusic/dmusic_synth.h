// Platform-internal: MIDI music rendered by one FluidSynth synthesiser straight into the mixer's
// music stream. The synthesiser lives as long as the mixer output and reads its soundfont once;
// a new piece gets only a new MIDI player, so that changing music costs no file reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dmusic_synth {

// With the mixer output just opened at `rate`; 0 when its stream is not 16-bit stereo: false, and
// MIDI music then plays silently. The synthesiser itself is made when the first piece plays.
bool open(int rate);
void close();

// Plays a standard MIDI file `plays` times (-1: for ever) through the soundfont at the path; the
// soundfont is read when it is first needed or when the path changes. false (silence) when the
// soundfont or the file does not load.
bool play(const std::uint8_t* data, std::size_t size, int plays, const std::string& soundFont);
void stop();
// True until a piece that does not loop for ever has played to its end.
bool playing();

}  // namespace dmusic_synth
