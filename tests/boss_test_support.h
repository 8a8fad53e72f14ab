// Shared pieces of the boss tests: a player shot that sits still where it is
// put, a step that runs one boss update outside the pool and clears whatever
// it fired, the bars a boss draws, what a boss put into the enemy pool (class,
// picture, spawn position, flight, group), the frames a fight should fire, the
// phase names a boss shows, and a fixture that brings one boss to the start
// of its fight.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bosses/boss_base.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/enemy_fixture.h"
#include "tests/world_fixture.h"

namespace bosstest {

// ---- the player's side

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

// ---- what a boss draws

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

// Runs a boss outside the pool for `frames` updates and reads, every 50
// frames, the phase name it draws; returns the names in the order shown,
// each run of one name listed once. What the boss fired and left is
// released at each reading (an effect first, for what it leaves behind).
inline std::vector<std::string> phaseNamesShown(BossBase& boss, int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        boss.update();
        if (i % 50 != 0) continue;
        releaseEnemyPool();
        releaseEffectPool();
        releaseEnemyPool();
        sweepPlayerShots();
        noteShownName(boss, shown);
    }
    releaseEnemyPool();
    return shown;
}

// Woken by one hit (a full life lies above the first band) and then left
// to time out phase by phase over `frames` updates, the boss shows these
// names in turn and ends with its life at 0.
inline void expectNamesOfAFightLeftToTimeOut(BossBase& boss,
                                             const std::vector<std::string>& names, int frames) {
    shootAt(boss.x, boss.y, 1);
    EXPECT_EQ(phaseNamesShown(boss, frames), names);
    EXPECT_EQ(boss.life, 0) << "the final phase timed out";
}

// A boss whose phases carry no name draws the empty string, if anything.
inline void expectNamelessPhase(BossBase& boss) {
    platform::clearRecordedCalls();
    boss.draw();
    for (const std::string& line : worldtest::callsOf("DrawTextLineFont"))
        EXPECT_NE(line.find("\"\""), std::string::npos) << "a phase with a name: " << line;
}

// ---- what a boss fires

// A direction in whole degrees, 0..359.
inline int wholeDegrees(float vy, float vx) {
    const int d = static_cast<int>(std::lround(std::atan2(vy, vx) / kDegree));
    return ((d % 360) + 360) % 360;
}

// What a boss put into the enemy pool: the object's class, its picture (-1
// for a body), its spawn position (truncated, as drawn), its velocity, the
// group of a two-group shot (-1 for any other object), its hit radius, and
// (accelerating shots) the direction of the acceleration and (circling
// shots) the drift of their centre.
struct Fired {
    std::string type;
    int image = -1;
    int x = 0, y = 0;
    float vx = 0.0f, vy = 0.0f;
    int group = -1;
    float radius = -1.0f;
    int accelerationDegrees = -1;
    float driftX = 0.0f, driftY = 0.0f;

    // The direction of flight in degrees, -180..180.
    double direction() const { return std::atan2(vy, vx) / kDegree; }
    // The same in whole degrees, 0..359.
    int degrees() const { return wholeDegrees(vy, vx); }
    float speed() const { return std::hypot(vx, vy); }
};

// Everything in the enemy pool but the bosses (and `shooter`, an enemy that
// fires from inside the pool), in pool order.
inline std::vector<Fired> poolContents(const EnemyBase* shooter = nullptr) {
    std::vector<Fired> out;
    for (EnemyBase* e : enemyPool) {
        if (e == nullptr || e == shooter || dynamic_cast<BossBase*>(e) != nullptr) continue;
        Fired f{enemytest::className(e)};
        f.x = static_cast<int>(e->x);
        f.y = static_cast<int>(e->y);
        f.radius = e->radius;
        if (auto* s = dynamic_cast<emshot*>(e)) {
            f.image = s->image;
            f.vx = s->vx;
            f.vy = s->vy;
            if (auto* a = dynamic_cast<emshot14*>(s))
                f.accelerationDegrees = wholeDegrees(a->accelerationY, a->accelerationX);
            if (auto* c = dynamic_cast<emshot13str*>(s)) {
                f.driftX = c->driftVx;
                f.driftY = c->driftVy;
            }
        } else if (auto* v = dynamic_cast<emshotvirtual*>(e)) {
            f.image = v->image;
            f.vx = v->vx;
            f.vy = v->vy;
            if (auto* g = dynamic_cast<emshot5to1*>(e)) f.group = g->group;
        }
        out.push_back(f);
    }
    return out;
}

// One update of a boss that is not pooled: what it fired, in pool order.
// The pool is emptied before and after, and spent player shots swept.
inline std::vector<Fired> fireOnce(BossBase& boss) {
    releaseEnemyPool();
    boss.update();
    std::vector<Fired> out = poolContents();
    releaseEnemyPool();
    sweepPlayerShots();
    return out;
}

inline constexpr int kAnyImage = -2;
inline constexpr int kBodyImage = -1;  // a test ball, a minion or another body

// How many of the fired objects are of a class (and, given one, a picture).
inline int countOf(const std::vector<Fired>& fired, const std::string& type,
                   int image = kAnyImage) {
    int n = 0;
    for (const Fired& f : fired)
        if (f.type == type && (image == kAnyImage || f.image == image)) ++n;
    return n;
}

// So many objects of one class that a frame should fire, with one picture:
// the picture-table slot (21 is the red small shot), kBodyImage for a body,
// kAnyImage for a picture drawn at random.
struct Volley {
    const char* type;
    int image;
    int count;
};

// The frame fired these volleys and nothing else.
inline void expectExactly(const std::vector<Fired>& fired, const std::vector<Volley>& volleys) {
    int total = 0;
    for (const Volley& v : volleys) {
        EXPECT_EQ(countOf(fired, v.type, v.image), v.count) << v.type << " " << v.image;
        total += v.count;
    }
    EXPECT_EQ(static_cast<int>(fired.size()), total);
}

// The direction of a shot less the direction from its spawn position to a
// point, in degrees, -180..180: the offset of a shot aimed at that point.
inline double offsetFrom(const Fired& s, float tx, float ty) {
    double d = s.direction() - std::atan2(ty - s.y, tx - s.x) / kDegree;
    while (d > 180.0) d -= 360.0;
    while (d < -180.0) d += 360.0;
    return d;
}

// One frame of a boss whose patterns run on cycles of the phase timer: its
// life, frameCount and phaseTimer, and every object it should fire.
struct CycleFrame {
    const char* what;
    int life, f, t;
    std::vector<Volley> volleys;
};

// The phase whose band holds the life, and bossPhaseCue, over a run of
// updates, each stretch listed once; pauses and their after-counts are left
// out.
struct PhaseRecord {
    std::vector<int> phases;
    std::vector<int> cues;
    void run(BossBase& boss, int frames) {
        for (int i = 0; i < frames; ++i) {
            stepOutsidePool(boss);
            const int p = boss.phaseForLife(boss.life);
            if (p != 0 && boss.inTransition == 0 && (phases.empty() || phases.back() != p))
                phases.push_back(p);
            if (cues.empty() || cues.back() != bossPhaseCue) cues.push_back(bossPhaseCue);
        }
    }
};

// ---- the fight

// A boss whose arrival dialogue is skipped.
template <class Boss>
struct QuietBoss : Boss {
    void runArrivalDialogue() override {}
};

// A fight under way: the ship at (kShipX, kShipY), the boss (its arrival
// dialogue skipped) past its entrance and resting where it ended (restX,
// restY), the two-group cycle at 0.
template <class Boss>
class BossFight : public worldtest::WorldTest {
protected:
    static constexpr float kShipX = 395.0f;
    static constexpr float kShipY = 700.0f;
    QuietBoss<Boss>* boss = nullptr;
    int restX = 0;
    int restY = 0;

    void SetUp() override {
        WorldTest::SetUp();
        bossAlive = 1;
        twoGroupCycle = 0;
        worldtest::installShip(kShipX, kShipY);
        startBoss();
    }
    void TearDown() override {
        delete boss;
        WorldTest::TearDown();
        bossAlive = 0;
        twoGroupCycle = 0;
        bossPhaseCue = 0;
    }
    // A new boss, outside the pool, brought through its entrance.
    void startBoss() {
        boss = new QuietBoss<Boss>();
        while (!boss->fightStarted) stepOutsidePool(*boss);
        restX = static_cast<int>(boss->x);
        restY = static_cast<int>(boss->y);
    }
    // Places the boss at its resting point inside a phase's band at frame f,
    // with no pause running.
    void place(int life, int f) {
        boss->life = life;
        boss->frameCount = f;
        boss->phaseTimer = 10;
        boss->inTransition = 0;
        boss->transitionTimer = 0;
        boss->x = static_cast<float>(restX);
        boss->y = static_cast<float>(restY);
    }
    // The same at phase timer t, for the bosses whose patterns run on cycles
    // of the phase timer.
    void place(int life, int f, int t) {
        place(life, f);
        boss->phaseTimer = static_cast<std::uint16_t>(t);
    }
    // The same at (x, y), with that phase's name shown.
    void placeAt(int life, int f, int t, float x, float y) {
        place(life, f, t);
        boss->phase = static_cast<std::uint8_t>(boss->phaseForLife(life));
        boss->x = x;
        boss->y = y;
    }
    // Runs the boss until its phase timer reads t, clearing what it fires.
    void runUntilTimer(int t) {
        while (boss->phaseTimer != t) stepOutsidePool(*boss);
    }
    // One update; what it fired, in pool order.
    std::vector<Fired> fire() { return fireOnce(*boss); }
    // One shot of a frame: the frame (life, frameCount, phaseTimer), which
    // shot of it (index), where it leaves relative to the resting boss and
    // its direction in degrees, -180..180 (NAN: not checked).
    struct EmitterCase {
        const char* what;
        int life, f, t;
        std::size_t index;
        int dx, dy;
        double direction;
    };
    // Each frame, placed at its life, frame and phase timer, fires that shot
    // from that point.
    void expectEmitters(std::span<const EmitterCase> cases) {
        for (const EmitterCase& c : cases) {
            SCOPED_TRACE(c.what);
            place(c.life, c.f, c.t);
            const std::vector<Fired> fired = fire();
            ASSERT_GT(fired.size(), c.index);
            const Fired& s = fired[c.index];
            EXPECT_EQ(s.x, restX + c.dx);
            EXPECT_EQ(s.y, restY + c.dy);
            if (!std::isnan(c.direction)) {
                EXPECT_NEAR(s.direction(), c.direction, 1e-3);
            }
        }
    }
    // Each frame, placed at its life, frame and phase timer, fires its
    // volleys and nothing else.
    void expectFrames(std::span<const CycleFrame> frames) {
        for (const CycleFrame& c : frames) {
            SCOPED_TRACE(c.what);
            place(c.life, c.f, c.t);
            expectExactly(fire(), c.volleys);
        }
    }
};

}  // namespace bosstest
