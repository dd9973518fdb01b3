/*
 * Spawns a heart at a random drop point and marks the first one free. The saved FirstHealth value
 * remembers that across sessions, and it is written only once a heart exists, so a failed spawn
 * does not use up the free one.
 */
#include "progress/ForSpawnHearts.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/PickUpTrigger.h"
#include "progress/SaveKeys.h"

namespace ff {

void ForSpawnHearts::SpawnHearts() {
    if (Positions.empty()) {
        log::message("ForSpawnHearts on '" + object().name() + "': no drop points to drop a heart at");
        return;
    }
    randNumber = world().randomRange(0, static_cast<int>(Positions.size()));
    Object* point = Positions[static_cast<size_t>(randNumber)].get();
    // An unset entry in the list drops the heart at this object's own position.
    const Vec3 at = point ? point->transform().position() : transform().position();
    Object* heart = world().instantiate(Heart, at);
    heart2 = Ref<Object>(heart);
    if (!heart) return;
    if (prefs().getInt(keys::FirstHealth) == 0) {
        prefs().setInt(keys::FirstHealth, 1);
        // Before the trigger's first frame, so its video badge is never shown.
        if (heart->transform().childCount() > 0)
            if (auto* trigger = heart->transform().child(0)->object().get<PickUpTrigger>()) trigger->IsFree = true;
    }
}

}  // namespace ff
