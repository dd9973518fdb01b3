// The in-world board that shows the level's kill count; the enemy count manager writes its text.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class CounterBoardScript : public Behaviour {
public:
    static inline Ref<CounterBoardScript> Instance;
    Ref<TextMesh> counterText;  // the board's text

    CounterBoardScript() { setHooks(0); }
    void awake() override { Instance = Ref<CounterBoardScript>(this); }
};

}  // namespace ff
