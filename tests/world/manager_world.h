// The application's services for the actor manager tests: a stage with a floor and the hero
// placed on it. With the enemy, drop and boss lists empty a frame starts the stage clear, so
// tests keep one of them filled unless they test the clear.
#pragma once

#include <cstdint>
#include <memory>

#include "program/application.h"
#include "support/stage_builder.h"
#include "test_actors.h"

namespace manager_test {

// 40 by 20 tiles, solid from row 15 (y 480) down; the hero stands at x 400.
constexpr std::int32_t kFloorY = 480;
constexpr std::int32_t kHeroX = 400;
constexpr std::int32_t kHeroY = kFloorY - 63;

class ManagerWorld {
  public:
    ManagerWorld() : app(std::make_unique<Application>()) {
        application = app.get();
        app->actors.create();
        stage_builder::Stage stage(40, 20);
        for (std::int32_t row = kFloorY / 32; row < 20; ++row) {
            stage.fillRow(row, 1);
        }
        stage.attributes[1].collision = 3;
        stage.heroX = kHeroX;
        stage.heroY = kHeroY;
        test_actors::load(app->stageMap, app->actors, stage);
    }
    ~ManagerWorld() { application = nullptr; }
    ManagerWorld(const ManagerWorld&) = delete;
    ManagerWorld& operator=(const ManagerWorld&) = delete;

    std::int32_t step() {
        app->graphics.clearAllLayers();
        app->graphics.clearFillLists();
        return app->actors.update();
    }

    ActorManager& actors() { return app->actors; }
    Hero& hero() { return app->actors.getHero(); }
    StageMap& map() { return app->stageMap; }

  private:
    std::unique_ptr<Application> app;
};

}  // namespace manager_test
