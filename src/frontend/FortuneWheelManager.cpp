/*
 * Spends one turn from Data_Store per spin, turns the wheel and pays the prize. TurnWheel draws
 * the sector and sets _finalAngle, so the result is fixed before the wheel moves. fixedUpdate then
 * eases the wheel there and, at the end, reduces the angle and calls GiveAwardByAngle, which looks
 * up the prize and hands it to RewardCoins. _isStarted marks a running spin; the close button is
 * hidden for its length and RewardCoins shows it again.
 */
#include "frontend/FortuneWheelManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"

using namespace platform;

namespace {

// Five whole turns before the wheel settles on the drawn sector.
constexpr float kFullTurns = 1800;

// Stop angles in 30-degree steps; the picture puts the prize of angle a where the pointer meets it after a
// turn of -a degrees.
constexpr std::array<float, 12> kStopAngles{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
// Keys are the negated stop angles, with 0 standing for 360, and must match what fixedUpdate
// leaves in _startAngle; a stop angle without an entry here would pay 0.
constexpr std::array<std::pair<int, int>, 12> kPrizes{{{-30, 12000},
                                                       {-60, 11000},
                                                       {-90, 10000},
                                                       {-120, 9000},
                                                       {-150, 8000},
                                                       {-180, 7000},
                                                       {-210, 6000},
                                                       {-240, 5000},
                                                       {-270, 4000},
                                                       {-300, 3000},
                                                       {-330, 2000},
                                                       {0, 1000}}};

int storeTurns() {
    return Data_Store::Instance.call([](const Data_Store& store) { return store.TotalSpinTurns; });
}

}  // namespace

void FortuneWheelManager::start() {
    TotalTurns = storeTurns();
    showTurns();
    setTurnButtonInteractable(TotalTurns > 0);
}

void FortuneWheelManager::TurnWheel() {
    // Locked before anything else, so a second press cannot redraw the sector in mid-spin.
    setTurnButtonInteractable(false);
    CloseBtn.call(&GameObject::setActive, false);
    if (TotalTurns < 1) {
        TurnButton.call(&GameObject::setActive, true);
        return;
    }
    _currentLerpRotationTime = 0;
    _sectorsAngles.assign(kStopAngles.begin(), kStopAngles.end());
    // The upper bound is exclusive, so the index runs from 0 to 11 and fits _sectorsAngles.
    const int drawn = Random::current().range(0, static_cast<int>(_sectorsAngles.size()));
    // Negative, so the wheel turns toward smaller angles: a drawn 90 gives -(90 + 1800) = -1890,
    // which later reduces to -90 and pays 10000.
    _finalAngle = -(_sectorsAngles[static_cast<std::size_t>(drawn)] + kFullTurns);
    _isStarted = true;
    Data_Store::Instance.call(&Data_Store::ConsumeSpinTurns, 1);
    // Read again after the turn is consumed; RewardCoins decides from this copy whether another
    // spin is offered.
    TotalTurns = storeTurns();
    showTurns();
}

void FortuneWheelManager::fixedUpdate() {
    if (!_isStarted) {
        return;
    }
    _currentLerpRotationTime += Time::deltaTime();
    if (_currentLerpRotationTime > kSpinSeconds) {
        // Holding the time at the full length makes s exactly 1 below, so the wheel lands on the
        // drawn angle however late this step comes.
        _currentLerpRotationTime = kSpinSeconds;
        _isStarted = false;
        // The same visual position as the final angle, so the next spin starts where this one stopped. A
        // drawn 360 reduces to -0, which would read as "-0"; adding 0 makes it a plain 0.
        _startAngle = std::fmod(_finalAngle, 360.0f) + 0.0f;
        GiveAwardByAngle();
    }
    const float s = smootherstep(_currentLerpRotationTime / kSpinSeconds);
    Circle.call([&](GameObject& wheel) {
        // On the last step _startAngle is already the reduced angle; with s at 1 it cancels out
        // and _finalAngle remains.
        wheel.transform().setEulerAngles({0, 0, _startAngle + (_finalAngle - _startAngle) * s});
    });
}

float FortuneWheelManager::smootherstep(float u) {
    // Starts and ends with no speed; halfway, u = 0.5 gives 0.125 * (0.5 * -12 + 10) = 0.5.
    return std::clamp(u * u * u * (u * (6 * u - 15) + 10), 0.0f, 1.0f);
}

int FortuneWheelManager::prizeOf(int reducedAngle) {
    const auto* found = std::find_if(kPrizes.begin(), kPrizes.end(),
                                     [&](const auto& entry) { return entry.first == reducedAngle; });
    return found != kPrizes.end() ? found->second : 0;
}

void FortuneWheelManager::GiveAwardByAngle() {
    // Relies on fixedUpdate having reduced _startAngle first; the stop angles are whole numbers,
    // so the cast to int loses nothing.
    RewardCoins(prizeOf(static_cast<int>(_startAngle)));
}

void FortuneWheelManager::RewardCoins(int awardCoins) {
    youGot.call([&](Text& label) { label.text = displayNumber(awardCoins); });
    // Paid before the total is read below, so the label is filled from the store as it stands
    // after the payment.
    Data_Store::Instance.call(&Data_Store::PurchasCoins, static_cast<float>(awardCoins));
    if (const Data_Store* store = Data_Store::Instance.get()) {
        TotalCoinsText.call([&](Text& label) { label.text = displayNumber(store->totalScore); });
    }
    youGotPanel.call(&GameObject::setActive, true);
    CloseBtn.call(&GameObject::setActive, true);
    // With no turn left the button stays locked.
    if (TotalTurns > 0) {
        setTurnButtonInteractable(true);
    }
}

void FortuneWheelManager::ShowSpinWheel() {
    spinWheelPanel.call(&GameObject::setActive, true);
}

void FortuneWheelManager::CloseSpinPanel() {
    spinWheelPanel.call(&GameObject::setActive, false);
}

void FortuneWheelManager::Updatebuttons() {
    showTurns();
}

void FortuneWheelManager::setTurnButtonInteractable(bool interactable) {
    if (GameObject* button = TurnButton.get()) {
        if (Button* widget = button->getComponent<Button>()) {
            widget->interactable = interactable;
        }
    }
}

void FortuneWheelManager::showTurns() {
    // Taken from the store, not from TotalTurns, so Updatebuttons can refresh the label after the
    // store has changed elsewhere.
    SpinTurnCount.call([](Text& label) { label.text = displayNumber(storeTurns()); });
}

REGISTER_TYPE(FortuneWheelManager) {
    type.field("watchVideo", &FortuneWheelManager::watchVideo)
        .field("TurnButton", &FortuneWheelManager::TurnButton)
        .field("SpinTurnCount", &FortuneWheelManager::SpinTurnCount)
        .field("youGotPanel", &FortuneWheelManager::youGotPanel)
        .field("youGot", &FortuneWheelManager::youGot)
        .field("TotalCoinsText", &FortuneWheelManager::TotalCoinsText)
        .field("_isStarted", &FortuneWheelManager::_isStarted)
        .field("_sectorsAngles", &FortuneWheelManager::_sectorsAngles)
        .field("_finalAngle", &FortuneWheelManager::_finalAngle)
        .field("_startAngle", &FortuneWheelManager::_startAngle)
        .field("_currentLerpRotationTime", &FortuneWheelManager::_currentLerpRotationTime)
        .field("Circle", &FortuneWheelManager::Circle)
        .field("TotalTurns", &FortuneWheelManager::TotalTurns)
        .field("spinWheelPanel", &FortuneWheelManager::spinWheelPanel)
        .field("CloseBtn", &FortuneWheelManager::CloseBtn)
        .operation("TurnWheel", &FortuneWheelManager::TurnWheel)
        .operation("ShowSpinWheel", &FortuneWheelManager::ShowSpinWheel)
        .operation("CloseSpinPanel", &FortuneWheelManager::CloseSpinPanel)
        .operation("Updatebuttons", &FortuneWheelManager::Updatebuttons)
        .operation("GiveAwardByAngle", &FortuneWheelManager::GiveAwardByAngle)
        .operation("RewardCoins", &FortuneWheelManager::RewardCoins)
        .property("enabled", &FortuneWheelManager::enabled, &FortuneWheelManager::setEnabled);
}
