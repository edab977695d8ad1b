// The stack of scenes: only the top one runs; scenes leave one pending request that is carried
// out after the frame, and entries may wait unloaded to be rebuilt from their number.
#pragma once

#include <cstdint>
#include <deque>

#include "shell/scene.h"

enum class SceneRequest : std::int32_t {
    None = 0,
    Replace = 1,
    Push = 2,
    PushKeep = 3,  // drop the current scene object but keep its entry, then push
    Pop = 4,
    Quit = 5,  // pop all
};

enum class SceneId : std::int32_t {
    Rebuild = 0,  // as createScene's argument: rebuild the top entry when it is unloaded
    Boot = 1,
    Title = 2,
    Game = 3,
    Event = 4,
    CGMode = 5,
    EventThenTitle = 254,  // two unloaded entries, Title below Event
    Idle = 255,
};

struct SceneEntry {
    std::int32_t id;
    Scene* scene;  // owned; nullptr while the entry is unloaded
};

// Builds the scene of a number; nullptr for a number without a scene class.
using SceneConstructor = Scene* (*)(std::int32_t id);

class SceneController {
  public:
    // `construct` is the game's factory (program/scene_factory.h); tests give their own scenes.
    // Without one no number has a scene.
    explicit SceneController(SceneConstructor construct = nullptr);
    ~SceneController();
    SceneController(const SceneController&) = delete;
    SceneController& operator=(const SceneController&) = delete;

    // Each setter overwrites the pending request; the last one before applyRequest wins.
    void requestReplace(SceneId id);
    void requestPush(SceneId id);
    void requestPushKeep(SceneId id);
    void requestPop();
    void requestQuit();

    // Carries out the pending request; false when the stack is empty afterwards.
    bool applyRequest();
    // Creates the scene of `id` and pushes its entry; 0 (and unknown numbers) rebuild the top.
    void createScene(std::int32_t id);

    // The top scene's update and message fetch; the caller guarantees a loaded top.
    void update();
    MessageFetchFunction messageFetcher() const;

    const std::deque<SceneEntry>& entries() const { return stack; }
    SceneRequest pendingRequest() const { return request; }
    std::int32_t pendingScene() const { return requestedScene; }

  private:
    void deleteTopScene();

    SceneConstructor construct;
    std::deque<SceneEntry> stack;
    SceneRequest request = SceneRequest::None;
    std::int32_t requestedScene = 0;
};
