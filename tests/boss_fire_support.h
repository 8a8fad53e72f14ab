// What a boss fires, read back from the enemy pool: each object's class,
// picture, spawn position, velocity and group, for the tests of the bosses
// that fire many kinds of shots and test balls from several emitters.
#pragma once

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "bosses/boss_base.h"
#include "enemies/tballa.h"
#include "enemies/tballb.h"
#include "shots/shots.h"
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
    QS_NAME_OF(emshot6to1)
    QS_NAME_OF(emshot7)
    QS_NAME_OF(emshot8)
    QS_NAME_OF(emshot9)
    QS_NAME_OF(emshot10)
    QS_NAME_OF(emshot11)
    QS_NAME_OF(emshot5to1)
    QS_NAME_OF(tballa)
    QS_NAME_OF(tballb)
    QS_NAME_OF(tballb4)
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

}  // namespace bossfire
