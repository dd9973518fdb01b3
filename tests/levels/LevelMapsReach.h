// Where a fighter can get to in a level map by walking and jumping: a search over standing places,
// each tried with walks and jumps (with and without the air jump, at several moments, drifting or
// not) simulated against the map's solid boxes. The fighter's numbers come from the game itself.
#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/maps.h"

namespace ff::test {

struct FighterMoves {
    float jump = 0, airJump = 0;  // launch speeds of the jump and the air jump, units/s
    float speed = 0;              // walking speed, units/s
    float gravity = 0;            // the fall's pull on the fighter, units/s² (positive)
    Vec2 box{0.9f, 1.9f};         // body box, its bottom at the feet
};

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class LevelReach {
public:
    LevelReach(const maps::MapData& map, const FighterMoves& f) : f_(f) {
        bottom_ = map.origin.y;
        for (const maps::MapLayer& l : map.layers)
            for (const maps::SolidRect& r : l.solids)
                addSolid({r.min.x, r.min.y, r.min.x + r.size.x, r.min.y + r.size.y});
        for (const maps::MapLayer& l : map.layers)
            for (const maps::MapObject& o : l.objects) {
                const Box b{o.pos.x, o.pos.y, o.pos.x + o.size.x, o.pos.y + o.size.y};
                if (o.cls == "Ground" || o.cls == "Platform") addSolid(b);
                if (o.cls == "Spikes" || o.cls == "OutBoundary") hazards_.push_back(b);
                if (o.cls == "Lift") addLift(map, o, b);
            }
    }

    // Every standing place reached from the feet position `start`.
    void search(Vec2 start) {
        std::vector<Vec2> open;
        auto visit = [&](Vec2 p) {
            p.x = std::round(p.x * 4) / 4;
            if (seen_.insert({int(std::lround(p.x * 4)), int(std::lround(p.y * 100))}).second) {
                reached_.push_back(p);
                open.push_back(p);
            }
        };
        if (auto landed = fall(start, 0, 0)) visit(*landed);
        while (!open.empty()) {
            const Vec2 p = open.back();
            open.pop_back();
            for (int dir : {-1, 1}) {
                const Vec2 step{p.x + dir * 0.25f, p.y};
                if (hits(body(step)) || hurts(body(step))) continue;
                if (standing(step))
                    visit(step);
                else if (auto landed = fall(step, dir, 0))
                    visit(*landed);
            }
            for (int dir : {-1, 0, 1})
                for (float airAt : {-1.0f, 0.1f, 0.2f, 0.33f, 0.45f, 0.6f})
                    for (float driftFrom : {0.0f, 0.4f}) {
                        if (dir == 0 && driftFrom > 0) continue;
                        if (auto landed = jump(p, dir, airAt, driftFrom)) visit(*landed);
                    }
            for (const Lift& l : lifts_)
                for (const Box& b : l.stops)
                    if (std::fabs(b.y1 - p.y) < 0.02f && p.x > b.x0 - 0.3f && p.x < b.x1 + 0.3f)
                        for (const Box& other : l.stops) visit({(other.x0 + other.x1) * 0.5f, other.y1});
        }
    }

    // A reached standing place within `dx` of the point, at its height (or up to `above` over it).
    bool reached(Vec2 at, float dx, float above = 0.1f) const {
        for (const Vec2& p : reached_)
            if (std::fabs(p.x - at.x) <= dx && p.y > at.y - 0.1f && p.y < at.y + above) return true;
        return false;
    }
    // The top of a solid box under the point, at its height: ground that something can stand on.
    bool onGround(Vec2 at) const {
        for (const Box& s : solids_)
            if (std::fabs(s.y1 - at.y) < 0.05f && at.x >= s.x0 - 0.01f && at.x <= s.x1 + 0.01f &&
                !hits({at.x - 0.01f, at.y + 0.02f, at.x + 0.01f, at.y + 0.1f}))
                return true;
        return false;
    }
    size_t places() const { return reached_.size(); }

private:
    struct Lift {
        std::vector<Box> stops;  // the lift at the ends of its path and between
    };
    static constexpr float kDt = 1.0f / 60.0f;

    void addSolid(Box b) {
        solids_.push_back(b);
        for (int x = int(std::floor(b.x0)); x <= int(std::floor(b.x1)); ++x) columns_[x].push_back(solids_.size() - 1);
    }
    void addLift(const maps::MapData& map, const maps::MapObject& o, Box b) {
        Vec2 travel;
        if (const maps::Property* p = o.property("path"))
            if (const maps::MapObject* path = map.object(p->i); path && path->points.size() >= 2)
                travel = path->points.back() - path->points.front();
        Lift l;
        for (int k = 0; k <= 4; ++k) {
            const float t = k / 4.0f;
            l.stops.push_back({b.x0 + travel.x * t, b.y0 + travel.y * t, b.x1 + travel.x * t, b.y1 + travel.y * t});
        }
        lifts_.push_back(l);
    }

    Box body(Vec2 feet) const {
        return {feet.x - f_.box.x * 0.5f, feet.y, feet.x + f_.box.x * 0.5f, feet.y + f_.box.y};
    }
    bool hits(const Box& b) const {
        for (int x = int(std::floor(b.x0)); x <= int(std::floor(b.x1)); ++x) {
            auto it = columns_.find(x);
            if (it == columns_.end()) continue;
            for (size_t i : it->second)
                if (solids_[i].overlaps(b)) return true;
        }
        return false;
    }
    bool hurts(const Box& b) const {
        for (const Box& h : hazards_)
            if (h.overlaps(b)) return true;
        return false;
    }
    // Something under the feet: a solid's or a lift's top within a hair.
    bool standing(Vec2 feet) const {
        return hits({feet.x - f_.box.x * 0.5f, feet.y - 0.05f, feet.x + f_.box.x * 0.5f, feet.y}) ||
               liftUnder(feet, 0.05f);
    }
    const Box* liftUnder(Vec2 feet, float depth) const {
        for (const Lift& l : lifts_)
            for (const Box& b : l.stops)
                if (feet.y >= b.y1 - 0.001f && feet.y - depth <= b.y1 && feet.x + f_.box.x * 0.5f > b.x0 &&
                    feet.x - f_.box.x * 0.5f < b.x1)
                    return &b;
        return nullptr;
    }

    // Flight from p with upward speed vy: walking `dir` from driftFrom seconds on, the air jump at airAt
    // (never when negative). Where it lands, or nothing when it dies or never lands.
    std::optional<Vec2> flight(Vec2 p, float vy, int dir, float airAt, float driftFrom) const {
        bool airJumped = airAt < 0;
        for (float t = 0; t < 4.0f; t += kDt) {
            if (!airJumped && t >= airAt) vy = f_.airJump, airJumped = true;
            if (t >= driftFrom) {
                const Vec2 moved{p.x + dir * f_.speed * kDt, p.y};
                if (!hits(body(moved))) p = moved;
            }
            vy -= f_.gravity * kDt;
            const Vec2 next{p.x, p.y + vy * kDt};
            if (vy < 0)
                if (const Box* lift = liftUnder(p, p.y - next.y)) return Vec2{p.x, lift->y1};
            if (hits(body(next))) {
                if (vy > 0) {
                    vy = 0;  // a bump of the head
                    continue;
                }
                float top = p.y;  // settle onto what is under the feet
                while (top > next.y && !hits(body({p.x, top - 0.01f}))) top -= 0.01f;
                for (const Box& s : solids_)
                    if (std::fabs(s.y1 - top) < 0.02f && s.overlaps(body({p.x, top - 0.02f}))) top = s.y1;
                if (hurts(body({p.x, top}))) return std::nullopt;
                return Vec2{p.x, top};
            }
            p = next;
            if (hurts(body(p)) || p.y < bottom_ - 5) return std::nullopt;
        }
        return std::nullopt;
    }
    std::optional<Vec2> fall(Vec2 p, int dir, float driftFrom) const { return flight(p, 0, dir, -1, driftFrom); }
    std::optional<Vec2> jump(Vec2 p, int dir, float airAt, float driftFrom) const {
        return flight(p, f_.jump, dir, airAt, driftFrom);
    }

    FighterMoves f_;
    float bottom_ = 0;
    std::vector<Box> solids_, hazards_;
    std::vector<Lift> lifts_;
    std::map<int, std::vector<size_t>> columns_;
    std::set<std::pair<int, int>> seen_;
    std::vector<Vec2> reached_;
};

}  // namespace ff::test
