// The one notice a player gets when the game cannot save: once in a session, the first frame after the
// saved state stops keeping writes (a full disk, an I/O error, no save file at all), a short banner says
// that the progress is kept in memory for now. Its object is made to survive scene loads.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class SaveFailureNotice : public Behaviour {
public:
    static constexpr const char* kText = "存档失败，进度暂存于内存";
    Ref<Object> banner;    // shown for `seconds`, then hidden
    Ref<Text> label;       // where kText is written
    float seconds = 6.0f;  // of game time

    SaveFailureNotice() { setHooks(kUpdate); }

    void update() override;

private:
    bool shown_ = false;
    float left_ = 0;
};

}  // namespace ff
