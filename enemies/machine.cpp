// The machine enemies' common body.
#include "enemies/machine.h"

#include <cmath>

#include "assets/assets.h"
#include "world/random.h"
#include "world/spawn.h"

using namespace enemykit;

namespace {
constexpr float kRadius = 21.0f;
constexpr StepRules kCrossing{.bounds = kAroundField};
// Items drawn from up to 12 pixels left of the machine, within 12 up or down.
constexpr ItemSpread kNarrow{-12.0f, 11, -12.0f, 24};
}  // namespace

// A heading of pi/2 at speed 3 gives vx = cos(pi/2) * 3 ≈ 0 and vy = 3. FRunner passes speed 0, so
// it starts still.
Machine::Machine(std::int16_t x, std::int16_t y, int image, std::int32_t life, float speed,
                 float heading, MachineItems items)
    : Enemy(x, y, image, kRadius, life, kCrossing),
      vx(std::cos(heading) * speed),
      vy(speed * std::sin(heading)),
      heading(heading),
      items(items) {}

Machine::~Machine() {
    if (!wasKilled(*this)) return;
    leaveBurst(*this);
    if (items == MachineItems::TwoNarrowLuckyThird)
        scatterIn(*this, 2, kNarrow);
    else
        scatterCentred(*this, 2);
    // A TwoCentred machine never gets the third item. The other two kinds get it only when
    // crtRandom(1) returns 1, so a kill leaves two or three items.
    if (items != MachineItems::TwoCentred && crtRandom(1) == 1) scatterIn(*this, 1, kNarrow);
}

void Machine::draw() {
    drawImageRotated(image, pixel(x), pixel(y), static_cast<float>(heading - kQuarterTurn));
}

SpawnPoint Machine::muzzle(float distance) const {
    return spawnAt(x + distance * std::cos(heading), y + distance * std::sin(heading));
}
