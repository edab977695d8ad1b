// DirectMusic on the mixer output of dmusic_output.h: effects are mixer chunks on channels whose
// volume is their audio path's, music is the mixer's one music stream (MIDI rendered by one kept
// FluidSynth synthesiser through a General MIDI soundfont).
#include "platform/dmusic/dmusic.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/com_object.h"
#include "platform/common/unsupported.h"
#include "platform/dmusic/dmusic_files.h"
#include "platform/dmusic/dmusic_output.h"
#include "platform/dmusic/dmusic_synth.h"
#include "platform/system/sjis.h"

// Our own identifiers: the layer is the only COM server, so they need only be distinct.
const GUID CLSID_DirectMusicPerformance = {0x5A555201, 0x0001, 0x0001, {}};
const GUID CLSID_DirectMusicLoader = {0x5A555201, 0x0001, 0x0002, {}};
const GUID CLSID_DirectMusicSegment = {0x5A555201, 0x0001, 0x0003, {}};
const GUID IID_IDirectMusicPerformance8 = {0x5A555201, 0x0002, 0x0001, {}};
const GUID IID_IDirectMusicLoader8 = {0x5A555201, 0x0002, 0x0002, {}};
const GUID IID_IDirectMusicSegment8 = {0x5A555201, 0x0002, 0x0003, {}};
const GUID GUID_DirectMusicAllTypes = {0x5A555201, 0x0003, 0x0001, {}};
const GUID GUID_StandardMIDIFile = {0x5A555201, 0x0003, 0x0002, {}};

namespace {

constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
using com_object::failNow;
using com_object::sameGuid;
using dmusic_output::audio;
using dmusic_output::mixerChannels;
using dmusic_output::silentVolume;

// One loaded sound file. It keeps the file's bytes, which music is played from, and owns the
// decoded chunk, which effects are played from. The chunk is null for MIDI and for a wave loaded
// while the output was closed; such a segment makes no sound as an effect.
class Segment final : public com_object::RefCounted<IDirectMusicSegment8> {
  public:
    Segment(std::string name, dmusic_files::SoundFileKind kind, std::vector<std::uint8_t> bytes,
            Mix_Chunk* chunk)
        : name(std::move(name)), kind(kind), bytes(std::move(bytes)), chunk(chunk) {}

    HRESULT SetRepeats(DWORD count) override {
        repeats = count;
        return S_OK;
    }

    HRESULT SetParam(REFGUID type, DWORD, DWORD, MUSIC_TIME, void*) override {
        HRESULT result;
        // failNow can make a call fail by its name. It is asked before anything is changed, so a
        // call failed this way leaves the object as it was.
        if (failNow("IDirectMusicSegment8::SetParam", &result)) {
            return result;
        }
        if (!sameGuid(type, GUID_StandardMIDIFile)) {
            PLATFORM_UNSUPPORTED("IDirectMusicSegment8::SetParam of this parameter");
        }
        standardMidi = true;
        return S_OK;
    }

    // Nothing needs preparing: the loader has already decoded effects, and music is started from
    // the file's bytes. Only the null check remains, and Unload mirrors it.
    HRESULT Download(IDirectMusicPerformance8* performance) override {
        HRESULT result;
        if (failNow("IDirectMusicSegment8::Download", &result)) {
            return result;
        }
        return performance == nullptr ? E_POINTER : S_OK;
    }

    HRESULT Unload(IDirectMusicPerformance8* performance) override {
        HRESULT result;
        if (failNow("IDirectMusicSegment8::Unload", &result)) {
            return result;
        }
        return performance == nullptr ? E_POINTER : S_OK;
    }

    const std::string& fileName() const { return name; }
    dmusic_files::SoundFileKind fileKind() const { return kind; }
    const std::vector<std::uint8_t>& fileBytes() const { return bytes; }
    Mix_Chunk* mixerChunk() const { return chunk; }
    DWORD repeatCount() const { return repeats; }

  private:
    ~Segment() override {
        // The channel table holds plain pointers without a reference. Entries naming this segment
        // are cleared here, or Stop could later match a dead address, perhaps one reused by a new
        // segment.
        for (IDirectMusicSegment8*& owner : audio().channelOwners) {
            if (owner == this) {
                owner = nullptr;
            }
        }
        if (chunk != nullptr) {
            dmusic_output::freeEffect(chunk);
        }
    }

    std::string name;
    dmusic_files::SoundFileKind kind;
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk;
    DWORD repeats = 0;
    bool standardMidi = false;
};

// Holds a volume and a number, no mixer channel of its own. PlaySegmentEx reads the volume when a
// segment starts, so a later SetVolume affects only later starts.
class AudioPath final : public com_object::RefCounted<IDirectMusicAudioPath8> {
  public:
    explicit AudioPath(int index) : index(index) {}

    HRESULT SetVolume(LONG newVolume, DWORD) override {
        HRESULT result;
        if (failNow("IDirectMusicAudioPath8::SetVolume", &result)) {
            return result;
        }
        // Clamped to silentVolume..0, where 0 is the loudest: a request of 300 is stored as 0, and
        // anything below silentVolume becomes silentVolume.
        volume = newVolume < silentVolume ? silentVolume : (newVolume > 0 ? 0 : newVolume);
        return S_OK;
    }

    int pathIndex() const { return index; }
    LONG pathVolume() const { return volume; }

  private:
    ~AudioPath() override = default;

    int index;
    LONG volume = 0;
};

// Plays any number of effects, as far as channels allow, beside one primary segment (the music)
// and at most one queued behind it. There is no timer: a queued segment moves up only when
// PlaySegmentEx or Stop is called.
class Performance final : public com_object::RefCounted<IDirectMusicPerformance8> {
  public:
    HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND, DWORD, DWORD, DWORD,
                      DMUS_AUDIOPARAMS* params) override {
        HRESULT result;
        if (failNow("IDirectMusicPerformance8::InitAudio", &result)) {
            return result;
        }
        if (music != nullptr || sound != nullptr || params != nullptr) {
            PLATFORM_UNSUPPORTED("IDirectMusicPerformance8::InitAudio with outputs wanted back");
        }
        // A second InitAudio changes nothing. If the output does not open, the call still succeeds
        // and the performance runs silently: ownsOutput stays false, and segments are tracked
        // without reaching the mixer.
        if (!initialised) {
            initialised = true;
            ownsOutput = dmusic_output::openOutput();
            audio().outputOpen = ownsOutput;
        }
        return S_OK;
    }

    HRESULT CreateStandardAudioPath(DWORD type, DWORD, BOOL,
                                    IDirectMusicAudioPath8** out) override {
        HRESULT result;
        if (failNow("IDirectMusicPerformance8::CreateStandardAudioPath", &result)) {
            return result;
        }
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // The out pointer is already null here, so a caller that ignores the error holds no stale
        // path.
        if (!initialised) {
            return DMUS_E_NOT_INIT;
        }
        if (type != DMUS_APATH_DYNAMIC_STEREO && type != DMUS_APATH_DYNAMIC_MONO &&
            type != DMUS_APATH_SHARED_STEREOPLUSREVERB) {
            PLATFORM_UNSUPPORTED("IDirectMusicPerformance8::CreateStandardAudioPath of this type");
        }
        *out = new AudioPath(pathsMade++);
        return S_OK;
    }

    HRESULT PlaySegmentEx(IDirectMusicSegment8* played, WCHAR*, void* transition, DWORD flags,
                          REFERENCE_TIME startTime, IDirectMusicSegmentState** state, void* from,
                          IDirectMusicAudioPath8* path) override {
        HRESULT result;
        if (failNow("IDirectMusicPerformance8::PlaySegmentEx", &result)) {
            return result;
        }
        if (transition != nullptr || state != nullptr || from != nullptr || startTime != 0) {
            PLATFORM_UNSUPPORTED("IDirectMusicPerformance8::PlaySegmentEx with these arguments");
        }
        if (played == nullptr) {
            return E_POINTER;
        }
        if (!initialised) {
            return DMUS_E_NOT_INIT;
        }
        // A queued segment whose turn has come must start before this request is judged. Otherwise
        // a new queue request would find nothing playing, start at once and overtake the one
        // already waiting.
        startQueuedWhenDone();
        // The casts rely on the segment and path having been made in this file, by Loader and
        // CreateStandardAudioPath.
        Segment* segment = static_cast<Segment*>(played);
        auto* audioPath = static_cast<AudioPath*>(path);
        // Without a path the start is noted with index -1 and plays at volume 0, which is full.
        dmusic_output::SegmentStart start{segment->fileName(), (flags & DMUS_SEGF_SECONDARY) != 0,
                                          audioPath != nullptr ? audioPath->pathIndex() : -1,
                                          audioPath != nullptr ? audioPath->pathVolume() : 0, true};
        // The secondary flag is tested first, so a segment flagged both secondary and queued plays
        // at once as an effect.
        if (start.secondary) {
            playEffect(segment, start.pathVolume);
        } else if ((flags & DMUS_SEGF_QUEUE) != 0 && primaryPlaying()) {
            // There is one waiting place, so a second queued segment replaces the first.
            setQueued(segment);
            start.startedNow = false;
        } else {
            // Replaces the current music but leaves a waiting segment in its place; that one
            // follows when the new music ends.
            startPrimary(segment);
        }
        dmusic_output::noteSegmentStart(start);
        return S_OK;
    }

    // A null segment stops everything. A given one is stopped wherever it is found: on each
    // channel it owns, in the queue and as the music, since one segment can be in all three.
    // Stopping only the music leaves another queued segment waiting, and the next PlaySegmentEx or
    // Stop starts it.
    HRESULT Stop(IDirectMusicSegment8* stopped, IDirectMusicSegmentState*, MUSIC_TIME,
                 DWORD) override {
        HRESULT result;
        if (failNow("IDirectMusicPerformance8::Stop", &result)) {
            return result;
        }
        if (!initialised) {
            return DMUS_E_NOT_INIT;
        }
        // May promote the queued segment to primary, so the checks below see it in its current
        // place.
        startQueuedWhenDone();
        Segment* segment = static_cast<Segment*>(stopped);
        for (int channel = 0; channel < mixerChannels; ++channel) {
            IDirectMusicSegment8*& owner = audio().channelOwners[channel];
            if (owner != nullptr && (segment == nullptr || owner == segment)) {
                // Without an output of our own there is no channel to halt, but the entry is still
                // cleared.
                if (ownsOutput) {
                    dmusic_output::haltChannel(channel);
                }
                owner = nullptr;
            }
        }
        if (segment == nullptr || segment == queued) {
            setQueued(nullptr);
        }
        if (segment == nullptr || segment == primary) {
            endPrimary();
        }
        return S_OK;
    }

    // Can be called repeatedly: only the first call after InitAudio does anything. The music is
    // ended before the output closes, as its player must be stopped while the output is still
    // there. InitAudio may follow again.
    HRESULT CloseDown() override {
        if (!initialised) {
            return S_OK;
        }
        setQueued(nullptr);
        endPrimary();
        for (IDirectMusicSegment8*& owner : audio().channelOwners) {
            owner = nullptr;
        }
        // Only the performance whose InitAudio opened the output closes it. The shared outputOpen
        // flag goes down too, so the loader stops decoding effects.
        if (ownsOutput) {
            dmusic_output::closeOutput();
            audio().outputOpen = false;
        }
        ownsOutput = false;
        initialised = false;
        return S_OK;
    }

  private:
    // Gives back the references on the primary and queued segments when the game releases the
    // performance without closing it down.
    ~Performance() override { CloseDown(); }

    void playEffect(Segment* segment, LONG volume) {
        if (!ownsOutput || segment->mixerChunk() == nullptr) {
            return;
        }
        // Infinity is tested before the mask, which keeps the low 15 bits so that the cast cannot
        // turn negative. Repeats count on top of the first playing: a count of 2 is passed as 2
        // here, while startPrimary passes 3 plays for it.
        int loops = segment->repeatCount() == DMUS_SEG_REPEAT_INFINITE
                        ? -1
                        : static_cast<int>(segment->repeatCount() & 0x7FFF);
        int channel = dmusic_output::startEffect(segment->mixerChunk(), loops, volume);
        if (channel < 0) {
            return;  // every channel busy: this effect is dropped
        }
        // Remembered so that Stop can find the channel. No reference is taken; the segment's
        // destructor clears the entry instead.
        audio().channelOwners[channel] = segment;
    }

    // Decides whether a queued segment must wait. Endless music always blocks the queue. A finite
    // primary that makes no sound, for want of an output, notes or a decodable file, has no end to
    // detect and also counts as playing, until it is stopped or replaced.
    bool primaryPlaying() const {
        if (primary == nullptr) {
            return false;
        }
        if (primaryForever) {
            return true;
        }
        if (primaryMidi) {
            return dmusic_synth::playing();
        }
        return !primaryFile || dmusic_output::musicFilePlaying();
    }

    void startPrimary(Segment* segment) {
        // The reference is taken before endPrimary drops the old one: when the same segment is
        // restarted, that could be the last reference.
        segment->AddRef();
        endPrimary();
        primary = segment;
        primaryForever = segment->repeatCount() == DMUS_SEG_REPEAT_INFINITE;
        // Must follow endPrimary, which reports an empty name. The name is noted even if no sound
        // comes of it.
        dmusic_output::noteMusicPlaying(segment->fileName());
        if (!ownsOutput) {
            return;
        }
        // Refers to the segment's own storage, which the reference held by primary keeps alive.
        const std::vector<std::uint8_t>& bytes = segment->fileBytes();
        if (segment->fileKind() == dmusic_files::SoundFileKind::Midi &&
            !dmusic_files::midiIsAudible(bytes.data(), bytes.size())) {
            std::fprintf(stderr, "sound: \"%s\" has no notes to play\n",
                         segment->fileName().c_str());
            return;
        }
        // The players take the total number of plays, not the repeats: a repeat count of 0 gives
        // 1, 2 gives 3, and infinite gives -1.
        int plays = primaryForever ? -1 : static_cast<int>((segment->repeatCount() & 0x7FFF) + 1);
        if (segment->fileKind() == dmusic_files::SoundFileKind::Midi) {
            // The result is kept so that endPrimary stops the synthesiser only if it was really
            // started.
            primaryMidi = dmusic_synth::play(bytes.data(), bytes.size(), plays,
                                             dmusic_output::soundFontPath());
            return;
        }
        primaryFile = dmusic_output::startMusicFile(bytes.data(), bytes.size(), plays);
        if (!primaryFile) {
            std::fprintf(stderr, "sound: \"%s\" plays silently (%s)\n", segment->fileName().c_str(),
                         dmusic_output::mixerError());
        }
    }

    // Playback stops before the segment is released, so the bytes outlive the player. Each part is
    // guarded and reset, which makes the call harmless with no music. primaryForever may stay set,
    // since primaryPlaying looks at the null primary first.
    void endPrimary() {
        if (primaryMidi) {
            dmusic_synth::stop();
            primaryMidi = false;
        }
        if (primaryFile) {
            dmusic_output::stopMusicFile();
            primaryFile = false;
        }
        if (primary != nullptr) {
            primary->Release();
            primary = nullptr;
        }
        dmusic_output::noteMusicPlaying(std::string());
    }

    // Takes the new reference before dropping the old, so queueing the segment that already waits
    // cannot destroy it. Null empties the queue.
    void setQueued(Segment* segment) {
        if (segment != nullptr) {
            segment->AddRef();
        }
        if (queued != nullptr) {
            queued->Release();
        }
        queued = segment;
    }

    // A queued piece starts once the one before it has ended; the mixer has no callback on the
    // game's thread, so this is looked at whenever the performance is used.
    void startQueuedWhenDone() {
        if (queued == nullptr || primaryPlaying()) {
            return;
        }
        Segment* next = queued;
        // Emptying the queue drops its reference, which may be the last, so a temporary one
        // carries the segment over until startPrimary has taken its own.
        next->AddRef();
        setQueued(nullptr);
        startPrimary(next);
        next->Release();
    }

    bool initialised = false;
    // True while this performance holds the output it opened; the mixer and synthesiser are used
    // only then.
    bool ownsOutput = false;
    int pathsMade = 0;
    // This and queued each hold a counted reference while not null. They may name the same
    // segment, which then carries both.
    Segment* primary = nullptr;
    Segment* queued = nullptr;
    bool primaryFile = false;  // on the mixer's music stream
    // At most one of primaryFile and primaryMidi is set. With neither, the primary segment is
    // silent.
    bool primaryMidi = false;
    bool primaryForever = false;
};

// Takes a leading slash of either kind or a colon in second place, so "C:song.mid" counts as
// absolute too. Testing bytes works on Shift-JIS names: the first byte is never a trail byte, and
// trail bytes start at 0x40, above the colon.
bool isAbsolutePath(const std::string& path) {
    return !path.empty() &&
           (path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'));
}

// Turns files into segments. It remembers a single search folder, in Shift-JIS, whichever of the
// two accepted classes it was set for.
class Loader final : public com_object::RefCounted<IDirectMusicLoader8> {
  public:
    HRESULT SetSearchDirectory(REFGUID objectClass, const WCHAR* path, BOOL) override {
        HRESULT result;
        if (failNow("IDirectMusicLoader8::SetSearchDirectory", &result)) {
            return result;
        }
        if (!sameGuid(objectClass, GUID_DirectMusicAllTypes) &&
            !sameGuid(objectClass, CLSID_DirectMusicSegment)) {
            PLATFORM_UNSUPPORTED("IDirectMusicLoader8::SetSearchDirectory for this class");
        }
        if (path == nullptr) {
            return E_POINTER;
        }
        // A missing folder is no error here: its files simply fail to load later.
        folder = utf8ToSjis(dmusic_files::utf16ToUtf8(path));
        return S_OK;
    }

    HRESULT LoadObjectFromFile(REFCLSID classId, REFIID interfaceId, const WCHAR* fileName,
                               LPVOID* out) override {
        HRESULT result;
        if (failNow("IDirectMusicLoader8::LoadObjectFromFile", &result)) {
            return result;
        }
        if (!sameGuid(classId, CLSID_DirectMusicSegment) ||
            !sameGuid(interfaceId, IID_IDirectMusicSegment8)) {
            PLATFORM_UNSUPPORTED("IDirectMusicLoader8::LoadObjectFromFile of this class");
        }
        if (out == nullptr || fileName == nullptr) {
            return E_POINTER;
        }
        *out = nullptr;
        // Two spellings are kept: UTF-8 for messages and the segment's name, Shift-JIS for the
        // path to open.
        std::string nameUtf8 = dmusic_files::utf16ToUtf8(fileName);
        std::string name = utf8ToSjis(nameUtf8);
        // The folder is put in front only of relative names: with folder "bgm", "a.mid" becomes
        // "bgm\a.mid". With no folder set the name is used as it is.
        std::string path = isAbsolutePath(name) || folder.empty() ? name : folder + "\\" + name;
        std::vector<std::uint8_t> bytes;
        if (!dmusic_files::readSoundFile(path, bytes)) {
            return DMUS_E_LOADER_FAILEDOPEN;
        }
        // The kind is judged from the file's bytes, not from its extension.
        dmusic_files::SoundFileKind kind = dmusic_files::classify(bytes.data(), bytes.size());
        if (kind == dmusic_files::SoundFileKind::Unknown) {
            std::fprintf(stderr, "sound: \"%s\" is not a MIDI or WAV file\n", nameUtf8.c_str());
            return DMUS_E_UNSUPPORTED_STREAM;
        }
        Mix_Chunk* chunk = nullptr;
        // Effects are decoded only while the output is open. A wave loaded earlier still loads,
        // without a chunk, and can be played as music from its bytes but not as an effect.
        if (kind == dmusic_files::SoundFileKind::Wave && audio().outputOpen) {
            chunk = dmusic_output::decodeEffect(bytes.data(), bytes.size());
            // Nothing has been handed out yet, so the failure leaves the out pointer null. On
            // success the segment takes over the chunk and frees it.
            if (chunk == nullptr) {
                std::fprintf(stderr, "sound: \"%s\" does not decode (%s)\n", nameUtf8.c_str(),
                             dmusic_output::mixerError());
                return DMUS_E_UNSUPPORTED_STREAM;
            }
        }
        *out = static_cast<IDirectMusicSegment8*>(
            new Segment(nameUtf8, kind, std::move(bytes), chunk));
        return S_OK;
    }

  private:
    ~Loader() override = default;

    std::string folder;
};

}  // namespace

HRESULT CoInitialize(LPVOID) {
    HRESULT result;
    if (failNow("CoInitialize", &result)) {
        return result;
    }
    // Calls nest: the first user gets S_OK and later ones S_FALSE, which is a success too and
    // needs its own CoUninitialize.
    return audio().comUsers++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    // Surplus calls are ignored, so the count cannot go below zero and spoil a later CoInitialize.
    if (audio().comUsers > 0) {
        --audio().comUsers;
    }
}

HRESULT CoCreateInstance(REFCLSID classId, void* outer, DWORD, REFIID interfaceId, LPVOID* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    bool isPerformance = sameGuid(classId, CLSID_DirectMusicPerformance);
    bool isLoader = sameGuid(classId, CLSID_DirectMusicLoader);
    HRESULT result;
    // A failure can be asked for all classes or for one by name. The class's own name is consulted
    // only when the general one did not fail.
    if (failNow("CoCreateInstance", &result) ||
        (isPerformance && failNow("CoCreateInstance(DirectMusicPerformance)", &result)) ||
        (isLoader && failNow("CoCreateInstance(DirectMusicLoader)", &result))) {
        return result;
    }
    if (outer != nullptr) {
        PLATFORM_UNSUPPORTED("CoCreateInstance with aggregation");
    }
    // Creation needs at least one CoInitialize still in force. The count is not looked at again,
    // so objects already made keep working after it reaches zero.
    if (audio().comUsers == 0) {
        return CO_E_NOTINITIALIZED;
    }
    if (isPerformance) {
        // Each class offers exactly one interface, and any other id is refused before an object is
        // made.
        if (!sameGuid(interfaceId, IID_IDirectMusicPerformance8)) {
            return E_NOINTERFACE;
        }
        *out = static_cast<IDirectMusicPerformance8*>(new Performance());
        return S_OK;
    }
    if (isLoader) {
        if (!sameGuid(interfaceId, IID_IDirectMusicLoader8)) {
            return E_NOINTERFACE;
        }
        *out = static_cast<IDirectMusicLoader8*>(new Loader());
        return S_OK;
    }
    // Segments end up here as well: they are made by the loader, not by class id.
    return REGDB_E_CLASSNOTREG;
}
