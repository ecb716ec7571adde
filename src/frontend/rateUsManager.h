#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

// The star-rating panel: pressing a star lights it and all before it; OK sends a good rating to the store
// page and remembers that the player has rated.
class rateUsManager : public platform::Behaviour {
  public:
    std::string yellowStar;
    std::string blackStar;
    std::vector<platform::Ref<platform::Button>> btns;
    // The lowest star index that sends the player to the store.
    int yourLimit = 0;
    int ratedStars = 0;
    bool press = false;
    int RatingCollected = 0;
    // The store's details page of a package: the address up to its "id=" and the game's own package.
    std::string storeDetailsAddress;
    std::string packageName;

    void start() override;

    void rateUs(int star);
    void ok();
    void remindMeLater();
};
