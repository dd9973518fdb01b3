/*
 * Filters trigger entries by the "Enemy" tag and logs the entering object's name.
 */
#include "player/GetAttactObject.h"

#include "platform/log.h"
#include "platform/physics2d.h"

namespace ff {

void GetAttactObject::onTriggerEnter2D(Collider2D& other) {
    if (other.object().compareTag("Enemy")) log::message(other.object().name());
}

}  // namespace ff
