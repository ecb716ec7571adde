#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The main menu's buttons: the way to play, the menu's own screens, the store pages, share and quit.
class MainManueController : public platform::Behaviour {
  public:
    platform::ObjectRef CurrentPanel;
    platform::ObjectRef NextPanel;
    platform::ObjectRef SettingPanel;
    platform::ObjectRef StorePanel;
    platform::ObjectRef DailyRewardPanel;
    platform::ObjectRef SpinPanel;
    platform::ObjectRef ExitPanel;
    // The pages the online buttons open: the store's details page of a package (up to its "id="), the
    // store's page of a maker (likewise) and the privacy policy.
    std::string storeDetailsAddress;
    std::string developerPageAddress;
    std::string developerId;
    std::string privacyPolicyAddress;
    // What the phone reads from the running application: its package identifier and its product name.
    std::string packageName;
    std::string productName;

    void start() override;

    void PlayButton();
    void SettingButton();
    void DailyRewardPBtn();
    void SpinBtn();
    void StoreBtn();
    void RateUs();
    void MoreGames();
    void PrivacyButton();
    void ShareButtonClick();
    void QuitButton();
    void YesBtnClick();
    void NoBtnClick();

  private:
    // Opens the address when online; otherwise raises the no-network panel.
    void openOnline(const std::string& address) const;
    void showInsteadOfMenu(const platform::ObjectRef& panel) const;
};
