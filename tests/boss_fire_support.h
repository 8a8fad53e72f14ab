// What a boss fires, read back from the enemy pool: each object's class,
// picture, spawn position, velocity and group, for the tests of the bosses
// that fire many kinds of shots and test balls from several emitters.
#pragma once

#include <cmath>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "bosses/boss_base.h"
#include "bosses/mdiops_options.h"
#include "bosses/tukuyomi_wings.h"
#include "enemies/tballa.h"
#include "enemies/tballb.h"
#include "shots/shots.h"
#include "scenery/stage_state.h"
#include "tests/boss_test_support.h"
#include "tests/world_fixture.h"

namespace bossfire {

// What a boss put into the enemy pool: the object's class, its picture
// (-1 for a body), its spawn position, its velocity and direction, and the
// group of a two-group shot (-1 for any other object).
struct Fired {
    std::string type;
    int image = -1;
    int x = 0, y = 0;
    float vx = 0.0f, vy = 0.0f;
    int group = -1;
    float radius = -1.0f;  // the hit radius
    // The direction of flight in degrees, -180..180.
    double direction() const { return std::atan2(vy, vx) * 180.0 / 3.14159265358979323846; }
};

// The class name of a shot or test ball a boss fires.
inline std::string typeOf(const EnemyBase& e) {
#define QS_NAME_OF(T) \
    if (typeid(e) == typeid(T)) return #T;
    QS_NAME_OF(emshot)
    QS_NAME_OF(emshot_nh)
    QS_NAME_OF(emshot2)
    QS_NAME_OF(emshot5)
    QS_NAME_OF(emshot5free)
    QS_NAME_OF(emshot6to1)
    QS_NAME_OF(emshot7)
    QS_NAME_OF(emshot7free)
    QS_NAME_OF(emshot8)
    QS_NAME_OF(emshot8free)
    QS_NAME_OF(emshot9)
    QS_NAME_OF(emshot10)
    QS_NAME_OF(emshot11)
    QS_NAME_OF(emshot5to1)
    QS_NAME_OF(emshot13)
    QS_NAME_OF(emshot13str)
    QS_NAME_OF(emshot14)
    QS_NAME_OF(emshot15)
    QS_NAME_OF(emshotMDIOPS)
    QS_NAME_OF(bigshotMDIOPS)
    QS_NAME_OF(tornadeopt)
    QS_NAME_OF(termiopt)
    QS_NAME_OF(tballa)
    QS_NAME_OF(tballb)
    QS_NAME_OF(tballb4)
    QS_NAME_OF(tukuyomiopt1)
    QS_NAME_OF(tukuyomiopt2)
#undef QS_NAME_OF
    return "other";
}

// Everything in the enemy pool but the bosses, in pool order.
inline std::vector<Fired> poolContents() {
    std::vector<Fired> out;
    for (EnemyBase* e : enemyPool) {
        if (e == nullptr || dynamic_cast<BossBase*>(e) != nullptr) continue;
        Fired f{typeOf(*e)};
        f.x = static_cast<int>(e->x);
        f.y = static_cast<int>(e->y);
        f.radius = e->radius;
        if (auto* s = dynamic_cast<emshot*>(e)) {
            f.image = s->image;
            f.vx = s->vx;
            f.vy = s->vy;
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

// How many of the fired objects are of a class (and, given one, a picture).
inline int countOf(const std::vector<Fired>& fired, const std::string& type, int image = -2) {
    int n = 0;
    for (const Fired& f : fired)
        if (f.type == type && (image == -2 || f.image == image)) ++n;
    return n;
}

// The phase names a boss shows over `frames` updates (sampled every 50),
// each run of one name listed once.
template <class Boss>
std::vector<std::string> phaseNamesShown(Boss& boss, int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
        boss.update();
        if (i % 50 != 0) continue;
        releaseEnemyPool();
        sweepPlayerShots();
        platform::clearRecordedCalls();
        boss.draw();
        for (const std::string& line : worldtest::callsOf("DrawTextLineFont")) {
            const auto open = line.find('"');
            const std::string name = line.substr(open + 1, line.find('"', open + 1) - open - 1);
            if (shown.empty() || shown.back() != name) shown.push_back(name);
        }
    }
    releaseEnemyPool();
    return shown;
}

// Objects of one class (and picture) that a frame should fire.
inline constexpr int kAnyImage = -2;
inline constexpr int kBodyImage = -1;  // a test ball or another body
struct Volley {
    const char* type;
    int image;
    int count;
    Volley(const char* t, Bullet b, int n) : type(t), image(slot(b)), count(n) {}
    Volley(const char* t, int i, int n) : type(t), image(i), count(n) {}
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
    double d = s.direction() - std::atan2(ty - s.y, tx - s.x) * 180.0 / 3.14159265358979323846;
    while (d > 180.0) d -= 360.0;
    while (d < -180.0) d += 360.0;
    return d;
}

// Woken by one hit (a full life lies above the first band) and then left
// to time out phase by phase over `frames` updates, the boss shows these
// names in turn and ends with its life at 0.
template <class Boss>
void expectNamesOfAFightLeftToTimeOut(Boss& boss, const std::vector<std::string>& names,
                                      int frames) {
    bosstest::shootAt(boss.x, boss.y, 1);
    EXPECT_EQ(phaseNamesShown(boss, frames), names);
    EXPECT_EQ(boss.life, 0) << "the final phase timed out";
}

// One frame of a boss whose patterns run on cycles of the phase timer: its
// life, frameCount and phaseTimer, and every object it should fire.
struct CycleFrame {
    const char* what;
    int life, f, t;
    std::vector<Volley> volleys;
};

// A boss whose arrival dialogue is skipped.
template <class Boss>
struct QuietBoss : Boss {
    void runArrivalDialogue() override {}
};

// A fight under way: the ship at (kShipX, kShipY), the boss past its
// entrance and resting where it ended (restX, restY), the two-group cycle at
// 0.
template <class Boss>
class BossFightTest : public worldtest::WorldTest {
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
        boss = new QuietBoss<Boss>();
        while (!boss->fightStarted) bosstest::stepOutsidePool(*boss);
        restX = static_cast<int>(boss->x);
        restY = static_cast<int>(boss->y);
    }
    void TearDown() override {
        delete boss;
        WorldTest::TearDown();
        bossAlive = 0;
        twoGroupCycle = 0;
        bossPhaseCue = 0;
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
    // Runs the boss until its phase timer reads t, clearing what it fires.
    void runUntilTimer(int t) {
        while (boss->phaseTimer != t) bosstest::stepOutsidePool(*boss);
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

// The phase whose band holds the life, and bossPhaseCue, over a run of
// updates, each stretch listed once; pauses and their after-counts are left
// out.
struct PhaseRecord {
    std::vector<int> phases;
    std::vector<int> cues;
    void run(BossBase& boss, int frames) {
        for (int i = 0; i < frames; ++i) {
            bosstest::stepOutsidePool(boss);
            const int p = boss.phaseForLife(boss.life);
            if (p != 0 && boss.inTransition == 0 && (phases.empty() || phases.back() != p))
                phases.push_back(p);
            if (cues.empty() || cues.back() != bossPhaseCue) cues.push_back(bossPhaseCue);
        }
    }
};

// A boss whose phases carry no name draws the empty string, if anything.
inline void expectNamelessPhase(BossBase& boss) {
    platform::clearRecordedCalls();
    boss.draw();
    for (const std::string& line : worldtest::callsOf("DrawTextLineFont"))
        EXPECT_NE(line.find("\"\""), std::string::npos) << "a phase with a name: " << line;
}

}  // namespace bossfire
