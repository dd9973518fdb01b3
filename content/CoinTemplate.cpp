/*
 * Builds one complete coin in the given world and returns a reference to it, looking up the layers
 * and setting the two collision exceptions again on each call.
 */
#include "content/CoinTemplate.h"

#include "content/Build.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "progress/ForZeroForceCoin.h"

namespace ff {

Object& buildCoin(World& w) {
    const int coinLayer = layers::define("Coin");
    layers::setCollision(coinLayer, layers::define("Enemy"), false);
    layers::setCollision(coinLayer, coinLayer, false);
    Object& coin = build::object(w, "Coin");
    coin.setTag("Coins");
    coin.setLayer(coinLayer);
    auto& body = coin.add<Rigidbody2D>();
    body.mass = 1;  // the (0, 10) throw is 10 units/s up
    body.freezeRotation = true;
    auto& circle = coin.add<CircleCollider2D>();
    // The circle is 0.6 across, so it sits just inside the 0.64 picture.
    circle.radius = 0.3f;
    circle.friction = 0.6f;
    auto& sr = coin.add<SpriteRenderer>();
    sr.sprite = Sprite{"world/coin_0"};
    sr.size = {0.64f, 0.64f};
    sr.sortingOrder = 6;
    coin.add<ForZeroForceCoin>();
    return coin;
}

}  // namespace ff
