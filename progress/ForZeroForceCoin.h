// A coin stops where it lands: touching the "IsGrounded" layer zeroes its velocity. Other ground lets
// it slide on.
#pragma once

#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class ForZeroForceCoin : public Behaviour {
public:
    ForZeroForceCoin() { setHooks(0); }
    void onCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace ff
