#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"

bool SideStoryAlbumStoryTableView::reqForceReload = false;
