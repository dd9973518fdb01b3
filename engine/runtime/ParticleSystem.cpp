// The particle system's simulation: bursts and a steady rate of particles flying out from the object,
// ageing, falling by their gravity and dying at the end of their life.
#include <cmath>
#include <memory>
#include <vector>

#include <random>

#include "platform/render.h"

namespace ff {

struct ParticleSystem::Impl {
    std::vector<Particle> particles;
    bool emitting = false;
    float emitTime = 0;
    float emitDebt = 0;
};

// Updated only while it emits or has particles in flight: a level holds many idle ones.
ParticleSystem::ParticleSystem() : impl_(std::make_unique<Impl>()) { setHooks(0); }
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::isStopped() const { return !impl_->emitting && impl_->particles.empty(); }
bool ParticleSystem::isPlaying() const { return impl_->emitting; }
const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const { return impl_->particles; }

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    impl_->emitting = true;
    impl_->emitTime = 0;
    impl_->emitDebt = 0;
    setHooks(kUpdate);
    emit(burst);
}

void ParticleSystem::stop() { impl_->emitting = false; }

namespace {
// Effects draw from their own stream: how many sparks a chest or a trail throws must not change the
// gameplay's random choices (an enemy's next waypoint), so a level plays the same with or without them.
float effectRandom(float lo, float hi) {
    static std::mt19937 rng{20261224u};
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}
}  // namespace

void ParticleSystem::emit(int n) {
    Vec3 origin = transform().position();
    for (int i = 0; i < n; ++i) {
        float a = effectRandom(0.0f, 6.2831853f);
        float s = speed * effectRandom(0.4f, 1.0f);
        impl_->particles.push_back(
            {origin.xy(), {std::cos(a) * s, std::sin(a) * s}, 0, lifetime * effectRandom(0.7f, 1.0f)});
    }
}

void ParticleSystem::update() {
    Impl& d = *impl_;
    float dt = world().deltaTime();
    for (auto& p : d.particles) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos = p.pos + p.vel * dt;
    }
    std::erase_if(d.particles, [](const Particle& p) { return p.age >= p.life; });
    if (!d.emitting) {
        if (d.particles.empty()) setHooks(0);
        return;
    }
    d.emitTime += dt;
    if (rate > 0) {
        d.emitDebt += rate * dt;
        int n = static_cast<int>(d.emitDebt);
        d.emitDebt -= n;
        emit(n);
    }
    if (d.emitTime >= duration) {
        if (loop) {
            d.emitTime = 0;
            emit(burst);
        } else {
            d.emitting = false;
        }
    }
}

}  // namespace ff
