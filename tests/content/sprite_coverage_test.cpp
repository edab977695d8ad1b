// Every sprite id the game draws has a frame in the texture sets loaded where it is drawn, so a
// missing image fails here instead of showing an invisible actor.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "actors/effect_data.h"
#include "actors/hero_animations.h"
#include "actors/hero_attack_data.h"
#include "content_reader.h"

using namespace content_test;

namespace {

// Only the bytes a to z change, by 0x20 ('h' 0x68 becomes 'H' 0x48); digits, dots and other bytes
// pass as they are. Both findSet calls get their name through here, while failure messages keep
// the spelling of the caller.
std::string upper(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
    return name;
}

// The frames a scene registers, as the texture manager does it: sets in load order, textures
// in table order, the first registration of an id winning. Ids registered again by another
// texture are collected as clashes.
struct SceneFrames {
    std::map<std::uint32_t, std::string> owner;  // id -> set and texture
    std::vector<std::string> clashes;
    std::vector<std::string> missingSets;
};

// A set that is not in the table is noted and skipped, so the sets after it still register and one
// run can report missing sets, clashes and missing frames together.
SceneFrames framesOf(const std::vector<std::string>& setNames) {
    SceneFrames frames;
    for (const std::string& name : setNames) {
        const TextureSetInfo* set = gameTextureTable().findSet(upper(name));
        if (!set) {
            frames.missingSets.push_back(name);
            continue;
        }
        for (const auto& [file, texture] : set->textures)
            for (const auto& [id, rect] : texture.sprites) {
                // emplace leaves an existing entry alone: for an id seen before, added is false
                // and at points to the first owner, which the clash line then names.
                auto [at, added] = frames.owner.emplace(id, name + " " + file);
                // The label is the set name as spelt plus the texture file. A set listed twice in
                // one spelling makes no clash, but "hero.csv" beside "Hero.csv" would, since both
                // find the same set under different labels.
                if (!added && at->second != name + " " + file)
                    frames.clashes.push_back(std::to_string(id) + " in " + at->second + " and " +
                                             name + " " + file);
            }
    }
    return frames;
}

// A line holds a scene name and then its ids. Lines with the same scene name add up to one set, so
// a long list may be split over several lines.
std::map<std::string, std::set<int>> drawnByScene() {
    std::ifstream in(std::string(ZUR_TEST_DATA_DIR) + "/drawn_sprites.txt");
    std::map<std::string, std::set<int>> scenes;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string scene, rest;
        words >> scene;
        std::getline(words, rest);
        std::set<int> ids = parseIds(rest);
        scenes[scene].insert(ids.begin(), ids.end());
    }
    return scenes;
}

// A null table adds nothing, and the walk ends after 32 pairs even without an end mark. For {12,
// 4, 13, 4, 14, -1} it adds 12, 13 and 14; for {12, 4, 13, 4, 0, 0} only 12 and 13.
void addSequence(std::set<int>& ids, const std::int32_t* sequence) {
    // (sprite, frames) pairs up to the holding pair (frames -1) or the loop mark (frames 0).
    for (int i = 0; sequence && i < 64; i += 2) {
        // Inserting comes before the end check because the holding pair still shows its sprite.
        // The first number of a loop mark is not taken as a sprite, and a negative sprite is
        // passed over without ending the walk.
        if (sequence[i + 1] != 0 && sequence[i] >= 0)
            ids.insert(sequence[i]);
        if (sequence[i + 1] <= 0)
            break;
    }
}

// The sprite ids in the code's own animation tables.
std::set<int> idsOfTheCodesTables() {
    std::set<int> ids;
    for (const std::int32_t* sequence : heroAnimations)
        addSequence(ids, sequence);
    for (const std::int32_t* sequence : effectAnimations)
        addSequence(ids, sequence);
    for (const HeroAttackKind& kind : heroAttackKinds)
        addSequence(ids, kind.animation);
    ids.insert(kGaugeWaveSprite);
    for (int digit = 0; digit < 10; ++digit)
        ids.insert(kFirstDigitSprite + digit);
    return ids;
}

void expectCovered(const std::set<int>& ids, const std::vector<std::string>& sets,
                   const std::string& where) {
    SceneFrames frames = framesOf(sets);
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty vector here or in the next check.
    EXPECT_TRUE(frames.missingSets.empty()) << where << ": set " << frames.missingSets.front();
    EXPECT_TRUE(frames.clashes.empty()) << where << ": " << frames.clashes.front();
    std::string missing;
    for (int id : ids)
        if (!frames.owner.count(static_cast<std::uint32_t>(id)))
            missing += " " + std::to_string(id);
    EXPECT_TRUE(missing.empty()) << where << " has no frame for sprites" << missing;
}

}  // namespace

TEST(SpriteCoverage, TitleSpritesAreInItsSets) {
    // The map is a temporary, but it lives until the end of this full expression, so the reference
    // to its set stays valid during the call.
    expectCovered(drawnByScene()["title"], {"System.csv", "SystemTitle.csv"}, "title");
}

TEST(SpriteCoverage, GallerySpritesAreInItsSet) {
    expectCovered(drawnByScene()["gallery"], {"systemCGMode.csv"}, "gallery");
}

TEST(SpriteCoverage, EveryStageHasTheFramesOfTheGameAndOfTheCodesTables) {
    Archive stages;
    ASSERT_EQ(stages.open(gamePath("ZUR.stg").c_str()), Archive::Ok);
    // Copied, since the map returned by the call is gone after this statement and the set is
    // extended below.
    std::set<int> ids = drawnByScene()["game"];
    std::set<int> fromCode = idsOfTheCodesTables();
    // Guards the walk over the tables: if it ended early or found little, the stage checks below
    // would pass while testing almost nothing.
    ASSERT_GT(fromCode.size(), 100u);
    ids.insert(fromCode.begin(), fromCode.end());
    for (const std::string& name : stageNames()) {
        ByteBuffer buffer;
        ASSERT_EQ(stages.read(name.c_str(), buffer), Archive::Ok) << name;
        std::vector<std::string> sets = {"system.csv", "hero.csv"};
        for (const std::string& set : stageTextureSets({buffer.begin(), buffer.end()}))
            sets.push_back(set);
        expectCovered(ids, sets, name);
    }
}

TEST(SpriteCoverage, EverySpriteOfTheListIsInTheTable) {
    std::ifstream in(std::string(ZUR_CONTENT_SOURCE_DIR) + "/sprites.txt");
    int listed = 0;
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find gives npos and substr keeps the whole line. A line left with fewer
        // than two words is skipped below, so the ids must be written as one word without blanks.
        std::istringstream words(line.substr(0, line.find('#')));
        std::string ids, set;
        if (!(words >> ids >> set))
            continue;
        const TextureSetInfo* info = gameTextureTable().findSet(upper(set));
        ASSERT_NE(info, nullptr) << set;
        for (int id : parseIds(ids)) {
            bool found = false;
            for (const auto& [file, texture] : info->textures)
                found = found || texture.sprites.count(static_cast<std::uint32_t>(id));
            EXPECT_TRUE(found) << id << " in " << set;
            ++listed;
        }
    }
    // Counts ids, not lines. If the list cannot be opened the loop never runs, and this check is
    // what makes the test fail.
    EXPECT_GT(listed, 300);
}
