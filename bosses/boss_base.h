// BossBase: what every boss shares. The collision rules against the ship and
// the player's shots, the entrance and the arrival dialogue, the phase
// machinery (a phase chosen by life band, its time limit and timeout life,
// the pinned transitions between phases and the after-count), the life,
// refill and entrance bars and the phase names.
//
// A boss class is a BossProfile: its identity (start, radius, life,
// pictures, palette, music, dialogue), its entrance (legs of motion, checks,
// how the body shows, what the start of the fight resets) and its phase
// table (BossPhase rows). Each row names the boss's member functions for that
// phase's motion and attack (bossPattern<&Boss::function>), and the
// transition out of it carries its extra work as data (TransitionExtras:
// glides, turning, clearing shots, the phase cue, counter resets), run here
// in one place. The frame itself runs here too, in this order:
//   1. touchPlayer, takePlayerShots (during the entrance: the entrance's
//      checks);
//   2. entrance: move and hold the full life while frameCount is below the
//      entrance length; at the entrance length the fight begins (phase 1,
//      arrival dialogue, music, title, fightStarted, the entrance's resets);
//   3. the first phase whose band holds the life runs its row's motion and
//      attack, then its time limit is applied (phaseTimer above the limit:
//      phaseTimer 0, timeout life);
//   4. every transition, first to last, on the life as it stands: inside the
//      band, inTransition 1 and phase = the next phase; the exit life once
//      transitionTimer has reached the length, else the pinned life and
//      phaseTimer 0; then the transition's extras;
//   5. transitionTimer counts while inTransition is set and both clear when
//      it passes the after-count limit;
//   6. frameCount and phaseTimer count; a body that always turns turns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "platform/platform.h"
#include "world/objects.h"
#include "world/spawn.h"
#include "world/table_check.h"

// Tells option objects which phase their boss is in (the bosses that use it
// say which values). Reset to 0 by the destructors of those bosses.
extern std::int32_t bossPhaseCue;

// Boss-phase practice: when set (1..N), the next boss's first update skips
// its entrance and arrival dialogue and starts the fight at that phase (see
// BossBase::startAtPhase). 0 in every ordinary run.
inline int bossPracticePhase = 0;

// Told the number of a phase whenever a boss shows a new phase's name (the
// game keeps which phases a player has seen). nullptr: nobody listens.
inline void (*phaseShownHook)(int phase) = nullptr;

// The five bar colours, c0 (darkest) to c4 (brightest).
extern Colour barPalette[5];
// Mode 0: the light greys; mode 1: the dark greys; any other mode leaves the
// palette as it is.
void setBarPalette(int mode);

// A life range; both ends belong to it. An empty band has low above high.
struct LifeBand {
    int low = 1;
    int high = 0;
    constexpr bool holds(int life) const { return low <= life && life <= high; }
};

// The life bar of a phase: full width at low + span, empty at low. The bar is
// hidden while a transition is in its first hideUntil frames.
struct BarValues {
    int low = 0;
    int span = 1;
    int hideUntil = 200;
};

class BossBase;

// A boss's own work in one frame of a phase: its motion or its attack, a
// member function of the boss class, named in the row as
// bossPattern<&CrackHead::defenceRings>.
using BossPattern = void (*)(BossBase&);

namespace bossdetail {
template <class Member>
struct ClassOf;
template <class Boss>
struct ClassOf<void (Boss::*)()> {
    using type = Boss;
};
template <auto Member>
void callMember(BossBase& boss) {
    using Boss = typename ClassOf<decltype(Member)>::type;
    static_assert(std::is_base_of_v<BossBase, Boss>, "a boss pattern is a member of a boss class");
    (static_cast<Boss&>(boss).*Member)();
}
}  // namespace bossdetail

// The row entry for a member function `void Boss::f()` of a boss class.
template <auto Member>
inline constexpr BossPattern bossPattern = &bossdetail::callMember<Member>;

namespace bossdetail {
template <class Member>
struct OwnerOf;
template <class T, class Boss>
struct OwnerOf<T Boss::*> {
    using type = Boss;
};
template <auto Counter, auto Value>
void resetCounter(BossBase& boss) {
    if constexpr (std::is_member_object_pointer_v<decltype(Counter)>) {
        using Boss = typename OwnerOf<decltype(Counter)>::type;
        static_assert(std::is_base_of_v<BossBase, Boss>, "a boss counter is a field of a boss class");
        static_cast<Boss&>(boss).*Counter = Value;
    } else {
        *Counter = Value;  // a program-wide counter
    }
}
}  // namespace bossdetail

// A counter reset as a row entry: sets a field of the boss class
// (&CrashMaster::spiralA) or a program-wide counter (&twoGroupCycle) to value.
template <auto Counter, auto Value>
inline constexpr BossPattern bossReset = &bossdetail::resetCounter<Counter, Value>;

// A glide during a transition: in the transition's first frame (its timer at
// 0) the boss stores (target - position) * 0.005 for each axis that has a
// target, and moves by that step in every pinned frame, so 200 pinned frames
// bring it to the target. The step is the boss's glideStep: a pause that
// starts late (its timer already past 0) moves by whatever step is stored.
struct Glide {
    std::optional<float> x{};
    std::optional<float> y{};
    constexpr bool any() const { return x.has_value() || y.has_value(); }
};

// How a transition turns the drawn body.
enum class TransitionTurn : std::uint8_t {
    // In every pinned frame; the body stands upright again (angle 0) in the
    // exit frame.
    PinnedThenUpright,
    // In every frame in which the life lies in the band, the exit frame
    // included; the angle is kept.
    WholeBandKept,
};

// The extra work of a transition, beyond pinning and releasing the life.
struct TransitionExtras {
    Glide glide{};
    float turnPerFrame = 0.0f;  // radians added to bodyAngle
    TransitionTurn turn = TransitionTurn::PinnedThenUpright;
    int clearShotsAt = -1;  // killEnemiesOfKind(0) when transitionTimer equals it
    int phaseCue = -1;      // written to bossPhaseCue in every frame of the band
    Offset evenFrameStep{};  // moved in every pinned frame with an even frameCount
    bool restartFrameCount = false;  // frameCount 0 in every pinned frame
    bool phaseTimerAtExit = false;   // phaseTimer 0 in the exit frame as well
    bool glideStopsAtExit = false;   // glideStep back to (0, 0) in the exit frame
    BossPattern pinnedReset = nullptr;  // in every pinned frame (bossReset<...>)
    BossPattern exitReset = nullptr;    // in the exit frame
};

// The pause that leads out of a phase into the next: while the life is inside
// band the boss holds pinnedLife for `length` frames, then jumps to exitLife
// (the top of the next phase's band).
struct PhaseTransition {
    LifeBand band{};  // empty for the final phase
    int pinnedLife = 0;
    int exitLife = 0;
    int length = 0;
    TransitionExtras extras{};
};

// One row of a boss's phase table.
struct BossPhase {
    const char* name = "";  // shown at the top left of the field
    // Every frame the phase runs: first its motion (none for a boss that
    // stands still), then its attack.
    BossPattern motion = nullptr;
    BossPattern attack = nullptr;
    LifeBand band{};
    BarValues bar{};
    int timeLimit = 0;       // phaseTimer must exceed it
    int timeoutLife = 0;     // the life set when the limit passes
    PhaseTransition next{};  // into the following phase (none for the last)
    // A later phase drawn like a first one: name always shown, no refill bar.
    bool drawnAsFirst = false;
};

// ---- the rules of a phase table, checked when the game is built ----

// A bar may miss its band by up to 50 life at either end (a bar that runs a
// little past the field at the top of its band, or one that never quite
// fills), never further; its empty end never lies above the band's bottom.
constexpr int kBarSlack = 50;

// The first row of `phases` that breaks a rule, or none. The bands run
// downwards without overlapping, each phase but the last followed by its
// transition band: that band ends just below the phase's band (at most one
// life lies between them), holds the pinned life, and lies above the next
// phase's band, whose top is the exit life. A later phase's bar is hidden for
// the length of the transition into it (none for one drawn like a first
// phase). The last phase reaches down to 1 (or 0), times out to 0 and has a
// bar from 0 to the top of its band.
consteval tablecheck::Fault phaseTableFault(std::span<const BossPhase> phases) {
    if (phases.empty()) return {0, "a boss needs at least one phase"};
    const int last = static_cast<int>(phases.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const BossPhase& p = phases[i];
        const PhaseTransition& t = p.next;
        if (p.band.low > p.band.high) return {i, "the phase's band is empty"};
        if (p.timeLimit <= 0) return {i, "the time limit is not positive"};
        if (p.bar.span <= 0) return {i, "the bar's span is not positive"};
        if (i > 0) {
            const int hidden = p.drawnAsFirst ? 0 : phases[i - 1].next.length;
            if (p.bar.hideUntil != hidden)
                return {i, "the bar is not hidden for the length of the transition into the phase"};
        }
        if (i == last) {
            if (t.band.low <= t.band.high) return {i, "the last phase has a transition"};
            if (p.band.low < 0 || p.band.low > 1) return {i, "the last band does not end at 1 or 0"};
            if (p.timeoutLife != 0) return {i, "the last phase does not time out to 0"};
            if (p.bar.low != 0 || p.bar.span != p.band.high + 1)
                return {i, "the last bar does not run from 0 to the top of its band"};
            break;
        }
        const BossPhase& following = phases[i + 1];
        if (t.band.low > t.band.high) return {i, "a phase before the last has no transition band"};
        if (t.band.high >= p.band.low) return {i, "the transition band reaches into the phase's band"};
        if (p.band.low - t.band.high > 2)
            return {i, "the transition band does not end just below the phase's band"};
        if (!t.band.holds(t.pinnedLife)) return {i, "the pinned life lies outside the transition band"};
        if (following.band.high >= t.band.low)
            return {i, "the next phase's band reaches into the transition band"};
        if (t.exitLife != following.band.high)
            return {i, "the exit life is not the top of the next phase's band"};
        if (t.length <= 0) return {i, "the transition has no length"};
        if (p.timeoutLife < 0 || p.timeoutLife >= p.band.high)
            return {i, "the timeout life is not below the top of the phase's band"};
        if (p.bar.low > p.band.low || p.band.low - p.bar.low > kBarSlack)
            return {i, "the bar's empty end is off the bottom of the band"};
        const int barTop = p.bar.low + p.bar.span;
        if (barTop - (p.band.high + 1) > kBarSlack || (p.band.high + 1) - barTop > kBarSlack)
            return {i, "the bar's full end is off the top of the band"};
    }
    return {};
}

// Fails the build when a boss's phase table breaks a rule, naming the table.
#define QS_CHECK_PHASES(table) QS_CHECK_TABLE(phaseTableFault, table)

// Colour of the phase names.
enum class NameColour : std::uint8_t { White, Black };

// A picture a boss loads into its slot (101 for the body, 102.. for more).
struct BossPicture {
    int slot = 101;
    const char* path = "";
};

// One leg of an entrance: the frames from the previous leg's end up to (not
// including) `until`. In each, the boss is first placed at atX / atY where
// given, then moved by (dx, dy).
struct EntranceLeg {
    int until = 0;
    float dx = 0.0f;
    float dy = 0.0f;
    std::optional<float> atX{};
    std::optional<float> atY{};
};

// Which collision checks run in an entrance frame.
enum class EntranceChecks : std::uint8_t {
    ContactAndShots,  // touchPlayer and takePlayerShots
    Shots,            // takePlayerShots alone (from checksFrom on)
    None,
};

// How the body is drawn.
enum class BodyLook : std::uint8_t {
    Centred,  // slot 101 centred on the position
    Rotated,  // slot 101 turned by bodyAngle
    // Turned by bodyAngle, faded in with alpha frameCount while below 256.
    RotatedFadingIn,
    // While frameCount is below 256 the silhouette (slot 102) faded in with
    // alpha frameCount; from 256 the body centred; a white flash over the
    // field while 256..265, and sound 11 at 256.
    SilhouetteThenFlash,
    // Nothing while frameCount is below 256 (an entrance effect shows the
    // body fading in meanwhile), then centred.
    CentredFrom256,
};

// The entrance: the frames before the fight, and what the fight's start does.
struct BossEntrance {
    int length = 0;  // the fight begins when frameCount reaches it
    std::span<const EntranceLeg> legs{};
    float turnPerFrame = 0.0f;  // radians added to bodyAngle in every entrance frame
    EntranceChecks checks = EntranceChecks::ContactAndShots;
    int checksFrom = 0;  // the checks run once frameCount has reached it
    // kind while the entrance lasts (0: drawn with the projectiles); 1 from
    // the start of the fight.
    std::uint8_t kind = 1;
    BodyLook look = BodyLook::Centred;
    // An effect the constructor places into the effect pool (a fade-in of
    // the body), or none.
    EffectBase* (*effect)() = nullptr;
    // When the fight begins:
    bool stopsStageMusic = false;  // StopMusicFile before the own music
    int waitBeforeMusicMs = 0;     // WaitMs between stopping and starting
    int frameCountAtFight = -1;    // frameCount set to it (-1: it keeps counting)
    bool restartsPhaseTimer = false;
    bool uprightAtFight = false;  // bodyAngle 0
};

// What sets one boss apart from the framework's point of view.
struct BossProfile {
    // Identity.
    float startX = 0.0f;
    float startY = 0.0f;
    float radius = -1.0f;
    int fullLife = 1;
    std::span<const BossPicture> pictures{};
    int palette = 0;  // the setBarPalette mode: 0 light, 1 dark
    NameColour nameColour = NameColour::White;
    const char* musicPath = "";
    const char* musicName = "";  // copied into musicTitle
    void (*arrivalDialogue)() = nullptr;
    // Its entrance and its fight.
    BossEntrance entrance{};
    int afterCountLimit = 200;
    std::span<const BossPhase> phases{};
    float turnEveryFrame = 0.0f;  // radians added to bodyAngle at the end of every frame
    bool resetsPhaseCue = false;  // the destructor also sets bossPhaseCue 0
};

class BossBase : public EnemyBase {
public:
    std::uint8_t fightStarted = 0;      // 1 from the frame the fight begins
    std::uint8_t inTransition = 0;      // 1 from a transition's first frame until the after-count passes
    std::uint8_t phase = 0;             // 0 in the entrance, then the phase shown (1..N)
    std::uint16_t transitionTimer = 0;  // frames since the current transition began
    std::uint16_t phaseTimer = 0;       // frames in the current phase
    std::int32_t frameCount = 0;        // the boss's clock
    std::uint8_t timedOutPhase = 0;     // the last phase whose time limit ran out (0: none)
    float bodyAngle = 0.0f;             // the drawing angle of a turning body, radians
    Vector2D glideStep;                 // the per-frame step of a transition's glide
    // The ship's position, copied in every fight frame after the contact
    // checks (which never move the ship) and before the phase runs; some
    // bosses also take it when they are made, and latch it to aim.
    Vector2D seenPlayer;


    // Takes its identity from the profile: position, radius, full life,
    // pictures, bar palette, its entrance kind and entrance effect.
    explicit BossBase(const BossProfile& profile);
    // Clears bossAlive (and bossPhaseCue where the profile says so), unless
    // the pool refused the boss: a boss that never fought ends nothing.
    ~BossBase() override;

    // One frame of the boss, in the order given at the top of this file.
    void update() override;
    // The body, then the entrance bar or the current phase's name and bars.
    void draw() override;

    // Body contact with the ship: 1 when the ship was hit. The boss survives.
    int touchPlayer();
    // The player's shots against the boss (3 points a hit, 5000 and sound 3
    // for the destroying hit), then the bomb's drain of 1 life a frame, which
    // never destroys the boss by itself. Always 0.
    int takePlayerShots();

    void drawLifeBar(int low, int span, int hideUntil) const;
    void drawRefillBar(int end) const;
    void drawEntranceBar(int end) const;
    void drawPhaseName(const char* text, Colour colour, int showFrom) const;

    const BossProfile& profile() const { return *profile_; }
    // The number (1..N) of the first phase whose band holds the life, or 0.
    int phaseForLife(int lifeValue) const;

protected:
    // The collision checks of an entrance frame, as the entrance names them.
    virtual void entranceChecks();
    // The entrance motion of one frame while frameCount is below the entrance
    // length (the life is held at full right after it): the leg of the
    // current frame, and the entrance's turn.
    virtual void entranceMove();
    // The arrival dialogue (the profile's; tests may replace it).
    virtual void runArrivalDialogue();
    // Extra work right after fightStarted is set and the entrance's resets
    // are done.
    virtual void onFightBegins() {}
    // Phase `number` (1..N) for this frame: its row's motion, then its attack.
    virtual void firePhase(int number);
    // Called in every frame in which the life lies in the band of the
    // transition into phase `into`, after the pinned or exit life was set and
    // the row's extras were done; exitFrame tells which of the two. The
    // game's bosses need nothing here: their extras are data.
    virtual void transitionWork(int into, bool exitFrame) {}
    // Extra work at the very end of the frame.
    virtual void endOfFrame() {}
    // The body picture, as the entrance's look says.
    virtual void drawBody();
    // The entrance bar, or the current phase's name, life bar and refill bar.
    void drawPhaseDisplay() const;

private:
    void beginFight();
    // Boss-phase practice: the entrance run unseen (its legs move the boss
    // to where the fight begins), then what the transition into the phase
    // leaves behind (its glide's end, its phase cue, its counter resets and
    // restarted clock), the boss's music and title, and the fight at the
    // phase: its life at the top of the band, its phase timer at 0, no
    // transition running. No arrival dialogue.
    void startAtPhase(int number);
    void runPhase();
    void runTransitions();
    void runExtras(const TransitionExtras& extras, bool exitFrame);
    void countTransition();
    void drawBarStrips(int width) const;
    Colour nameColour() const;

    const BossProfile* profile_;
};

// The body of a boss fading in, shown by an effect while the boss itself is
// not drawn yet: it stands at (395, 200), counts its frames from 0, draws
// slot 101 blended with the count as alpha and ends in the update in which
// the count was 255. It draws on effect layer 1, right below the enemy
// bodies, where the boss's own body takes over.
class EntranceFadeIn : public EffectBase {
public:
    std::int32_t count = 0;

    EntranceFadeIn();
    void update() override;
    void draw() override;
};

// The entrance effect of a profile: a new Effect.
template <class Effect>
EffectBase* makeEntranceEffect() {
    return new Effect();
}

// Puts the stage's boss into the enemy pool. The boss always gets a slot:
// when the pool is full, the newest projectile (or, when there is none, the
// newest other non-boss object) gives its slot up, marked discarded so that
// it leaves nothing behind. Returns the boss's slot.
EnemyBase** spawnBoss(BossBase* boss);
