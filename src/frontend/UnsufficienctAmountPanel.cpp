/*
 * Tells the player which item ran short, guided by three stored flags that the caller sets before
 * ShowUnsuffienPanel reads them. Opening stops time; closing restarts it and clears the flags,
 * ready for the next shortage. The per-item video buttons rewrite the flags for their own item
 * and, when offline, bring up the no-network panel through the connection behaviour. start must
 * run first, because it publishes share, through which other screens open the panel.
 */
#include "frontend/UnsufficienctAmountPanel.h"

#include <cstddef>
#include <optional>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Positions in itmeIcons, so that list must keep this order.
constexpr std::size_t kHealthIcon = 0;
constexpr std::size_t kGrenadeIcon = 1;
constexpr std::size_t kCoinsIcon = 2;

}  // namespace

void UnsufficienctAmountPanel::start() {
    share = this;
    // The scene is searched only when no connection behaviour has registered yet; one that
    // registers later still takes precedence in connection().
    if (ConnectionavailabiltyModified::share.empty()) {
        _instance = Engine::current().world().findObjectOfType<ConnectionavailabiltyModified>();
    }
}

void UnsufficienctAmountPanel::ShowUnsuffienPanel() {
    // With more than one flag set, health wins over grenades and grenades over coins.
    std::optional<std::size_t> icon;
    if (Prefs::getInt(PrefKeys::Health) == 1) {
        icon = kHealthIcon;
    } else if (Prefs::getInt(PrefKeys::Gernades) == 1) {
        icon = kGrenadeIcon;
    } else if (Prefs::getInt(PrefKeys::Coins) == 1) {
        icon = kCoinsIcon;
    }
    // With no flag set, or too short a list, the image keeps its sprite and the panel still opens.
    // With two icons, coins (index 2) fails this test and is logged.
    if (icon && *icon < itmeIcons.size()) {
        TargetImage.call([&](Image& image) { image.sprite = itmeIcons[*icon]; });
    } else if (icon) {
        Log::error("insufficient-funds panel \"{}\": itmeIcons has no icon {} (it holds {})",
                   gameObject().id(), *icon, itmeIcons.size());
    }
    thisPanel.call(&GameObject::setActive, true);
    Time::setTimeScale(0);
}

void UnsufficienctAmountPanel::closeUnsuffienPanel() {
    thisPanel.call(&GameObject::setActive, false);
    // Sets 1 whatever the scale was before the panel opened.
    Time::setTimeScale(1);
    // A flag left at 1 would affect the next shortage: an old health flag would outrank a new
    // grenade one.
    Prefs::setInt(PrefKeys::Health, 0);
    Prefs::setInt(PrefKeys::Gernades, 0);
    Prefs::setInt(PrefKeys::Coins, 0);
}

ConnectionavailabiltyModified* UnsufficienctAmountPanel::connection() const {
    if (ConnectionavailabiltyModified* registered = ConnectionavailabiltyModified::share.get()) {
        return registered;
    }
    return _instance.get();
}

void UnsufficienctAmountPanel::offer(int health, int grenades, int coins) {
    // All three are written, so a flag from an earlier offer can't outrank this one.
    Prefs::setInt(PrefKeys::Coins, coins);
    Prefs::setInt(PrefKeys::Health, health);
    Prefs::setInt(PrefKeys::Gernades, grenades);
    ConnectionavailabiltyModified* check = connection();
    // With no connection behaviour at all, the flags are still set but no panel is raised.
    if (check != nullptr && !check->InternetConectionAvailable()) {
        check->ShowNonetworkPanel();
    }
}

void UnsufficienctAmountPanel::WatchVide() {
    ConnectionavailabiltyModified* check = connection();
    const bool online = check != nullptr && check->InternetConectionAvailable();
    if (online && AdReady) {
        return;
    }
    // A registered behaviour shows its panel while this one stays open. Without one, this panel
    // closes first, which restarts time and clears the flags, and the behaviour found at start is
    // used.
    if (ConnectionavailabiltyModified* registered = ConnectionavailabiltyModified::share.get()) {
        registered->ShowNonetworkPanel();
        return;
    }
    closeUnsuffienPanel();
    _instance.call(&ConnectionavailabiltyModified::ShowNonetworkPanel);
}

void UnsufficienctAmountPanel::WatchVidecoins() {
    offer(0, 0, 1);
}

void UnsufficienctAmountPanel::WatchVide_Grenade() {
    offer(0, 1, 0);
}

void UnsufficienctAmountPanel::WatchVide_Health() {
    offer(1, 0, 0);
}

REGISTER_TYPE(UnsufficienctAmountPanel) {
    type.field("thisPanel", &UnsufficienctAmountPanel::thisPanel)
        .field("_WatchVideoBtn", &UnsufficienctAmountPanel::_WatchVideoBtn)
        .instance("share", &UnsufficienctAmountPanel::share)
        .field("AdReady", &UnsufficienctAmountPanel::AdReady)
        .field("_instance", &UnsufficienctAmountPanel::_instance)
        .field("itmeIcons", &UnsufficienctAmountPanel::itmeIcons)
        .field("TargetImage", &UnsufficienctAmountPanel::TargetImage)
        .operation("ShowUnsuffienPanel", &UnsufficienctAmountPanel::ShowUnsuffienPanel)
        .operation("closeUnsuffienPanel", &UnsufficienctAmountPanel::closeUnsuffienPanel)
        .operation("WatchVide", &UnsufficienctAmountPanel::WatchVide)
        .operation("WatchVidecoins", &UnsufficienctAmountPanel::WatchVidecoins)
        .operation("WatchVide_Grenade", &UnsufficienctAmountPanel::WatchVide_Grenade)
        .operation("WatchVide_Health", &UnsufficienctAmountPanel::WatchVide_Health);
}
