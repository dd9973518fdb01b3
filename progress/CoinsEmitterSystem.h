// A coin emitter (on an enemy or a chest): switched on, it throws a burst of maxCoins coins straight
// up, one every 0.07 s, each from one of its spawn points chosen at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace ff {

class CoinsEmitterSystem : public Behaviour {
public:
    int32_t coinsCount = 0;        // the coin about to be thrown in this burst; 1 when switched on
    int32_t maxCoins = 0;          // coins per burst (scene data)
    std::string Coin = "Coin";     // the coin template
    std::vector<Ref<Object>> pos;  // spawn points; the emitter itself when empty
    Ref<Object> gb;                // the emitter's parent, found when switched on
    Ref<Object> coins;             // the coin thrown last

    CoinsEmitterSystem() { setHooks(0); }
    void onEnable() override;  // starts a burst
    // Throws the next coin of a burst still running; after the burst it does nothing.
    void GenrateCoins();
    void CoinsGen();  // one coin now, the next 0.07 s later

    FF_METHODS(FF_METHOD(CoinsEmitterSystem, GenrateCoins))

private:
    Routine delayfor();
};

}  // namespace ff
