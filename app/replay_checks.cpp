/*
 * Supplies everything a recording holds apart from the keys. fillCheckpoint sums up the running
 * game as named parts: plain numbers, plus FNV-1a digests of the ship, shots, pools and random
 * state. startReplayChecks registers it as the platform's checkpoint probe and exchanges the
 * practice stages with the recording. The note functions share the file-scope GameRecord game.
 * noteGameStart clears it, noteStageReached and noteGameOver fill it, and noteGameResult writes it
 * as one result line per game.
 */
#include "app/replay_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/user_files.h"
#include "assets/assets.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "scenery/stage_state.h"
#include "world/pools.h"
#include "world/random.h"

namespace {

// FNV-1a over the bytes of the values mixed in.
class Digest {
public:
    // Each byte is XORed in, then multiplied by the FNV prime with 32-bit wraparound. The order of
    // the values matters, and returning *this lets calls chain.
    template <typename T>
    Digest& add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) h_ = (h_ ^ b) * 16777619u;
        return *this;
    }
    std::string hex() const {
        char text[9];
        // Always eight hex digits with leading zeros; text[9] holds them plus the terminator.
        std::snprintf(text, sizeof text, "%08x", h_);
        return text;
    }

private:
    std::uint32_t h_ = 2166136261u;
};

// The slot is mixed in too, so the same object moved to another slot changes the digest.
void addMover(Digest& d, int slot, const HitBase& o) {
    d.add(slot).add(o.x).add(o.y).add(o.life).add(o.alive);
}

struct GameRecord {
    std::string mode;
    int stage = 0;
    std::int64_t score = 0;
    bool cleared = false;
    bool over = false;
    // Starts true so noteGameResult writes nothing until noteGameStart has begun a game;
    // startReplayChecks resets game to these values.
    bool written = true;
} game;

// Lists the reached stages in ascending order, comma-separated, for example "1,2,7", and gives an
// empty string when none is reached.
std::string stageList(const Progress& p) {
    std::string list;
    for (int stage = 1; stage <= 12; ++stage)
        if (p.reached(stage)) {
            if (!list.empty()) list += ',';
            list += std::to_string(stage);
        }
    return list;
}

}  // namespace

// The first five parts are plain numbers; the rest are digests. With no player, lives reads 0 and
// the ship digest holds only the timers.
void fillCheckpoint(platform::Checkpoint& point) {
    auto& parts = point.parts;
    parts.emplace_back("stage", std::to_string(stageFrameNow));
    parts.emplace_back("score", std::to_string(gameState.score));
    parts.emplace_back("graze", std::to_string(gameState.grazeCount));
    parts.emplace_back("lives", std::to_string(player ? player->life : 0));
    parts.emplace_back("bombs", std::to_string(bombs));

    Digest ship;
    if (player) ship.add(player->x).add(player->y).add(player->alive);
    ship.add(playerHit).add(hitTimer).add(bulletClear).add(bombTimer).add(shotCadence);
    parts.emplace_back("ship", ship.hex());

    Digest shots;
    for (int i = 0; i < kPlayerShotSlots; ++i)
        if (playerShots[i]) addMover(shots, i, *playerShots[i]);
    parts.emplace_back("shots", shots.hex());

    Digest enemies;
    for (int i = 0; i < kEnemyPoolSlots; ++i)
        if (const EnemyBase* e = enemyPool[i]) {
            addMover(enemies, i, *e);
            enemies.add(e->kind);
        }
    parts.emplace_back("enemies", enemies.hex());

    Digest effects;
    for (int i = 0; i < kEffectPoolSlots; ++i)
        if (const EffectBase* e = effectPool[i]) {
            addMover(effects, i, *e);
            effects.add(e->layer);
        }
    parts.emplace_back("effects", effects.hex());

    Digest random;
    random.add(lfsrState).add(crtStateNow()).add(platform::randomDigest());
    parts.emplace_back("random", random.hex());
}

Progress progressFromList(const std::string& list) {
    Progress offered;
    std::size_t start = 0;
    // Using <= lets the item after the last comma be read too. For "1,,13,x,7", only 1 and 7 set
    // bits: the empty item, the out-of-range 13 and the non-digit x are skipped. Limiting items to
    // two digits keeps stoi far from overflow. Stage 7 sets bit 6, which is 64.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        if (item.size() <= 2 && !item.empty() &&
            item.find_first_not_of("0123456789") == std::string::npos) {
            const int stage = std::stoi(item);
            if (stage >= 1 && stage <= 12)
                offered.reachedStages |= static_cast<std::uint16_t>(1u << (stage - 1));
        }
        start = comma + 1;
    }
    return offered;
}

void startReplayChecks() {
    // Registered first, so every checkpoint taken from here on goes through fillCheckpoint.
    platform::setCheckpointProbe(fillCheckpoint);
    game = {};
    // Applied only when the replay being played carries a progress note. This run's own progress
    // list is then noted in every recording.
    if (const auto list = platform::inputReplayNote("progress"))
        useProgressForReplay(progressFromList(*list));
    platform::noteInReplay("progress", stageList(userData().progress));
}

void noteGameStart(const std::string& mode) {
    game = {};
    game.mode = mode;
    game.written = false;
    platform::noteInReplay("game", mode);
}

void noteStageReached(int stage) { game.stage = stage; }

// Only the first call after noteGameStart counts, and the score is frozen at that moment.
void noteGameOver(bool cleared) {
    if (game.written || game.over) return;
    game.over = true;
    game.cleared = cleared;
    game.score = gameState.score;
}

void noteGameResult() {
    if (game.written) return;
    game.written = true;
    // A game that never reached noteGameOver takes its score now and is written with cleared=no.
    if (!game.over) game.score = gameState.score;
    platform::noteInReplay("result", "mode=" + game.mode + " stage=" + std::to_string(game.stage) +
                                         " score=" + std::to_string(game.score) +
                                         " cleared=" + (game.cleared ? "yes" : "no"));
}
