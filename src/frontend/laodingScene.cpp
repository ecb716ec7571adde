/*
 * Loads the configured scene in a task begun by start, copying the load's progress to the bar once
 * a frame and letting the new scene in when the load reaches its held level.
 */
#include "frontend/laodingScene.h"

#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using namespace platform;

void laodingScene::start() {
    startTask(Loading());
}

Task laodingScene::Loading() {
    Log::log("Code over Loading");
    Log::log("No error over");
    AsyOp = Engine::current().scenes().loadSceneAsync(LoadingSceneIndex);
    AsyOp->setAllowSceneActivation(false);
    while (!AsyOp->isDone()) {
        _LoadingBar.call(&Image::setFillAmount, AsyOp->progress());
        // The load holds at its plateau until allowed: the bar jumps to full and the scene follows.
        if (AsyOp->progress() >= SceneLoad::kHeldProgress) {
            _LoadingBar.call(&Image::setFillAmount, 1.0f);
            AsyOp->setAllowSceneActivation(true);
        }
        // Gives the frame back after each pass; without it the loop would spin without letting the
        // engine draw the bar.
        co_await NextFrame{};
    }
}

REGISTER_TYPE(laodingScene) {
    type.field("_LoadingBar", &laodingScene::_LoadingBar)
        .field("LoadingSceneIndex", &laodingScene::LoadingSceneIndex)
        .task("Loading", &laodingScene::Loading);
}
