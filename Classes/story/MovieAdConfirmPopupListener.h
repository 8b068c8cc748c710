#pragma once
// Told when the player chose to watch the reward movie the offer proposed; the offer has
// already closed by then.
class MovieAdConfirmPopupListener {
public:
    virtual ~MovieAdConfirmPopupListener() = default;
    virtual void onMoviePlay() = 0;
};
