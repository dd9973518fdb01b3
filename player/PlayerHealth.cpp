#include "player/PlayerHealth.h"

#include <algorithm>
#include <cmath>

#include "ads/BigBanner.h"
#include "analytics/AMAnalytics.h"
#include "analytics/Analytics.h"
#include "enemies/EnemyAI_Movement.h"
#include "level/EnemyCountManager.h"
#include "level/FinishingDoorScript.h"
#include "menus/SoundManager.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "player/PlayerSoundsManager.h"
#include "progress/ForSpawnHearts.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr float kHeartThreshold = 40;    // health at or below which the heart drops
constexpr float kBossBarSeconds = 0.5f;  // the boss bar slides to the new fraction
constexpr float kThrowSeconds = 5;       // how long a dead enemy is pushed before it freezes
constexpr float kCoinsLifetime = 5;
constexpr float kLosePanelDelay = 3;
// An enemy faces exactly ±110° once its turn is done; a model in mid-turn gets no push.
constexpr float kFacingYaw = 110;
constexpr float kYawTolerance = 0.01f;

void show(const Ref<Object>& o, bool on) {
    if (Object* obj = o.get()) obj->setActive(on);
}

// Euler yaw in (-180, 180].
float signedYaw(const Object& o) {
    float y = o.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
}
}  // namespace

Object& PlayerHealth::owner() const { return player ? *player : object(); }

void PlayerHealth::playOwnerSound(int num) const {
    if (auto* sounds = owner().get<PlayerSoundsManager>()) sounds->playerSound(num);
}

void PlayerHealth::start() {
    currentHealth = ownerIs("Player") ? static_cast<float>(prefs().getInt(keys::HpObtain)) : maxHealth;
    // The fighter comes from a template: the level's heart dropper is found in the scene it joins.
    if (ownerIs("Player") && !_spawnHearts)
        _spawnHearts = Ref<ForSpawnHearts>(world().findObjectOfType<ForSpawnHearts>());
}

void PlayerHealth::takeDamage(float damage) {
    currentHealth -= damage;
    const bool isEnemy = ownerIs("Enemy"), isPlayer = ownerIs("Player");
    // The player's full health is the saved "HpObtain", read at each hit (an upgrade applies at once).
    const float full = isPlayer ? static_cast<float>(prefs().getInt(keys::HpObtain)) : maxHealth;
    const float fraction = currentHealth / full;  // IEEE: 0/0 is NaN, which fails the test below

    // An overkill (negative fraction) or a broken full health skips the bar, blood and sound.
    if (fraction >= 0) {
        if (isEnemy) {
            if (Object* bar = _HealthBar.get()) bar->transform().setLocalScale({fraction, 1, 0});
            show(enemyHealthBar, true);
            if (isBoss) {
                show(enemyHealthBar, false);
                if (Image* img = fillHealth.get())
                    tween::fillAmount(*img, fraction, {.time = kBossBarSeconds, .ease = EaseType::linear});
            }
            if (ParticleSystem* blood = _enemyBloodpart.get()) blood->play();
        } else if (isPlayer) {
            if (Image* bar = _HealthBarUI.get()) bar->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
            if (ParticleSystem* blood = _playerBloodpart.get(); blood && blood->isStopped()) blood->play();
            // Skipped while the fighter is still sounding, so rapid hits do not stack the grunt.
            auto* sounds = owner().get<PlayerSoundsManager>();
            if (sounds && !(sounds->sound && sounds->sound->isPlaying())) {
                sounds->playerSound(4);
                if (SoundManager* sm = SoundManager::instance.get()) sm->vibration();
            }
            if (!isSpawnHeart && currentHealth <= kHeartThreshold) {
                if (ForSpawnHearts* hearts = _spawnHearts.get()) hearts->SpawnHearts();
                isSpawnHeart = true;
            }
        }
    }

    // Runs on every hit at or below 0: an enemy's death is guarded by its isDead, the player's is not.
    if (currentHealth <= 0) {
        Die();
        if (isEnemy) {
            if (Object* bar = _HealthBar.get()) bar->transform().setLocalScale({0, 1, 0});
        } else if (isPlayer) {
            if (Image* bar = _HealthBarUI.get()) bar->fillAmount = 0;
        }
    }
}

void PlayerHealth::Die() {
    Object& o = owner();
    if (o.compareTag("Enemy")) {
        auto* enemy = o.get<EnemyAI_Movement>();
        if (!enemy) {
            log::message("PlayerHealth on '" + o.name() + "': an enemy needs EnemyAI_Movement to die");
            return;
        }
        if (enemy->isDead) return;
        ThrowDirection();
        killcount();
        enemy->isDead = true;
        if (Animator* a = _playerAnim.get()) a->play("Dead");
        playOwnerSound(0);
        if (Object* coins = CoinsEmitter.get()) {
            coins->setActive(true);
            world().destroy(*coins, kCoinsLifetime);
        }
    } else if (o.compareTag("Player")) {
        // Once per death, as for an enemy: further blows on the body offer, sound and report nothing.
        auto* p = o.get<Player>();
        if (p && p->isDead) return;
        youLose();
        if (p) p->isDead = true;
        playOwnerSound(3);
        if (Animator* a = _playerAnim.get()) a->play("Dead");
    }
}

void PlayerHealth::ThrowDirection() {
    Object& o = owner();
    isThrow = true;
    if (auto* body = o.get<Rigidbody2D>()) body->addImpulse({0, _UpForce * body->getMass()});
    if (auto* box = o.get<BoxCollider2D>()) box->setEnabled(false);
    if (auto* circle = o.get<CircleCollider2D>()) circle->setEnabled(false);
    throwEndsAt_ = world().time() + kThrowSeconds;
    startRoutine(delayforEnemy(kThrowSeconds));
}

void PlayerHealth::killcount() {
    if (EnemyCountManager* counter = EnemyCountManager::instance.get()) counter->Increment();
}

void PlayerHealth::update() {
    if (!isThrow || !zombieModel) return;
    // Backwards against the facing: an enemy facing left (110°) goes right, one facing right goes left.
    float yaw = signedYaw(*zombieModel);
    float push = 0;
    if (std::fabs(yaw - kFacingYaw) < kYawTolerance)
        push = _throwSpeed;
    else if (std::fabs(yaw + kFacingYaw) < kYawTolerance)
        push = -_throwSpeed;
    if (push != 0)
        if (auto* body = owner().get<Rigidbody2D>()) body->addImpulse({push, 0});
}

void PlayerHealth::onEnable() {
    if (isThrow) startRoutine(delayforEnemy(static_cast<float>(std::max(0.0, throwEndsAt_ - world().time()))));
}

Routine PlayerHealth::delayforEnemy(float seconds) {
    co_await wait(seconds);
    Object& o = owner();
    if (auto* body = o.get<Rigidbody2D>()) {
        // A kinematic body keeps its speed: stopped, or it would drift (colliders off) for good.
        body->setVelocity({0, 0});
        body->setKinematic(true);
        body->setFreeze(false, true);
    }
    isThrow = false;
    // Its patrol would otherwise walk the body back from wherever the throw left it.
    o.setActive(false);
}

void PlayerHealth::youLose() {
    Object& o = owner();
    o.setLayer(layers::nameToLayer("Default"));
    Player* p = o.get<Player>();
    if (p) p->isMove = true;
    if (!ischeckRevive) {
        // First death of this character: the offer. The enemies vanish while it is open.
        show(RevivePanel, true);
        if (BigBanner* banner = BigBanner::instance.get()) banner->bannerBigBannerShow();
        if (EnemyCountManager* counter = EnemyCountManager::instance.get()) show(counter->EnemiesParent, false);
        return;
    }
    // The loss is confirmed: the controls go at once, the lose panel comes 3 s later. Only once: the
    // decline and the countdown's end may both get here.
    if (lossConfirmed_) return;
    lossConfirmed_ = true;
    startRoutine(delayforpanel());
    if (CameraController* cc = CameraController::instance.get())
        if (Camera* cam = cc->cam.get())
            if (auto* camAnim = cam->object().get<Animator>()) camAnim->setEnabled(true);
    if (p) {
        for (const Ref<Object>& b : p->fightBtns) show(b, false);
        for (const Ref<Object>& b : p->moveBtns) show(b, false);
    }
}

Routine PlayerHealth::delayforpanel() {
    co_await wait(kLosePanelDelay);
    SoundManager::play(3);
    if (FinishingDoorScript* door = FinishingDoorScript::instance.get()) show(door->losePanel, true);
    const std::string& scene = world().sceneName();
    Analytics::GA_ProgFailed("LevelLose", scene);
    if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("LevelLose", scene);
    if (EnemyCountManager* counter = EnemyCountManager::instance.get())
        for (const Ref<EnemyAI_Movement>& e : counter->_EnemiesList)
            if (EnemyAI_Movement* enemy = e.get()) enemy->object().setActive(false);
}

}  // namespace ff
