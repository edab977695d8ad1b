// The sound service: one piece of looping background music chosen by file name, and numbered
// sound effects loaded at start-up and started at most once a frame each.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/dmusic/dmusic.h"

// The number NNN of an effect's file "seNNN.wav".
using SoundEffectId = int32_t;

class DirectMusic {
  public:
    static constexpr int32_t pathCount = 3;
    // Effects farther than this many pixels per band play on the next quieter path.
    static constexpr uint32_t bandWidth = 400;

    DirectMusic();
    ~DirectMusic();
    DirectMusic(const DirectMusic&) = delete;
    DirectMusic& operator=(const DirectMusic&) = delete;

    // Performance, loader, effect paths and the sound folder (current directory + subfolder,
    // which starts with "\"); false after a warning box titled "DirectMusic".
    bool init(HWND window, const char* subfolder);

    // Loads every "se%03d.wav" of the sound folder; false when there is none.
    bool loadAllSounds();
    // false when the id is taken (the first file stays) or the file does not load.
    bool loadSound(SoundEffectId id, const char* fileName);
    void unloadSound(SoundEffectId id);
    void unloadAllSounds();

    void playSound(SoundEffectId id);
    void playSoundAtDistance(SoundEffectId id, uint32_t distance);
    void stopSound(SoundEffectId id);
    void stopAllSounds();

    // false without a "." in the name, for the name of the music loaded now, and when the file
    // does not load (the previous music is gone then).
    bool loadMusic(const char* fileName);
    void playMusic();
    void stopMusic();
    void unloadMusic();

    // Forgets which effects were started in this frame.
    void endFrame();
    int32_t audioPathCount() const { return pathCount; }

    const std::string& loadedMusicName() const { return musicName; }
    const std::string& soundFolderPath() const { return soundFolder; }
    bool hasSound(SoundEffectId id) const { return effects.count(id) != 0; }
    const std::map<SoundEffectId, IDirectMusicSegment8*>& loadedSounds() const { return effects; }

  private:
    void startEffect(SoundEffectId id, int32_t path);

    IDirectMusicLoader8* loader = nullptr;
    IDirectMusicPerformance8* performance = nullptr;
    IDirectMusicAudioPath8* audioPaths[pathCount] = {};
    IDirectMusicSegment8* music = nullptr;
    std::string musicName;
    std::map<SoundEffectId, IDirectMusicSegment8*> effects;
    std::string soundFolder;
    std::vector<SoundEffectId> startedThisFrame;
};
