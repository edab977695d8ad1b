// Our DirectMusic subset through COM: one performance, a loader of MIDI and WAV files, segments and
// audio paths, played on SDL2_mixer. Only what the sound service calls is here.
#pragma once

#include "platform/win32/win32.h"

using MUSIC_TIME = LONG;
using REFERENCE_TIME = std::int64_t;

// COM. CoInitialize's argument must be null; its result may be ignored.
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
// Makes a performance (CLSID_DirectMusicPerformance, IID_IDirectMusicPerformance8) or a loader
// (CLSID_DirectMusicLoader, IID_IDirectMusicLoader8); outer must be null.
HRESULT CoCreateInstance(REFCLSID classId, void* outer, DWORD context, REFIID interfaceId,
                         LPVOID* out);

extern const GUID CLSID_DirectMusicPerformance;
extern const GUID CLSID_DirectMusicLoader;
extern const GUID CLSID_DirectMusicSegment;
extern const GUID IID_IDirectMusicPerformance8;
extern const GUID IID_IDirectMusicLoader8;
extern const GUID IID_IDirectMusicSegment8;
extern const GUID GUID_DirectMusicAllTypes;
// Segment parameter: play the segment as a standard MIDI file.
extern const GUID GUID_StandardMIDIFile;

// Results the game tests.
constexpr HRESULT DMUS_E_LOADER_FAILEDOPEN = static_cast<HRESULT>(0x88781170u);
constexpr HRESULT DMUS_E_UNSUPPORTED_STREAM = static_cast<HRESULT>(0x88781172u);
constexpr HRESULT DMUS_E_NOT_INIT = static_cast<HRESULT>(0x88781186u);

// Standard audio paths.
constexpr DWORD DMUS_APATH_SHARED_STEREOPLUSREVERB = 1;
constexpr DWORD DMUS_APATH_DYNAMIC_MONO = 7;
constexpr DWORD DMUS_APATH_DYNAMIC_STEREO = 8;
constexpr DWORD DMUS_AUDIOF_ALL = 0x3F;

// PlaySegmentEx flags: a secondary segment plays on top of the primary one; a queued primary
// segment starts when the playing primary segment ends.
constexpr DWORD DMUS_SEGF_SECONDARY = 0x80;
constexpr DWORD DMUS_SEGF_QUEUE = 0x100;
constexpr DWORD DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFFu;

// Opaque: the game never asks for these and always passes null.
struct IDirectMusic;
struct IDirectSound;
struct IDirectMusicSegmentState;
struct DMUS_AUDIOPARAMS;
struct IDirectMusicPerformance8;

// Volume of the segments played on the path, in hundredths of a decibel (0 full, -9600 silent).
struct IDirectMusicAudioPath8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT SetVolume(LONG volume, DWORD durationMs) = 0;

  protected:
    virtual ~IDirectMusicAudioPath8() = default;
};

// A loaded MIDI or WAV file.
struct IDirectMusicSegment8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Number of repeats after the first play; DMUS_SEG_REPEAT_INFINITE loops for ever.
    virtual HRESULT SetRepeats(DWORD repeats) = 0;
    // GUID_StandardMIDIFile (data null) is the one parameter the layer knows.
    virtual HRESULT SetParam(REFGUID type, DWORD groupBits, DWORD index, MUSIC_TIME time,
                             void* data) = 0;
    virtual HRESULT Download(IDirectMusicPerformance8* performance) = 0;
    virtual HRESULT Unload(IDirectMusicPerformance8* performance) = 0;

  protected:
    virtual ~IDirectMusicSegment8() = default;
};

struct IDirectMusicPerformance8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Opens the audio output; the outputs the game does not want are null. Without an audio
    // device the performance still works and plays nothing.
    virtual HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window,
                              DWORD defaultPathType, DWORD performanceChannels, DWORD flags,
                              DMUS_AUDIOPARAMS* params) = 0;
    virtual HRESULT CreateStandardAudioPath(DWORD type, DWORD performanceChannels, BOOL activate,
                                            IDirectMusicAudioPath8** out) = 0;
    // Secondary segments go to `audioPath` (null: the default path); a primary segment replaces
    // the playing one, or waits behind it with DMUS_SEGF_QUEUE. startTime 0 means now.
    virtual HRESULT PlaySegmentEx(IDirectMusicSegment8* segment, WCHAR* segmentName,
                                  void* transition, DWORD flags, REFERENCE_TIME startTime,
                                  IDirectMusicSegmentState** state, void* from,
                                  IDirectMusicAudioPath8* audioPath) = 0;
    // Stops one segment, or everything when segment is null. time 0 means now.
    virtual HRESULT Stop(IDirectMusicSegment8* segment, IDirectMusicSegmentState* state,
                         MUSIC_TIME time, DWORD flags) = 0;
    virtual HRESULT CloseDown() = 0;

  protected:
    virtual ~IDirectMusicPerformance8() = default;
};

struct IDirectMusicLoader8 {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // The folder (a Windows path) where LoadObjectFromFile looks for relative names.
    virtual HRESULT SetSearchDirectory(REFGUID objectClass, const WCHAR* folder,
                                       BOOL clearCache) = 0;
    // Loads a segment (CLSID_DirectMusicSegment, IID_IDirectMusicSegment8) from a standard MIDI
    // file or a PCM WAV file; a missing or damaged file fails.
    virtual HRESULT LoadObjectFromFile(REFCLSID classId, REFIID interfaceId, const WCHAR* fileName,
                                       LPVOID* out) = 0;

  protected:
    virtual ~IDirectMusicLoader8() = default;
};
