#include "content/Content.h"

#include "content/Scenes.h"

namespace ff {

void registerContent() {
    static bool done = false;
    if (done) return;
    done = true;
    registerScenes();
}

}  // namespace ff
