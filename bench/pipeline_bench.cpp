// One frame of the object world with the enemy pool full: 4048 straight
// shots around the ship and 1024 effects, on the recording platform with
// nothing recorded.
#include <benchmark/benchmark.h>

#include <cmath>

#include "assets/assets.h"
#include "platform/backend.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "player/effects.h"
#include "world/pools.h"
#include "world/random.h"

namespace {

// A plain enemy shot: drifts in a straight line, turning back every 30
// frames so that it stays where it was put, and tests the ship every frame.
class DriftShot : public EnemyBase {
public:
    DriftShot(float px, float py, float vx, float vy) : vx_(vx), vy_(vy) {
        x = px;
        y = py;
        kind = 0;
        radius = 5.0f;
    }
    void update() override {
        if (++age_ % 30 == 0) {
            vx_ = -vx_;
            vy_ = -vy_;
        }
        x += vx_;
        y += vy_;
        collidePlayer();
    }
    void draw() override { drawImageCentred(17, static_cast<int>(x), static_cast<int>(y)); }

private:
    float vx_, vy_;
    int age_ = 0;
};

void setUpWorld(float innerRadius, float outerRadius) {
    platform::RunOptions options;
    options.virtualClock = true;
    options.pretendFilesExist = true;
    platform::install(platform::makeRecordingBackend(), options);
    releaseAllPools();
    clearPlayerPool();
    clearEnemyPool();
    clearEffectPool();
    enemyTop = 0;
    bulletClear = playerHit = hitTimer = enemyPause = 0;
    loadImages();
    loadSounds();
    makeColours();
    seedLfsr(12345);
    seedCrt(12345);

    player = new Duzu();
    setPlayer(player);
    player->x = 400;
    player->y = 600;
    player->life = 1 << 30;

    for (int i = 0; i < kEnemyPoolSlots; ++i) {
        const double a = i * 0.0015523;  // spread around the ship
        const float r = innerRadius + (outerRadius - innerRadius) * (i % 97) / 96.0f;
        addEnemy(new DriftShot(400 + r * static_cast<float>(std::cos(a)),
                               600 + r * static_cast<float>(std::sin(a)),
                               0.05f * static_cast<float>(std::sin(a)),
                               -0.05f * static_cast<float>(std::cos(a))));
    }
    for (int i = 0; i < kEffectPoolSlots; ++i) {
        if (i % 2 == 0)
            addEffect(new blhit(100.0f + i % 600, 100.0f + i % 500));
        else
            addEffect(new Graze(100.0f + i % 600, 100.0f + i % 500));
    }
}

void tearDownWorld() {
    releaseAllPools();
}

// Every shot within the graze reach: sounds, sparks (the effect pool stays
// full and refuses most of them) and score every frame.
void BM_PipelineFullPoolGrazing(benchmark::State& state) {
    setUpWorld(10.0f, 38.0f);
    for (auto _ : state) {
        runFramePipeline();
        // The ship takes no hit (shots stay outside the hit reach) and the
        // hit state never starts; keep it so if rounding ever lets one in.
        playerHit = 0;
        hitTimer = 0;
    }
    state.counters["shots"] = static_cast<double>(
        [] {
            int n = 0;
            for (EnemyBase* e : enemyPool)
                if (e) ++n;
            return n;
        }());
    tearDownWorld();
}
BENCHMARK(BM_PipelineFullPoolGrazing)->Unit(benchmark::kMicrosecond);

// The same pool far from the ship: the cost of updating, drawing, sweeping
// and compacting alone.
void BM_PipelineFullPoolQuiet(benchmark::State& state) {
    setUpWorld(120.0f, 300.0f);
    for (auto _ : state) runFramePipeline();
    tearDownWorld();
}
BENCHMARK(BM_PipelineFullPoolQuiet)->Unit(benchmark::kMicrosecond);

}  // namespace
