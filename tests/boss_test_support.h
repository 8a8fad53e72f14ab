// Shared pieces of the boss tests: a player shot that sits still where it is
// put, a step that runs one boss update outside the pool and clears
// whatever it fired, what a boss fired (class, picture, position, flight),
// the phase names a boss shows (one draw, or over a long run), and a fixture
// that brings one boss to the start of its fight.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "bosses/boss_base.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/world_fixture.h"

namespace bosstest {

// A player shot that stays where it is placed, with a chosen damage.
struct StillShot : PlayerBase {
    StillShot(float px, float py, int dmg) {
        x = px;
        y = py;
        damage = dmg;
        radius = 12.0f;
    }
    void update() override {}
    void draw() override {}
};

inline StillShot* shootAt(float px, float py, int dmg = 1) {
    auto* shot = new StillShot(px, py, dmg);
    EXPECT_NE(addPlayerShot(shot), nullptr);
    return shot;
}

// One update of a boss that is not pooled; the shots it fired are released
// and spent player shots swept, so long runs stay cheap.
inline void stepOutsidePool(BossBase& boss) {
    boss.update();
    releaseEnemyPool();
    sweepPlayerShots();
}

// The DrawRect lines of the trace (frame numbers cut off).
inline std::vector<std::string> rects() { return worldtest::callsOf("DrawRect"); }

// The width of a bar drawn in the trace: the x2 of the strip at rows 26..33,
// or -1 when no bar was drawn.
inline std::vector<int> barWidths() {
    std::vector<int> widths;
    for (const std::string& line : rects()) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (std::sscanf(line.c_str(), "DrawRect(%d, %d, %d, %d", &x1, &y1, &x2, &y2) == 4 &&
            y1 == 26 && y2 == 33)
            widths.push_back(x2);
    }
    return widths;
}

// The name of an enemy shot's class, or "other".
inline std::string shotClass(const EnemyBase& e) {
    struct Named {
        const std::type_info& type;
        const char* name;
    };
    static const Named names[] = {
        {typeid(emshot), "emshot"},         {typeid(emshot2), "emshot2"},
        {typeid(emshot5), "emshot5"},       {typeid(emshot5free), "emshot5free"},
        {typeid(emshot6to1), "emshot6to1"}, {typeid(emshot7), "emshot7"},
        {typeid(emshot8), "emshot8"},       {typeid(emshot11), "emshot11"},
        {typeid(emshot13), "emshot13"},     {typeid(emshot13str), "emshot13str"},
        {typeid(emshot14), "emshot14"},
    };
    for (const Named& n : names)
        if (typeid(e) == n.type) return n.name;
    return "other";
}

// A direction in whole degrees, 0..359.
inline int wholeDegrees(float vy, float vx) {
    const int d = static_cast<int>(std::lround(std::atan2(vy, vx) / kDegree));
    return ((d % 360) + 360) % 360;
}

// A shot in the enemy pool: its class, picture, position, speed, the
// direction of its flight and (accelerating shots) of its acceleration, and
// (circling shots) the drift of their centre.
struct FiredShot {
    std::string type;
    int image = 0;
    float x = 0.0f, y = 0.0f;
    float speed = 0.0f;
    int degrees = 0;
    int accelerationDegrees = -1;
    float driftX = 0.0f, driftY = 0.0f;
};

// Every shot now in the enemy pool, oldest first.
inline std::vector<FiredShot> firedShots() {
    std::vector<FiredShot> out;
    for (EnemyBase* e : enemyPool) {
        auto* s = dynamic_cast<emshot*>(e);
        if (s == nullptr) continue;
        FiredShot f{shotClass(*s),
                    s->image,
                    s->x,
                    s->y,
                    std::hypot(s->vx, s->vy),
                    wholeDegrees(s->vy, s->vx)};
        if (auto* a = dynamic_cast<emshot14*>(s))
            f.accelerationDegrees = wholeDegrees(a->accelerationY, a->accelerationX);
        if (auto* c = dynamic_cast<emshot13str*>(s)) {
            f.driftX = c->driftVx;
            f.driftY = c->driftVy;
        }
        out.push_back(f);
    }
    return out;
}

inline int countShots(const std::vector<FiredShot>& shots, const std::string& type, Bullet image) {
    return static_cast<int>(std::count_if(shots.begin(), shots.end(), [&](const FiredShot& s) {
        return s.type == type && s.image == slot(image);
    }));
}

// So many shots of one class and picture.
struct Volley {
    const char* type;
    Bullet image;
    int count;
};

// The frame fired exactly these volleys, nothing else.
inline void expectVolleys(const std::vector<FiredShot>& shots, const std::vector<Volley>& volleys) {
    int total = 0;
    for (const Volley& v : volleys) {
        EXPECT_EQ(countShots(shots, v.type, v.image), v.count) << v.type << " " << slot(v.image);
        total += v.count;
    }
    EXPECT_EQ(static_cast<int>(shots.size()), total);
}

// Draws the boss and adds the phase name it shows to `shown`, unless that
// is the last name there already.
inline void noteShownName(BossBase& boss, std::vector<std::string>& shown) {
    platform::clearRecordedCalls();
    boss.draw();
    for (const std::string& line : worldtest::callsOf("DrawTextLineFont")) {
        const auto open = line.find('"');
        const std::string name = line.substr(open + 1, line.find('"', open + 1) - open - 1);
        if (shown.empty() || shown.back() != name) shown.push_back(name);
    }
}

// One boss, its arrival dialogue skipped, brought to the start of its fight
// with the ship at (395, 700).
template <class Boss>
class BossFight : public worldtest::WorldTest {
protected:
    struct Quiet : Boss {
        void runArrivalDialogue() override {}
    };
    Quiet* boss = nullptr;

    void SetUp() override {
        WorldTest::SetUp();
        bossAlive = 1;
        worldtest::installShip(395.0f, 700.0f);
        boss = new Quiet();
        while (!boss->fightStarted) stepOutsidePool(*boss);
    }
    void TearDown() override {
        delete boss;
        WorldTest::TearDown();
        bossAlive = 0;
    }
    // Places the boss at rest at (x, y) inside a phase's band, at frame f
    // and phase time t, with that phase's name shown.
    void placeAt(int life, int f, int t, float x, float y) {
        boss->life = life;
        boss->frameCount = f;
        boss->phaseTimer = static_cast<std::uint16_t>(t);
        boss->inTransition = 0;
        boss->transitionTimer = 0;
        boss->phase = static_cast<std::uint8_t>(boss->phaseForLife(life));
        boss->x = x;
        boss->y = y;
    }
    // One update; what it fired, in pool order.
    std::vector<FiredShot> fire() {
        releaseEnemyPool();
        boss->update();
        std::vector<FiredShot> out = firedShots();
        releaseEnemyPool();
        sweepPlayerShots();
        return out;
    }
};

// Runs a boss outside the pool for `frames` updates and reads, every 100
// frames, the phase name it draws; returns the names in the order shown,
// each once per stretch.
inline std::vector<std::string> phaseNamesShown(BossBase& boss, int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        boss.update();
        if (i % 100 != 0) continue;
        releaseEnemyPool();
        sweepPlayerShots();
        noteShownName(boss, shown);
    }
    return shown;
}

}  // namespace bosstest
