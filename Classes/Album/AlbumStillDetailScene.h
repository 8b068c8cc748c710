#pragma once
// One opened still of a hero's main story, full screen, with saving into the gallery folder:
// the still viewer (StillDetailLayer) showing "Album/Main/Still/still_<hero>_<NN>.jpg",
// saving the English high-definition picture "en/hd/Album/Main/Still/still_<hero>_<NN>.jpg"
// as "main_<hero>_<NN>.jpg", and going back to AlbumScene(hero) on its still tab.
#include "Classes/Album/StillDetailLayer.h"

class AlbumStillDetailScene : public StillDetailLayer {
public:
    // The result of the last save press of a main-album viewer that no frame has shown yet.
    static StillSaver::Result isShowPopup;

    // A new scene holding create(chara) tagged 10007 with still `still` (from 1); the scene
    // is empty when the layer cannot be made.
    static zorvi::Scene* scene(int chara, int still);
    // Null when init fails (a hero outside 0-3).
    static AlbumStillDetailScene* create(int chara);
    bool init(int chara) { return initViewer(chara); }

    // Only logs; no button is bound to it.
    void onBtnGoFaq(zorvi::Ref* sender);

protected:
    const char* logName() const override { return "AlbumStillDetailScene"; }
    std::string stillPicture() const override;
    std::string savedSource() const override;
    std::string savedFileName() const override;
    zorvi::Scene* albumScene() const override;
    StillSaver::Result& pendingResult() const override { return isShowPopup; }

private:
    // "<hero>_<NN>".
    std::string stillName() const;
};
