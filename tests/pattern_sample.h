// Samples of what an enemy fires in one update, written as table rows: each
// shot's class, spawn point, picture, hit radius, speed and direction (in
// degrees, either on the screen or turned from the line to the ship).
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/enemy_fixture.h"

namespace enemytest {

// Where the enemy tests keep the ship.
constexpr float kShipX = 400.0f;
constexpr float kShipY = 700.0f;

enum class Aim { Screen, Ship };

struct ShotWant {
    const char* type;
    int x, y;
    int image;
    float radius;
    double speed;
    double degrees;  // the direction of flight; with Aim::Ship, turned from the line to the ship
    Aim aim = Aim::Screen;
};

struct PatternSample {
    const char* name;
    std::function<EnemyBase*()> make;
    int frame;  // the update sampled, counted from 0
    std::vector<ShotWant> shots;
};
inline void PrintTo(const PatternSample& s, std::ostream* os) { *os << s.name; }

// The direction from a spawn point to the ship, in degrees.
inline double degreesToShip(float x, float y) { return std::atan2(kShipY - y, kShipX - x) / kDeg; }

// A shot's direction against the one wanted, in degrees from -180 to 180.
inline double turnBetween(double gotDegrees, double wantDegrees) {
    return std::remainder(gotDegrees - wantDegrees, 360.0);
}

// Checks one fired shot against what was wanted.
inline void expectShot(const Fired& f, const ShotWant& w) {
    EXPECT_EQ(f.type, w.type);
    EXPECT_EQ(f.x, w.x);
    EXPECT_EQ(f.y, w.y);
    EXPECT_EQ(f.image, w.image);
    EXPECT_EQ(f.radius, w.radius);
    EXPECT_NEAR(std::hypot(f.vx, f.vy), w.speed, 1e-4);
    const double want = w.aim == Aim::Ship ? degreesToShip(f.x, f.y) + w.degrees : w.degrees;
    EXPECT_NEAR(turnBetween(std::atan2(f.vy, f.vx) / kDeg, want), 0.0, 1e-3);
}

// Runs the enemy to the sampled update and checks what it fired there.
inline void expectSample(const PatternSample& s) {
    EnemyBase* enemy = s.make();
    ASSERT_NE(addEnemy(enemy), nullptr);
    std::vector<Fired> got;
    for (const Fired& f : runEnemy(enemy, s.frame + 1))
        if (f.frame == s.frame) got.push_back(f);
    ASSERT_EQ(enemy->alive, 1);
    ASSERT_EQ(got.size(), s.shots.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        expectShot(got[i], s.shots[i]);
    }
}

}  // namespace enemytest
