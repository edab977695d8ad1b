// Our DirectMusic layer: sound file checks, the loader's search folder, segments on paths, the
// primary segment and its queue.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/dmusic/dmusic.h"
#include "platform/dmusic/dmusic_files.h"
#include "platform/dmusic/dmusic_test_hooks.h"
#include "sound/sound_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using dmusic_files::SoundFileKind;

namespace {

// One row of the classify table: the bytes of a whole sound file and the kind they must be taken
// for. The name becomes the last part of the test's name.
struct ClassifyCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    SoundFileKind kind;
};

// Takes its vector by value, so the caller's file stays whole and one good wave or MIDI file can
// serve many rows. An offset past the end throws from at() instead of growing the file.
std::vector<std::uint8_t> changed(std::vector<std::uint8_t> bytes, std::size_t at,
                                  std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

// Keeps the first `size` bytes. The size must not exceed the file's length, because resize would
// then pad with zeros instead of cutting.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// The RIFF size and the data chunk's size as a recorder writing to a pipe leaves them.
std::vector<std::uint8_t> withSizes(std::vector<std::uint8_t> bytes, std::uint32_t riff,
                                    std::uint32_t data) {
    // RIFF numbers are little-endian, so the lowest byte goes first: 0x80000000 is stored as 00 00
    // 00 80. Offset 40 holds the data size only when a 16-byte format chunk directly follows the
    // 12-byte RIFF header.
    for (int i = 0; i < 4; ++i) {
        bytes.at(4 + i) = static_cast<std::uint8_t>(riff >> (8 * i));
        bytes.at(40 + i) = static_cast<std::uint8_t>(data >> (8 * i));
    }
    return bytes;
}

// A streaming data chunk ahead of the format chunk, which it then swallows.
std::vector<std::uint8_t> dataBeforeFormat(const std::vector<std::uint8_t>& wave) {
    std::vector<std::uint8_t> bytes(wave.begin(), wave.begin() + 12);
    // Only the four-letter tag of the data chunk is copied here; its size is replaced by the
    // streaming value on the next line.
    bytes.insert(bytes.end(), wave.begin() + 36, wave.begin() + 40);
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    // The 24 bytes of the format chunk, 8 of header and 16 of body. They now lie behind a data
    // chunk without a real end, so a reader walking the chunks never meets a format.
    bytes.insert(bytes.end(), wave.begin() + 12, wave.begin() + 36);
    // The samples follow. The same number of bytes is written as was read, so the RIFF size copied
    // from the wave still fits.
    bytes.insert(bytes.end(), wave.begin() + 44, wave.end());
    return bytes;
}

std::vector<ClassifyCase> classifyCases() {
    std::vector<std::uint8_t> wave = sound_files::wave(10);
    std::vector<std::uint8_t> midi = sound_files::midi();
    // Most rows damage one field at a fixed offset. In the wave, 8 is the form tag, 19 the top
    // byte of the format chunk's size, 20 the format tag and 22 the channel count. In the MIDI
    // file, 7 is the header length, 9 the format, 10 and 11 the track count, 12 the timing and 18
    // the top byte of the track length. Numbers there are big-endian, so 0x7F and 0xFF at 10 and
    // 11 claim 32767 tracks.
    return {
        {"wave", wave, SoundFileKind::Wave},
        {"midi", midi, SoundFileKind::Midi},
        {"empty", {}, SoundFileKind::Unknown},
        {"riffWithoutWave", changed(wave, 8, 'X'), SoundFileKind::Unknown},
        // A data chunk running past the end is the bytes present, as a streaming size is.
        {"waveDataCut", cut(wave, wave.size() - 1), SoundFileKind::Wave},
        {"waveStreamingSize", withSizes(wave, 0xFFFFFFFFu, 0xFFFFFFFFu), SoundFileKind::Wave},
        {"waveStreamingSizeHalf", withSizes(wave, 0x80000000u, 0x80000000u), SoundFileKind::Wave},
        {"waveDataBeforeFormat", dataBeforeFormat(wave), SoundFileKind::Unknown},
        {"waveHeaderOnly", cut(wave, 12), SoundFileKind::Unknown},
        {"waveFormatUnknown", changed(wave, 20, 0x55), SoundFileKind::Unknown},
        {"waveNoChannels", changed(wave, 22, 0), SoundFileKind::Unknown},
        {"waveChunkHuge", changed(wave, 19, 0xFF), SoundFileKind::Unknown},
        {"midiHeaderShort", changed(midi, 7, 2), SoundFileKind::Unknown},
        {"midiNoTracks", changed(midi, 11, 0), SoundFileKind::Unknown},
        {"midiTrackTooLong", changed(midi, 18, 0x80), SoundFileKind::Unknown},
        {"midiTruncated", cut(midi, midi.size() - 3), SoundFileKind::Unknown},
        {"midiFormat3", changed(midi, 9, 3), SoundFileKind::Unknown},
        // FluidSynth would look for the missing tracks, or refuse SMPTE timing, and its looping
        // player then retries for ever.
        {"midiMoreTracksCounted", changed(midi, 11, 2), SoundFileKind::Unknown},
        {"midiTrackCountHuge", changed(changed(midi, 10, 0x7F), 11, 0xFF), SoundFileKind::Unknown},
        {"midiSmpteTiming", changed(midi, 12, 0xE7), SoundFileKind::Unknown},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v'}, SoundFileKind::Unknown},
    };
}

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, OnlyWholeFilesAreTaken) {
    const ClassifyCase& c = GetParam();
    // The empty row passes a size of 0 with a data pointer that may be null, so classify must look
    // at the size before it reads.
    EXPECT_EQ(dmusic_files::classify(c.bytes.data(), c.bytes.size()), c.kind);
}

// GoogleTest needs these names to be unique and made of letters, digits and underscores, which a
// new row's name must respect.
INSTANTIATE_TEST_SUITE_P(Files, ClassifyTest, ::testing::ValuesIn(classifyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A format 0 file of one track holding `events` and an end of track.
std::vector<std::uint8_t> midiWithTrack(std::vector<std::uint8_t> events) {
    // The header's length is 6, then come format 0, one track and 96 ticks to the quarter note.
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    // Added before the length is written, so that the length counts these four bytes too: the
    // eight bytes of noteWithLength give a track of 12.
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    sound_files::putTag(out, "MTrk");
    sound_files::putBe(out, static_cast<std::uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
    return out;
}

// The two answers are kept apart because a file can be well formed and still silent, such as one
// holding only a rest. Rows that are not well formed expect false for both.
struct AudibleCase {
    const char* name;
    std::vector<std::uint8_t> events;
    bool wellFormed;
    bool audible;
};

class MidiEventsTest : public ::testing::TestWithParam<AudibleCase> {};

TEST_P(MidiEventsTest, OnlyNotesOverSomeLengthAreHandedToTheSynthesiser) {
    std::vector<std::uint8_t> file = midiWithTrack(GetParam().events);
    // Compares two truth values, so a malformed track only has to be something other than Midi.
    EXPECT_EQ(dmusic_files::classify(file.data(), file.size()) == SoundFileKind::Midi,
              GetParam().wellFormed);
    // Called for malformed files as well, so midiIsAudible has to turn them down itself and cannot
    // count on classify having been asked first.
    EXPECT_EQ(dmusic_files::midiIsAudible(file.data(), file.size()), GetParam().audible);
}

// In noteWithLength the key goes down at tick 0 and up 0x60 = 96 ticks later. In runningStatus the
// second event leaves out its 0x90, and velocity 0 makes it a note off. The delta 83 60 of
// onlyARest is 3 * 128 + 96 = 480 ticks with no note. noteWithoutLength meets the end of track at
// delta 0, so its note lasts no time. metaPastTheTrack claims 127 bytes where four are left, and
// deltaTooLong needs a fifth byte where MIDI allows four.
INSTANTIATE_TEST_SUITE_P(
    Tracks, MidiEventsTest,
    ::testing::Values(
        AudibleCase{"noteWithLength", {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00}, true, true},
        AudibleCase{"runningStatus", {0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00}, true, true},
        AudibleCase{"onlyARest", {0x83, 0x60, 0xFF, 0x01, 0x00}, true, false},
        AudibleCase{"noteWithoutLength", {0x00, 0x90, 0x3C, 0x40}, true, false},
        AudibleCase{"velocityZeroOnly", {0x00, 0x90, 0x3C, 0x00, 0x60, 0xC0, 0x05}, true, false},
        AudibleCase{"sysexAndMeta",
                    {0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x51, 0x03, 0x07,
                     0xA1, 0x20, 0x00, 0x90, 0x40, 0x40, 0x60, 0x80, 0x40, 0x00},
                    true,
                    true},
        AudibleCase{"dataWithoutStatus", {0x00, 0x3C, 0x40}, false, false},
        AudibleCase{"metaPastTheTrack", {0x00, 0xFF, 0x01, 0x7F}, false, false},
        AudibleCase{"deltaTooLong", {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, false, false},
        AudibleCase{"systemMessage", {0x00, 0xF3, 0x01}, false, false},
        // What FluidSynth refuses to load: meta events of fixed length at another length,
        // escaped bytes and running status over system exclusive messages.
        AudibleCase{"tempoShort",
                    {0x00, 0xFF, 0x51, 0x01, 0x07, 0x00, 0x90, 0x40, 0x40, 0x60, 0x80, 0x40, 0x00},
                    false,
                    false},
        AudibleCase{"timeSignatureLong",
                    {0x00, 0xFF, 0x58, 0x05, 4, 2, 24, 8, 0, 0x00, 0x90, 0x40, 0x40, 0x60, 0x80,
                     0x40, 0x00},
                    false,
                    false},
        AudibleCase{"keySignatureShort", {0x00, 0xFF, 0x59, 0x01, 0x00}, false, false},
        AudibleCase{"smpteOffsetShort", {0x00, 0xFF, 0x54, 0x04, 0, 0, 0, 0}, false, false},
        AudibleCase{"escapedBytes", {0x00, 0xF7, 0x01, 0xF8}, false, false},
        AudibleCase{"runningStatusAfterSysex",
                    {0x00, 0x90, 0x3C, 0x40, 0x60, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0x3C, 0x00},
                    false,
                    false},
        AudibleCase{"runningStatusAfterMeta",
                    {0x00, 0x90, 0x3C, 0x40, 0x60, 0xFF, 0x01, 0x00, 0x00, 0x3C, 0x00},
                    true,
                    true},
        AudibleCase{"endOfTrackWithData",
                    {0x00, 0x90, 0x3C, 0x40, 0x60, 0xFF, 0x2F, 0x01, 0x00},
                    false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16Test, ConvertsToUtf8) {
    EXPECT_EQ(dmusic_files::utf16ToUtf8(u"se001.wav"), "se001.wav");
    EXPECT_EQ(dmusic_files::utf16ToUtf8(u"音"), "\xE9\x9F\xB3");
    // U+1F3B5 lies outside the 16-bit range, so the input is the surrogate pair D83C DFB5, which
    // must join into one four-byte sequence rather than two of three bytes.
    EXPECT_EQ(dmusic_files::utf16ToUtf8(u"\U0001F3B5"), "\xF0\x9F\x8E\xB5");
    const char16_t lone[] = {0xD800, 'a', 0};
    // A high surrogate with no partner becomes U+FFFD, and the letter after it must survive. The
    // expected text is split in two because a hex escape takes every hex digit that follows, and
    // `a` is one.
    EXPECT_EQ(dmusic_files::utf16ToUtf8(lone),
              "\xEF\xBF\xBD"
              "a");
}

// A performance, a loader searching a temporary folder, and three effect paths.
class DirectMusicLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The hooks' state outlives a single test, so forced failures and recorded starts are
        // cleared before anything is created.
        platform_hooks::clearFailures();
        dmusic_hooks::clearSegmentStarts();
        ASSERT_FALSE(scratch.root().empty());
        folder = scratch.root();
        // The capitals on disk differ from the names the tests ask for, which matters on a
        // case-sensitive file system.
        sound_files::write((folder / "Se001.WAV").string(), sound_files::wave());
        sound_files::write((folder / "theme.mid").string(), sound_files::midi());
        sound_files::write((folder / "loop.wav").string(), sound_files::wave());

        // Must come before the first CoCreateInstance, and is paired with the CoUninitialize in
        // TearDown.
        ASSERT_EQ(CoInitialize(nullptr), S_OK);
        void* created = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                   IID_IDirectMusicPerformance8, &created),
                  S_OK);
        performance = static_cast<IDirectMusicPerformance8*>(created);
        ASSERT_EQ(
            performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_SHARED_STEREOPLUSREVERB,
                                   64, DMUS_AUDIOF_ALL, nullptr),
            S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC,
                                   IID_IDirectMusicLoader8, &created),
                  S_OK);
        loader = static_cast<IDirectMusicLoader8*>(created);
        std::string narrow = folder.string();
        // Each byte becomes one UTF-16 unit, which gives the same path as long as the folder's
        // name is ASCII.
        std::u16string wide(narrow.begin(), narrow.end());
        ASSERT_EQ(loader->SetSearchDirectory(GUID_DirectMusicAllTypes, wide.c_str(), FALSE), S_OK);
    }

    // Segments and the path go first, while the performance is still open; then it is closed, the
    // loader and performance are released, and COM ends last, after the last object made through
    // it.
    void TearDown() override {
        for (IDirectMusicSegment8* segment : segments) {
            segment->Release();
        }
        if (path != nullptr) {
            path->Release();
        }
        performance->CloseDown();
        loader->Release();
        performance->Release();
        CoUninitialize();
    }

    // The fixture keeps the returned reference and releases it in TearDown, so a test must not
    // release the segment unless it also takes it out of `segments`. A failed load returns null
    // and stores nothing.
    IDirectMusicSegment8* load(const char16_t* name, HRESULT expected = S_OK) {
        void* segment = nullptr;
        EXPECT_EQ(loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                             name, &segment),
                  expected);
        if (segment != nullptr) {
            segments.push_back(static_cast<IDirectMusicSegment8*>(segment));
        }
        return static_cast<IDirectMusicSegment8*>(segment);
    }

    TempFolder scratch{"zur-dmusic"};
    fs::path folder;
    IDirectMusicPerformance8* performance = nullptr;
    IDirectMusicLoader8* loader = nullptr;
    // Null unless a test creates a path; TearDown then releases it.
    IDirectMusicAudioPath8* path = nullptr;
    std::vector<IDirectMusicSegment8*> segments;
};

TEST_F(DirectMusicLayerTest, LoaderFindsNamesWithoutRegardToCase) {
    EXPECT_NE(load(u"se001.wav"), nullptr);
    EXPECT_NE(load(u"THEME.MID"), nullptr);
    EXPECT_EQ(load(u"missing.wav", DMUS_E_LOADER_FAILEDOPEN), nullptr);
}

TEST_F(DirectMusicLayerTest, RecordingsWithStreamingSizesLoad) {
    for (std::uint32_t size : {0x80000000u, 0xFFFFFFFFu}) {
        // The same name is rewritten and loaded again while the first segment is still held, so
        // the second pass has to cope with a file that changed under its name.
        sound_files::write((folder / "stream.wav").string(),
                           withSizes(sound_files::wave(), size, size));
        EXPECT_NE(load(u"stream.wav"), nullptr) << size;
    }
}

TEST_F(DirectMusicLayerTest, EffectsAreRecordedWithTheirPathsVolume) {
    IDirectMusicSegment8* effect = load(u"se001.wav");
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, 8, TRUE, &path),
              S_OK);
    // Volumes are in hundredths of a decibel, so this is -10.66 dB, and a duration of 0 applies it
    // at once.
    ASSERT_EQ(path->SetVolume(-1066, 0), S_OK);
    ASSERT_EQ(performance->PlaySegmentEx(effect, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr,
                                         nullptr, path),
              S_OK);
    const auto& starts = dmusic_hooks::segmentStarts();
    // Stops the test here if nothing was recorded, since the lines below index the first entry.
    ASSERT_EQ(starts.size(), 1u);
    // The recorded name is the one asked for, not the `Se001.WAV` found on disk.
    EXPECT_EQ(starts[0].fileName, "se001.wav");
    EXPECT_TRUE(starts[0].secondary);
    EXPECT_EQ(starts[0].pathIndex, 0);
    EXPECT_EQ(starts[0].pathVolume, -1066);
    // A secondary segment plays beside the music and must not be reported as the music.
    EXPECT_EQ(dmusic_hooks::playingMusic(), "");
}

TEST_F(DirectMusicLayerTest, QueuedMusicWaitsBehindTheLoopingPiece) {
    IDirectMusicSegment8* theme = load(u"theme.mid");
    IDirectMusicSegment8* loop = load(u"loop.wav");
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(loop, nullptr);
    // Without endless repeats the theme could run out by itself and let the queued piece in before
    // the checks.
    theme->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
    // With no primary segment playing, a queued one starts at once.
    performance->PlaySegmentEx(theme, nullptr, nullptr, DMUS_SEGF_QUEUE, 0, nullptr, nullptr,
                               nullptr);
    EXPECT_EQ(dmusic_hooks::playingMusic(), "theme.mid");
    performance->PlaySegmentEx(loop, nullptr, nullptr, DMUS_SEGF_QUEUE, 0, nullptr, nullptr,
                               nullptr);
    EXPECT_EQ(dmusic_hooks::playingMusic(), "theme.mid");
    // A queued request is recorded as well, marked as not started yet, so the list holds requests
    // and not only sounding pieces.
    EXPECT_FALSE(dmusic_hooks::segmentStarts().back().startedNow);

    // Stopping the piece that plays lets the queued one start at the next use.
    performance->Stop(theme, nullptr, 0, 0);
    // Naming the stopped piece a second time must not stop the one that took its place.
    performance->Stop(theme, nullptr, 0, 0);
    EXPECT_EQ(dmusic_hooks::playingMusic(), "loop.wav");

    // A null segment means everything, so no queued piece may follow.
    performance->Stop(nullptr, nullptr, 0, 0);
    EXPECT_EQ(dmusic_hooks::playingMusic(), "");
}

TEST_F(DirectMusicLayerTest, TheSoundfontIsReadOnceForAllPiecesOfARun) {
    ASSERT_TRUE(dmusic_hooks::audioOutputOpen());
    EXPECT_LE(dmusic_hooks::mixerBufferFrames(), 512);
    // The same notes under a second name, so that two separate segments are played.
    sound_files::write((folder / "other.mid").string(), sound_files::midi());
    IDirectMusicSegment8* theme = load(u"theme.mid");
    IDirectMusicSegment8* other = load(u"other.mid");
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(other, nullptr);
    theme->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
    // Read after both loads, and compared as a difference because earlier tests may have raised
    // the count. The single read expected below must therefore come from playing, not from loading
    // the pieces.
    const int before = dmusic_hooks::soundFontLoads();
    for (IDirectMusicSegment8* piece : {theme, other, theme}) {
        // Flags of 0 make each piece a primary segment that replaces the one before, so the theme,
        // played last, is what remains.
        performance->PlaySegmentEx(piece, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(dmusic_hooks::playingMusic(), "theme.mid");
    EXPECT_EQ(dmusic_hooks::soundFontLoads() - before, 1);
}

TEST_F(DirectMusicLayerTest, ReleasingAPlayingEffectIsSafe) {
    IDirectMusicSegment8* effect = load(u"se001.wav");
    ASSERT_NE(effect, nullptr);
    // Keeps the effect sounding, so that the release below happens in the middle of playback.
    effect->SetRepeats(DMUS_SEG_REPEAT_INFINITE);
    performance->PlaySegmentEx(effect, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr, nullptr,
                               nullptr);
    effect->Release();
    // The reference was given up on the line above; left in the list, it would be released a
    // second time by TearDown.
    segments.clear();
    EXPECT_EQ(performance->Stop(nullptr, nullptr, 0, 0), S_OK);
}

// Uses no fixture, because COM must not be initialised at the start. A CoInitialize left unpaired
// by an earlier test in the same process would make the first check fail.
TEST(ComTest, InstancesNeedComAndKnownClasses) {
    void* created = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC,
                               IID_IDirectMusicLoader8, &created),
              static_cast<HRESULT>(0x800401F0u));
    EXPECT_EQ(created, nullptr);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // S_FALSE says COM was already initialised, but the call still counts and needs a
    // CoUninitialize of its own, hence the two at the end.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    // A GUID that names a file type, not a class that can be created.
    EXPECT_TRUE(FAILED(CoCreateInstance(GUID_StandardMIDIFile, nullptr, CLSCTX_INPROC,
                                        IID_IDirectMusicLoader8, &created)));
    // Here the class is known, but it is asked for an interface that belongs to another class.
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC,
                                        IID_IDirectMusicPerformance8, &created)));
    CoUninitialize();
    CoUninitialize();
}

}  // namespace
