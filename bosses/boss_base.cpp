#include "bosses/boss_base.h"

#include <algorithm>

#include <cmath>
#include <typeinfo>

#include "assets/assets.h"
#include "enemies/enemy_kit.h"
#include "frame/developer_options.h"
#include "player/duzu.h"
#include "player/effects.h"
#include "shots/shot_support.h"
#include "scenery/stage_state.h"
#include "world/pools.h"

std::int32_t bossPhaseCue = 0;
Colour barPalette[5] = {};

namespace {

// The bars run across the playing field, 790 pixels at full width.
constexpr int kBarWidth = 790;
// The refill and entrance bars grow over the last 50 frames.
constexpr int kFillFrames = 50;
// Points for each shot that strikes a boss, and for the destroying one.
constexpr int kHitScore = 3;
constexpr int kDestroyScore = 5000;
// A body that fades in takes 256 frames (alpha 0..255); a flash lasts 10.
constexpr int kFadeInFrames = 256;
constexpr int kFlashFrames = 10;

// The eight strips of a bar, top to bottom, like a shaded tube: their top
// and bottom rows (bottom excluded) and their palette entry.
struct Strip {
    int top, bottom, colour;
};
constexpr Strip kStrips[] = {
    {21, 23, 1}, {23, 25, 2}, {25, 26, 3}, {26, 33, 4},
    {33, 35, 3}, {35, 37, 2}, {37, 39, 1}, {39, 41, 0},
};

}  // namespace

void setBarPalette(int mode) {
    if (mode == 0) {
        barPalette[0] = MakeColor(191, 191, 191);
        barPalette[1] = MakeColor(212, 212, 212);
        barPalette[2] = MakeColor(233, 233, 233);
        barPalette[3] = MakeColor(244, 244, 244);
        barPalette[4] = MakeColor(255, 255, 255);
    } else if (mode == 1) {
        barPalette[0] = MakeColor(0, 0, 0);
        barPalette[1] = MakeColor(21, 21, 21);
        barPalette[2] = MakeColor(42, 42, 42);
        barPalette[3] = MakeColor(53, 53, 53);
        barPalette[4] = MakeColor(63, 63, 63);
    }
}

// ------------------------------------------------------------------ life cycle

BossBase::BossBase(const BossProfile& profile) : profile_(&profile) {
    x = profile.startX;
    y = profile.startY;
    radius = profile.radius;
    life = profile.fullLife;
    kind = profile.entrance.kind;
    for (const BossPicture& picture : profile.pictures) loadImage(picture.slot, picture.path);
    if (profile.entrance.effect != nullptr) addEffect(profile.entrance.effect());
    setBarPalette(profile.palette);
}

BossBase::~BossBase() {
    // A boss the pool refused never fought: the stage must keep waiting for
    // the one that does.
    if (discarded) return;
    bossAlive = 0;
    if (profile_->resetsPhaseCue) bossPhaseCue = 0;
}

// ------------------------------------------------------------------ the frame

void BossBase::update() {
    const std::uint8_t phaseBefore = phase;
    if (!fightStarted && bossPracticePhase > 0) startAtPhase(bossPracticePhase);
    // 1. Collisions come first, so the frame in which the life leaves a band
    //    already runs (and is drawn as) the transition.
    if (fightStarted) {
        touchPlayer();
        takePlayerShots();
    } else {
        entranceChecks();
    }

    // 2. The entrance: nothing can wear the life down before the fight.
    if (!fightStarted) {
        if (frameCount < profile_->entrance.length) {
            entranceMove();
            life = profile_->fullLife;
        }
        if (frameCount >= profile_->entrance.length) beginFight();
    }

    if (fightStarted) {
        seenPlayer = enemykit::shipPosition().value_or(seenPlayer);
        runPhase();          // 3
        runTransitions();    // 4
        countTransition();   // 5
    }

    // 6.
    ++frameCount;
    ++phaseTimer;
    bodyAngle += profile_->turnEveryFrame;
    endOfFrame();
    if (phase != phaseBefore && phase > 0 && phaseShownHook) phaseShownHook(phase);
}

void BossBase::startAtPhase(int number) {
    const auto& phases = profile_->phases;
    number = std::clamp(number, 1, static_cast<int>(phases.size()));
    const BossEntrance& e = profile_->entrance;
    while (frameCount < e.length) {
        entranceMove();
        ++frameCount;
    }
    if (e.frameCountAtFight >= 0) frameCount = e.frameCountAtFight;
    if (e.uprightAtFight) bodyAngle = 0.0f;
    if (number > 1) {
        const TransitionExtras& into = phases[number - 2].next.extras;
        if (into.glide.x) x = *into.glide.x;
        if (into.glide.y) y = *into.glide.y;
        if (into.phaseCue >= 0) bossPhaseCue = into.phaseCue;
        if (into.restartFrameCount) frameCount = 0;
        if (into.pinnedReset) into.pinnedReset(*this);
        if (into.exitReset) into.exitReset(*this);
        if (into.turn == TransitionTurn::PinnedThenUpright && into.turnPerFrame != 0.0f)
            bodyAngle = 0.0f;
    }
    PlayMusicFile(profile_->musicPath, 3);
    setMusicTitle(profile_->musicName);
    fightStarted = 1;
    kind = 1;
    phase = static_cast<std::uint8_t>(number);
    life = phases[number - 1].band.high;
    phaseTimer = 0;
    inTransition = 0;
    transitionTimer = 0;
    onFightBegins();
}

void BossBase::entranceChecks() {
    const BossEntrance& e = profile_->entrance;
    if (frameCount < e.checksFrom) return;
    if (e.checks == EntranceChecks::ContactAndShots) touchPlayer();
    if (e.checks != EntranceChecks::None) takePlayerShots();
}

void BossBase::entranceMove() {
    const BossEntrance& e = profile_->entrance;
    for (const EntranceLeg& leg : e.legs) {
        if (frameCount >= leg.until) continue;
        if (leg.atX) x = *leg.atX;
        if (leg.atY) y = *leg.atY;
        x += leg.dx;
        y += leg.dy;
        break;
    }
    bodyAngle += e.turnPerFrame;
}

void BossBase::runArrivalDialogue() {
    if (profile_->arrivalDialogue != nullptr) profile_->arrivalDialogue();
}

void BossBase::beginFight() {
    const BossEntrance& e = profile_->entrance;
    phase = 1;
    // The dialogue runs whole frames of its own (with the enemy pool frozen)
    // and returns when the reader is done.
    runArrivalDialogue();
    if (e.stopsStageMusic) StopMusicFile();
    if (e.waitBeforeMusicMs > 0) WaitMs(e.waitBeforeMusicMs);
    PlayMusicFile(profile_->musicPath, 3);
    setMusicTitle(profile_->musicName);
    fightStarted = 1;
    if (e.frameCountAtFight >= 0) frameCount = e.frameCountAtFight;
    if (e.restartsPhaseTimer) phaseTimer = 0;
    if (e.uprightAtFight) bodyAngle = 0.0f;
    kind = 1;
    onFightBegins();
}

int BossBase::phaseForLife(int lifeValue) const {
    const auto& phases = profile_->phases;
    for (std::size_t i = 0; i < phases.size(); ++i)
        if (phases[i].band.holds(lifeValue)) return static_cast<int>(i) + 1;
    return 0;
}

void BossBase::firePhase(int number) {
    const BossPhase& p = profile_->phases[number - 1];
    if (p.motion != nullptr) p.motion(*this);
    if (p.attack != nullptr) p.attack(*this);
}

void BossBase::runPhase() {
    // A life in no band (a transition band, 0 or below, above the first
    // band) fires nothing and times nothing out.
    const int number = phaseForLife(life);
    if (number == 0) return;
    firePhase(number);
    const BossPhase& p = profile_->phases[number - 1];
    if (phaseTimer > p.timeLimit) {
        phaseTimer = 0;
        life = p.timeoutLife;
        timedOutPhase = static_cast<std::uint8_t>(number);
    }
}

void BossBase::runTransitions() {
    const auto& phases = profile_->phases;
    for (std::size_t i = 0; i + 1 < phases.size(); ++i) {
        const PhaseTransition& t = phases[i].next;
        if (!t.band.holds(life)) continue;
        inTransition = 1;
        phase = static_cast<std::uint8_t>(i + 2);
        const bool exitFrame = transitionTimer >= t.length;
        if (exitFrame) {
            life = t.exitLife;
        } else {
            life = t.pinnedLife;
            phaseTimer = 0;
        }
        runExtras(t.extras, exitFrame);
        transitionWork(static_cast<int>(i) + 2, exitFrame);
    }
}

void BossBase::runExtras(const TransitionExtras& e, bool exitFrame) {
    if (e.phaseCue >= 0) bossPhaseCue = e.phaseCue;
    if (e.glide.any() && transitionTimer == 0) {
        if (e.glide.x) glideStep.x = static_cast<float>((*e.glide.x - x) * 0.005);
        if (e.glide.y) glideStep.y = static_cast<float>((*e.glide.y - y) * 0.005);
    }
    if (e.turn == TransitionTurn::WholeBandKept) bodyAngle += e.turnPerFrame;
    if (exitFrame) {
        if (e.turn == TransitionTurn::PinnedThenUpright && e.turnPerFrame != 0.0f)
            bodyAngle = 0.0f;
        if (e.phaseTimerAtExit) phaseTimer = 0;
        if (e.glideStopsAtExit) glideStep = Vector2D{};
        if (e.exitReset != nullptr) e.exitReset(*this);
        return;
    }
    // A pinned frame.
    if (e.glide.x) x += glideStep.x;
    if (e.glide.y) y += glideStep.y;
    if (e.turn == TransitionTurn::PinnedThenUpright) bodyAngle += e.turnPerFrame;
    if (frameCount % 2 == 0) {
        x += e.evenFrameStep.dx;
        y += e.evenFrameStep.dy;
    }
    if (e.clearShotsAt == transitionTimer) killEnemiesOfKind(0);
    if (e.restartFrameCount) frameCount = 0;
    if (e.pinnedReset != nullptr) e.pinnedReset(*this);
}

void BossBase::countTransition() {
    if (!inTransition) return;
    ++transitionTimer;
    if (transitionTimer > profile_->afterCountLimit) {
        transitionTimer = 0;
        inTransition = 0;
    }
}

// ------------------------------------------------------------------ collisions

int BossBase::touchPlayer() {
    ShipBase* ship = player;
    if (playerHit || !alive || radius < 0.0f || ship == nullptr || ship->radius < 0.0f) return 0;
    const float dx = ship->x - x;
    const float dy = ship->y - y;
    const float reach = ship->radius + radius;
    if (!(dx * dx + dy * dy < reach * reach) || bulletClear != 0) return 0;

    // No graze ring around a boss, and the boss survives the contact.
    ship->life -= livesLostTo(damage);
    if (ship->life >= 0) ship->leaveHitFlash();
    playSound(4);
    playerHit = 1;
    return 1;
}

int BossBase::takePlayerShots() {
    if (!alive || radius < 0.0f) return 0;
    // The ship's radius stands in for the shot's, as for every enemy.
    const float shipRadius = playerSlot != nullptr ? playerSlot->radius : kShipRadius;
    const float reach = shipRadius + radius;
    for (int i = 0; i < kPlayerShotSlots; ++i) {
        if (!alive) return 0;
        PlayerBase* shot = playerShots[i];
        if (shot == nullptr || !shot->alive) continue;
        const float dx = shot->x - x;
        const float dy = shot->y - y;
        if (!(dx * dx + dy * dy < reach * reach)) continue;
        shot->alive = 0;
        life -= shot->damage;
        gameState.score += kHitScore;
        if (life <= 0) {
            playSound(3);
            alive = 0;
            gameState.score += kDestroyScore;
        }
    }
    // The bomb wears a boss down one point a frame but never destroys it:
    // only a shot that finds the life at 0 or below does.
    if (bulletClear == 1) life -= 1;
    return 0;
}

// ------------------------------------------------------------------ drawing

void BossBase::draw() {
    drawBody();
    drawPhaseDisplay();
}

void BossBase::drawBody() {
    int ix = 0, iy = 0;
    if (!toScreenPoint(x, y, ix, iy)) return;
    const int f = frameCount;
    switch (profile_->entrance.look) {
    case BodyLook::Centred:
        drawImageCentred(101, ix, iy);
        break;
    case BodyLook::Rotated:
        drawImageRotated(101, ix, iy, bodyAngle);
        break;
    case BodyLook::RotatedFadingIn:
        if (f < kFadeInFrames) {
            SetBlendMode(1, f);
            drawImageRotated(101, ix, iy, bodyAngle);
            SetBlendMode(0, 0);
        } else {
            drawImageRotated(101, ix, iy, bodyAngle);
        }
        break;
    case BodyLook::SilhouetteThenFlash:
        if (f >= kFadeInFrames) drawImageCentred(101, ix, iy);
        if (f < kFadeInFrames) drawImageCentredBlend(102, ix, iy, 1, f);
        if (f >= kFadeInFrames && f < kFadeInFrames + kFlashFrames)
            DrawRect(0, 0, 791, 769, gameState.white, 1);
        if (f == kFadeInFrames) playSound(11);
        break;
    case BodyLook::CentredFrom256:
        if (f >= kFadeInFrames) drawImageCentred(101, ix, iy);
        break;
    }
}

void BossBase::drawPhaseDisplay() const {
    if (phase == 0) {
        drawEntranceBar(profile_->entrance.length);
        return;
    }
    const auto& phases = profile_->phases;
    if (phase > phases.size()) return;
    const BossPhase& p = phases[phase - 1];
    const bool likeFirst = phase == 1 || p.drawnAsFirst;
    // A later phase shows its name with the refilling bar, at the end of the
    // transition that led into it.
    const int leadIn = likeFirst ? 0 : phases[phase - 2].next.length;
    drawPhaseName(p.name, nameColour(), leadIn);
    drawLifeBar(p.bar.low, p.bar.span, p.bar.hideUntil);
    if (!likeFirst) drawRefillBar(leadIn);
}

Colour BossBase::nameColour() const {
    return profile_->nameColour == NameColour::Black ? gameState.black : gameState.white;
}

void BossBase::drawBarStrips(int width) const {
    for (const Strip& s : kStrips) DrawRect(0, s.top, width, s.bottom, barPalette[s.colour], 1);
}

void BossBase::drawLifeBar(int low, int span, int hideUntil) const {
    if (inTransition && transitionTimer <= hideUntil) return;
    if (span == 0) return;
    drawBarStrips((life - low) * kBarWidth / span);
}

void BossBase::drawRefillBar(int end) const {
    if (end - kFillFrames <= transitionTimer && transitionTimer <= end)
        drawBarStrips((transitionTimer - (end - kFillFrames)) * kBarWidth / kFillFrames);
}

void BossBase::drawEntranceBar(int end) const {
    if (end - kFillFrames < frameCount && frameCount < end)
        drawBarStrips((frameCount - (end - kFillFrames)) * kBarWidth / kFillFrames);
}

void BossBase::drawPhaseName(const char* text, Colour colour, int showFrom) const {
    if (!inTransition || transitionTimer > showFrom - kFillFrames)
        DrawTextLineFont(0, 0, text, colour, font20, 0, 0);
}

// ------------------------------------------------------------------ entrance effect

EntranceFadeIn::EntranceFadeIn() {
    x = 395.0f;
    y = 200.0f;
    layer = 1;
}

void EntranceFadeIn::update() {
    if (count == kFadeInFrames - 1) alive = 0;
    ++count;
}

void EntranceFadeIn::draw() {
    int ix = 0, iy = 0;
    if (toScreenPoint(x, y, ix, iy)) drawImageCentredBlend(101, ix, iy, 1, count);
}

// ------------------------------------------------------------------ spawning

namespace {

// The slot whose object gives its place up to a boss: the newest projectile
// or item, else the newest object that is not a boss; -1 when there is none.
int slotToGiveUp() {
    for (int i = kEnemyPoolSlots - 1; i >= 0; --i)
        if (enemyPool[i] != nullptr && enemyPool[i]->kind == 0) return i;
    for (int i = kEnemyPoolSlots - 1; i >= 0; --i)
        if (enemyPool[i] != nullptr && dynamic_cast<BossBase*>(enemyPool[i]) == nullptr) return i;
    return -1;
}

// addEnemy appends above the highest occupied slot, so it refuses exactly
// when the last slot is taken.
bool poolIsFull() { return enemyPool[kEnemyPoolSlots - 1] != nullptr; }

}  // namespace

EnemyBase** spawnBoss(BossBase* boss) {
    if (boss == nullptr) return nullptr;
    // Each round removes one object; a destructor that puts something back
    // only costs another round.
    for (int round = 0; poolIsFull() && round < kEnemyPoolSlots; ++round) {
        const int victim = slotToGiveUp();
        if (victim < 0) break;
        EnemyBase* obj = enemyPool[victim];
        enemyPool[victim] = nullptr;
        // As if the pool had refused it: it leaves no items, rings or
        // successors behind.
        obj->discarded = true;
        delete obj;
        compactEnemies();
    }
    if (poolIsFull()) {
        // A pool filled with bosses only: nothing may be given up. The boss
        // cannot be placed; it is dropped without ending the stage.
        boss->discarded = true;
        delete boss;
        return nullptr;
    }
    return addEnemy(boss);
}
