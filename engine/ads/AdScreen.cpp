/*
 * Holds one full-screen ad from begin until the button or a tick closes it, then tells the
 * callback whether the countdown had run out.
 */
#include "engine/ads/AdScreen.h"

#include <algorithm>

namespace ff {

bool AdScreen::begin(Fullscreen ad, std::function<void(bool)> ended) {
    if (current_) return false;
    current_ = std::move(ad);
    ended_ = std::move(ended);
    return true;
}

double AdScreen::secondsLeft(double now) const {
    if (!current_) return 0;
    return std::max(0.0, current_->shownAt + current_->duration - now);
}

void AdScreen::close() {
    if (!current_) return;
    bool watched = current_->completed;
    // The slot is emptied before the call, so a begin inside ended succeeds and its new callback
    // is not wiped.
    auto ended = std::move(ended_);
    current_.reset();
    ended_ = nullptr;
    if (ended) ended(watched);  // may start the next ad
}

void AdScreen::tick(double now, const AdSimSettings& settings) {
    if (!current_) return;
    double elapsed = now - current_->shownAt;
    // Set even without autoClose, so a later button press counts as watched.
    if (elapsed + 1e-9 >= current_->duration) current_->completed = true;
    if (!settings.autoClose) return;
    if (current_->watch == AdWatch::CloseEarly && elapsed + 1e-9 >= settings.closeEarlySeconds && !current_->completed)
        close();
    else if (current_->completed)
        close();
}

}  // namespace ff
