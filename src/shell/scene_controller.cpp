// The scene stack and its one pending request, carried out after each frame.
#include "shell/scene_controller.h"

namespace {

Scene* constructNoScene(std::int32_t) {
    return nullptr;
}

}  // namespace

SceneController::SceneController(SceneConstructor construct)
    : construct(construct ? construct : constructNoScene) {}

SceneController::~SceneController() {
    requestQuit();
    applyRequest();
}

void SceneController::requestReplace(SceneId id) {
    request = SceneRequest::Replace;
    requestedScene = static_cast<std::int32_t>(id);
}

void SceneController::requestPush(SceneId id) {
    request = SceneRequest::Push;
    requestedScene = static_cast<std::int32_t>(id);
}

void SceneController::requestPushKeep(SceneId id) {
    request = SceneRequest::PushKeep;
    requestedScene = static_cast<std::int32_t>(id);
}

void SceneController::requestPop() {
    request = SceneRequest::Pop;
}

void SceneController::requestQuit() {
    request = SceneRequest::Quit;
}

void SceneController::deleteTopScene() {
    // The entry forgets its scene before the destructor runs, so that a destructor that looks
    // at the stack never sees a half-destroyed scene.
    Scene* scene = stack.back().scene;
    stack.back().scene = nullptr;
    delete scene;
}

bool SceneController::applyRequest() {
    SceneRequest pending = request;
    std::int32_t scene = requestedScene;
    // Replace, PushKeep and Pop act on the top; on an empty stack there is none to act on.
    switch (pending) {
        case SceneRequest::Replace:
            if (!stack.empty()) {
                deleteTopScene();
                stack.pop_back();
            }
            createScene(scene);
            break;
        case SceneRequest::Push:
            createScene(scene);
            break;
        case SceneRequest::PushKeep:
            if (!stack.empty()) {
                deleteTopScene();
            }
            createScene(scene);
            break;
        case SceneRequest::Pop:
            if (!stack.empty()) {
                deleteTopScene();
                stack.pop_back();
            }
            createScene(0);
            break;
        case SceneRequest::Quit:
            while (!stack.empty()) {
                deleteTopScene();
                stack.pop_back();
            }
            break;
        case SceneRequest::None:
            break;
    }
    // Cleared only now: a request that a scene's constructor or destructor made above is dropped.
    request = SceneRequest::None;
    requestedScene = 0;
    if (stack.empty()) {
        return false;
    }
    if (stack.back().scene == nullptr) {
        createScene(0);
    }
    // A rebuilt entry whose number has no scene class leaves the stack shorter.
    while (!stack.empty() && stack.back().scene == nullptr) {
        stack.pop_back();
        createScene(0);
    }
    return !stack.empty();
}

void SceneController::createScene(std::int32_t id) {
    if (id == static_cast<std::int32_t>(SceneId::EventThenTitle)) {
        stack.push_back(SceneEntry{static_cast<std::int32_t>(SceneId::Title), nullptr});
        stack.push_back(SceneEntry{static_cast<std::int32_t>(SceneId::Event), nullptr});
        return;
    }
    Scene* scene = id != 0 ? construct(id) : nullptr;
    if (scene == nullptr) {
        if (stack.empty() || stack.back().scene != nullptr) {
            return;
        }
        id = stack.back().id;
        stack.pop_back();
        scene = construct(id);
        if (scene == nullptr) {
            // Nothing can be built from this number; the entry is left as it was.
            stack.push_back(SceneEntry{id, nullptr});
            return;
        }
    }
    stack.push_back(SceneEntry{id, scene});
}

void SceneController::update() {
    stack.back().scene->update();
}

MessageFetchFunction SceneController::messageFetcher() const {
    return stack.back().scene->messageFetch;
}
