// The replays kept in tests/replays/: recorded by a scripted player that reads
// the playing field, weaves between the bullets, fires, bombs when cornered
// and is not invincible. ./quill golden records them anew
// (QS_RECORD_REPLAYS=1); ./quill test verifies each with the game binary's
// --verify (ctest's Replays.* entries), so a change that alters the game shows
// there as a checkpoint that differs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/title.h"
#include "assets/assets.h"
#include "frame/developer_options.h"
#include "platform/platform.h"
#include "platform/recording_backend.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "scenery/stage_state.h"
#include "world/pools.h"

namespace fs = std::filesystem;

namespace {

// The scripted player. In play (the stage's frame counter moves) it picks,
// every frame, the move of the ship whose path over the next frames keeps
// farthest from every bullet (their speed judged from the frame before),
// leaning towards the bottom of the field under the nearest enemy; it fires
// every other frame and bombs when no move is safe. Anywhere else (a menu,
// a story page, a dialogue) it presses Z every other frame, after the menu
// keys it was given for the first frames.
class ScriptedPlayer : public platform::RecordingBackend {
public:
    ScriptedPlayer(std::vector<std::pair<long, std::vector<int>>> menuKeys, int lastStage)
        : menuKeys_(std::move(menuKeys)), lastStage_(lastStage) {}

    bool keyHeld(int key) override {
        const long frame = platform::framesPresented();
        if (frame != decidedAt_) decide(frame);
        for (int k : held_)
            if (k == key) return true;
        return false;
    }

    long framesInPlay = 0;

private:
    struct Shot {
        float x, y, vx, vy, r;
    };

    void decide(long frame) {
        decidedAt_ = frame;
        held_.clear();
        const bool inPlay = stageFrameNow != lastStageFrame_;
        if (stageFrameNow < lastStageFrame_) ++stagesStarted_;
        lastStageFrame_ = stageFrameNow;
        // The run ends once the game is over (its result is in the
        // recording), or 1200 frames into the stage it was to reach.
        if ((frame % 60 == 0 && platform::replaySoFar().find("\n# result: ") != std::string::npos) ||
            (stagesStarted_ >= lastStage_ && stageFrameNow >= 1200))
            throw platform::FrameLimitReached();
        if (frame <= menuKeys_.back().first) {
            for (const auto& [at, keys] : menuKeys_)
                if (at == frame) held_ = keys;
            return;
        }
        if (!inPlay || !player) {
            if (frame % 2 == 0) held_.push_back(KEY_Z);
            seen_.clear();
            return;
        }
        ++framesInPlay;
        held_.push_back(KEY_Z);
        steer();
    }

    void steer() {
        const float px = player->x, py = player->y;
        std::vector<Shot> shots;
        std::map<const EnemyBase*, std::pair<float, float>> now;
        float targetX = px;
        float nearestBody = 1e9f;
        for (const EnemyBase* e : enemyPool) {
            if (!e || !e->alive) continue;
            now[e] = {e->x, e->y};
            if (e->kind == 1) {
                const float d = std::fabs(e->x - px) + std::fabs(e->y - py) * 0.3f;
                if (d < nearestBody && e->y < py - 60) nearestBody = d, targetX = e->x;
                // Running into an enemy hurts as much as a bullet.
                if (e->radius > 0) shots.push_back({e->x, e->y, 0, 0, e->radius + 12});
                continue;
            }
            if (e->radius <= 0 || std::fabs(e->x - px) > 160 || std::fabs(e->y - py) > 160) continue;
            float vx = 0, vy = 0;
            if (auto it = seen_.find(e); it != seen_.end()) {
                vx = e->x - it->second.first;
                vy = e->y - it->second.second;
                if (std::fabs(vx) > 30 || std::fabs(vy) > 30) vx = vy = 0;  // another object
            }
            shots.push_back({e->x, e->y, vx, vy, e->radius});
        }
        seen_ = std::move(now);

        struct Move {
            int dx, dy;
            bool fast;
        };
        double bestCost = 1e18;
        Move best{0, 0, false};
        double bestNearHit = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (bool fast : {false, true}) {
                    if (dx == 0 && dy == 0 && fast) continue;
                    const float step = fast ? 6.0f : 2.0f;
                    double cost = 0, nearHit = 0;
                    for (int t : {1, 2, 4, 7, 11}) {
                        const float sx = std::clamp(px + dx * step * t, 20.0f, 770.0f);
                        const float sy = std::clamp(py + dy * step * t, 40.0f, 740.0f);
                        for (const Shot& s : shots) {
                            const float bx = s.x + s.vx * t, by = s.y + s.vy * t;
                            const double d = std::hypot(bx - sx, by - sy) - s.r - kShipRadius;
                            if (d < 2) {
                                cost += 100000.0 / t;
                                if (t <= 2) nearHit += 1;
                            } else if (d < 24) {
                                cost += (24 - d) * (24 - d) / t;
                            }
                        }
                        if (t == 11) {
                            cost += (sy - 640) * (sy - 640) * 0.02 + (sx - targetX) * (sx - targetX) * 0.01;
                            if (sx < 60 || sx > 730) cost += 400;
                        }
                    }
                    if (cost < bestCost) bestCost = cost, best = {dx, dy, fast}, bestNearHit = nearHit;
                }
        if (best.dx < 0) held_.push_back(KEY_LEFT);
        if (best.dx > 0) held_.push_back(KEY_RIGHT);
        if (best.dy < 0) held_.push_back(KEY_UP);
        if (best.dy > 0) held_.push_back(KEY_DOWN);
        if (best.fast) held_.push_back(KEY_LSHIFT);
        if (bestNearHit > 0 && bulletClear == 0) held_.push_back(KEY_X);
    }

    std::vector<std::pair<long, std::vector<int>>> menuKeys_;
    std::vector<int> held_;
    int lastStage_;
    int stagesStarted_ = 0;
    long decidedAt_ = -1;
    std::int32_t lastStageFrame_ = INT32_MAX;  // the first stage counts as it starts
    std::map<const EnemyBase*, std::pair<float, float>> seen_;
};

struct SuiteReplay {
    const char* file;
    std::vector<std::pair<long, std::vector<int>>> menuKeys;  // from the title
    const char* progress;  // the stages practice offers ("" none)
    int lastStage;         // the run ends 1200 frames into the n-th stage it plays
};

// A campaign from the title's first entry to stage 3, and practice of stage 7
// (Down to PRACTICE, Z, Right to stage 7, Z) to its end, each with the seed
// 2026.
const SuiteReplay kSuite[] = {
    {"campaign.qsr", {{10, {KEY_Z}}, {11, {}}}, "", 3},
    {"practice-stage7.qsr",
     {{10, {KEY_DOWN}}, {11, {}}, {20, {KEY_Z}}, {21, {}}, {30, {KEY_RIGHT}}, {31, {}},
      {40, {KEY_Z}}, {41, {}}},
     "1,2,3,4,5,6,7,8,9,10,11,12",
     2},
};

TEST(ReplaySuite, RecordAnew) {
    if (std::getenv("QS_RECORD_REPLAYS") == nullptr)
        GTEST_SKIP() << "QS_RECORD_REPLAYS=1 records tests/replays/ anew (./quill golden)";
    ::setenv("SOURCE_DATE_EPOCH", "1796083200", 1);  // 2026-12-01: the files stay the same
    for (const SuiteReplay& r : kSuite) {
        const fs::path out = fs::path(QS_SOURCE_DIR) / "tests" / "replays" / r.file;
        const fs::path user = fs::temp_directory_path() / ("qs_suite_" + std::to_string(::getpid()));
        fs::remove_all(user);
        fs::create_directories(user);
        if (*r.progress) std::ofstream(user / "settings.ini") << "[progress]\nreached = " << r.progress << "\n";
        auto backend = std::make_unique<ScriptedPlayer>(r.menuKeys, r.lastStage);
        ScriptedPlayer& bot = *backend;
        platform::RunOptions o;
        o.config.headless = true;
        o.config.drawPixels = false;
        o.config.dataDir = QS_PACK_DIR;
        o.virtualClock = true;
        o.seed = 2026;
        o.frameLimit = 100000;
        o.recordFile = out.string();
        o.traceOnly = {"PlatformShutdown"};
        developerOptions = {};
        platform::install(std::move(backend), o);
        const int status = gameMain(QS_PACK_DIR, user.string(), false);
        EXPECT_EQ(status, 0) << r.file;
        std::printf("%s: %ld frames, %ld in play\n", r.file, platform::framesPresented(),
                    bot.framesInPlay);
        fs::remove_all(user);
    }
    ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
