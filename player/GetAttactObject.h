// A trigger that writes the name of every enemy entering it to the log (for laying out levels).
#pragma once

#include "platform/scene.h"

namespace ff {

class GetAttactObject : public Behaviour {
public:
    GetAttactObject() { setHooks(0); }
    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ff
