#pragma once
// The story tab of the side-story album: the chapter list of one side story and hero. The
// list itself comes with the side-story album screens; what the reward movies need of it is
// the rebuild request.
class SideStoryAlbumStoryTableView {
public:
    // Raised after a movie watched to the end, so that the list asks the lock state again;
    // the list clears it when it is built and on its per-frame update.
    static bool reqForceReload;
};
