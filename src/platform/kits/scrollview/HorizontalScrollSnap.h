#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The UI kit's paged scroll view: pages side by side in a content strip that is dragged sideways and, on
// release, snaps to the nearest page. Every page stays live; only the strip moves.
class HorizontalScrollSnap : public Behaviour {
  public:
    std::vector<Ref<GameObject>> pages;
    // The strip that holds the pages; its x is -(scroll position × pageWidth).
    Ref<GameObject> content;
    float pageWidth = 1920;
    // The page shown before the first frame (clamped to the pages).
    int StartingScreen = 0;
    int currentPage = 0;
    // In pages: 0 is the first page, 1.5 halfway between the second and the third.
    float scrollPosition = 0;
    bool dragging = false;

    void start() override;

    void BeginDrag();
    // Moves the strip by a distance in pages (positive towards later pages), kept within the pages.
    void Drag(float pagesMoved);
    // Ends the drag on the nearest page.
    void Release();
    void NextScreen();
    void PreviousScreen();
    // Refused, with one error line, for a page that does not exist.
    void GoToScreen(int page);

  private:
    [[nodiscard]] int lastPage() const;
    void place();
};

}  // namespace platform
