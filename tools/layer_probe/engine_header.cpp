#include "engine/physics/PhysicsImpl.h"
