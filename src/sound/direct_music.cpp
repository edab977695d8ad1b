// The sound service on DirectMusic: one performance and loader, three effect paths by distance,
// looping music by file name, and effects started at most once a frame.
#include "sound/direct_music.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "accessors/accessors.h"
#include "platform/system/sjis.h"

namespace {

const char* const warningTitle = "DirectMusic";
constexpr std::size_t pathLimit = HOST_PATH_MAX;
constexpr DWORD effectChannels = 8;
constexpr DWORD performanceChannels = 64;
// Each effect path is this many hundredths of a decibel quieter than the one before.
constexpr LONG pathVolumeStep = -3200 / 3;

void warn(const char* textUtf8) {
    showWarning(utf8ToSjis(textUtf8).c_str(), warningTitle);
}

// The name or folder in UTF-16 as the loader takes it, in a buffer of the host's path limit;
// false when it does not convert or does not fit (a cut path would name another file).
bool toWide(const std::string& name, WCHAR (&wide)[pathLimit]) {
    // The length -1 converts the terminator too, so even an empty name gives at least 1, and 0 can
    // only mean failure.
    return MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide, pathLimit) != 0;
}

// The caller owns the reference it gets and must Release it. Null covers a missing loader, a name
// that does not convert and a failed load alike.
IDirectMusicSegment8* loadSegment(IDirectMusicLoader8* loader, const std::string& name) {
    WCHAR wide[pathLimit];
    if (loader == nullptr || !toWide(name, wide)) {
        return nullptr;
    }
    void* segment = nullptr;
    if (FAILED(loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, wide,
                                          &segment))) {
        return nullptr;
    }
    return static_cast<IDirectMusicSegment8*>(segment);
}

// "se%03d.wav": "se", at most three characters of a number (a sign counts), then ".wav".
bool effectNumberOf(const char* fileName, SoundEffectId& id) {
    int number = 0;
    // The number is read as decimal whatever its leading zeros: "se010.wav" gives 10, "se-12.wav"
    // gives -12. What follows the number is not looked at; the search pattern in loadAllSounds has
    // already limited the names.
    if (std::sscanf(fileName, "se%3d", &number) != 1) {
        return false;
    }
    id = number;
    return true;
}

}  // namespace

DirectMusic::DirectMusic() {
    CoInitialize(nullptr);
}

// The order matters: segments are unloaded while the performance still exists, the performance is
// closed down before it is released, and COM goes last because the releases before it still need
// it. The null checks let this run after an init that stopped halfway.
DirectMusic::~DirectMusic() {
    unloadAllSounds();
    unloadMusic();
    for (IDirectMusicAudioPath8*& path : audioPaths) {
        if (path != nullptr) {
            path->Release();
            path = nullptr;
        }
    }
    if (performance != nullptr) {
        performance->Stop(nullptr, nullptr, 0, 0);
        performance->CloseDown();
    }
    if (loader != nullptr) {
        loader->Release();
        loader = nullptr;
    }
    if (performance != nullptr) {
        performance->Release();
        performance = nullptr;
    }
    CoUninitialize();
}

// An early return leaves the objects made so far in their members, and the destructor releases
// them. The loader is made after the performance, so any loaded segment implies a performance to
// download to.
bool DirectMusic::init(HWND window, const char* subfolder) {
    void* created = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicPerformance8, &created))) {
        warn("パフォーマンスの作成が出来ませんでした");
        return false;
    }
    performance = static_cast<IDirectMusicPerformance8*>(created);
    if (FAILED(performance->InitAudio(nullptr, nullptr, window, DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                      performanceChannels, DMUS_AUDIOF_ALL, nullptr))) {
        warn("パフォーマンスの初期化が出来ませんでした");
        return false;
    }
    created = nullptr;
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicLoader8, &created))) {
        warn("ローダーの作成が出来ませんでした");
        return false;
    }
    loader = static_cast<IDirectMusicLoader8*>(created);

    for (int32_t i = 0; i < pathCount; ++i) {
        // The result is not checked: a path that could not be made stays null, and PlaySegmentEx
        // then uses the performance's default path, so the effect is still heard.
        performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, effectChannels, TRUE,
                                             &audioPaths[i]);
        if (audioPaths[i] != nullptr) {
            // The step is the whole number -1066, so the paths play at 0, -1066 and -2132.
            audioPaths[i]->SetVolume(pathVolumeStep * i, 0);
        }
    }

    // A length that reaches the buffer's size is the size needed, not a directory.
    std::vector<char> directory(pathLimit, '\0');
    DWORD length = GetCurrentDirectoryA(pathLimit, directory.data());
    std::size_t subfolderLength = subfolder != nullptr ? std::strlen(subfolder) : 0;
    if (length == 0 || length >= pathLimit || length + subfolderLength >= pathLimit) {
        warn("カレントディレクトリの取得が出来ませんでした");
        return false;
    }
    // The folder is fixed here; a later change of the current directory does not move it.
    soundFolder = std::string(directory.data(), length) + (subfolder != nullptr ? subfolder : "");

    WCHAR wide[pathLimit];
    // From here on the loader finds bare file names in this folder, which is why loadSound and
    // loadMusic pass no path.
    if (!toWide(soundFolder, wide) ||
        FAILED(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wide, FALSE))) {
        warn("カレントディレクトリの設定が出来ませんでした");
        return false;
    }
    return true;
}

// True means that the pattern matched some file, not that every effect loaded; files that fail are
// passed over.
bool DirectMusic::loadAllSounds() {
    WIN32_FIND_DATAA found{};
    std::string pattern = soundFolder + "\\se???.wav";
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    do {
        found.cFileName[sizeof(found.cFileName) - 1] = '\0';
        SoundEffectId id = 0;
        if (effectNumberOf(found.cFileName, id)) {
            loadSound(id, found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return true;
}

bool DirectMusic::loadSound(SoundEffectId id, const char* fileName) {
    if (effects.count(id) != 0 || fileName == nullptr) {
        return false;
    }
    IDirectMusicSegment8* segment = loadSegment(loader, fileName);
    if (segment == nullptr) {
        return false;
    }
    effects[id] = segment;
    segment->Download(performance);
    return true;
}

void DirectMusic::unloadSound(SoundEffectId id) {
    auto found = effects.find(id);
    if (found == effects.end()) {
        return;
    }
    if (found->second != nullptr) {
        found->second->Unload(performance);
        found->second->Release();
    }
    effects.erase(found);
}

void DirectMusic::unloadAllSounds() {
    for (auto& [id, segment] : effects) {
        if (segment != nullptr) {
            segment->Unload(performance);
            segment->Release();
        }
    }
    effects.clear();
}

void DirectMusic::playSound(SoundEffectId id) {
    startEffect(id, 0);
}

// Distances 0 to 399 use path 0, 400 to 799 path 1, and everything from 800 on path 2: 2000 / 400
// is 5, cut to 2.
void DirectMusic::playSoundAtDistance(SoundEffectId id, uint32_t distance) {
    uint32_t band = distance / bandWidth;
    startEffect(id, static_cast<int32_t>(std::min<uint32_t>(band, pathCount - 1)));
}

void DirectMusic::startEffect(SoundEffectId id, int32_t path) {
    auto found = effects.find(id);
    if (found == effects.end()) {
        return;
    }
    if (std::find(startedThisFrame.begin(), startedThisFrame.end(), id) != startedThisFrame.end()) {
        return;
    }
    // The first start in a frame decides the path; a later, nearer request for the same id is
    // dropped. Unknown ids never get here.
    startedThisFrame.push_back(id);
    if (performance == nullptr || found->second == nullptr) {
        return;
    }
    // A secondary segment sounds over the music, where a primary one would take its place.
    performance->PlaySegmentEx(found->second, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr,
                               nullptr, audioPaths[path]);
}

void DirectMusic::stopSound(SoundEffectId id) {
    auto found = effects.find(id);
    if (found != effects.end() && performance != nullptr) {
        performance->Stop(found->second, nullptr, 0, 0);
    }
}

void DirectMusic::stopAllSounds() {
    if (performance == nullptr) {
        return;
    }
    // Stopped one by one because a null segment, as in the destructor, would silence the music as
    // well.
    for (auto& [id, segment] : effects) {
        performance->Stop(segment, nullptr, 0, 0);
    }
}

bool DirectMusic::loadMusic(const char* fileName) {
    if (fileName == nullptr) {
        return false;
    }
    std::string name = fileName;
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    // The name is empty whenever no music is loaded, so a file can be loaded again after
    // unloadMusic or a failed attempt.
    if (name == musicName) {
        return false;
    }
    unloadMusic();
    IDirectMusicSegment8* segment = loadSegment(loader, name);
    if (segment == nullptr) {
        return false;
    }
    music = segment;
    musicName = name;
    if (name.compare(dot, std::string::npos, ".mid") == 0) {
        // Must come before the Download below, which picks the instruments according to this
        // setting.
        music->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFFu, 0, 0, nullptr);
    }
    music->Download(performance);
    return true;
}

void DirectMusic::playMusic() {
    if (music == nullptr || performance == nullptr) {
        return;
    }
    // Set before the start, since a segment already playing keeps the repeat count it began with.
    music->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
    // A queued segment waits for the current primary one to end. Looping music never does, so a
    // restart needs stopMusic first.
    performance->PlaySegmentEx(music, nullptr, nullptr, DMUS_SEGF_QUEUE, 0, nullptr, nullptr,
                               nullptr);
}

void DirectMusic::stopMusic() {
    if (music != nullptr && performance != nullptr) {
        performance->Stop(music, nullptr, 0, 0);
    }
}

void DirectMusic::unloadMusic() {
    if (music == nullptr) {
        return;
    }
    stopMusic();
    music->Unload(performance);
    music->Release();
    music = nullptr;
    musicName.clear();
}

// Must run once per frame: until the list is emptied, an effect already started stays silent, even
// after stopSound.
void DirectMusic::endFrame() {
    startedThisFrame.clear();
    startedThisFrame.shrink_to_fit();
}
