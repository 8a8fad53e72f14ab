// What each enemy fires: classes, muzzles, velocities, images and radii, and
// aiming when the ship sits exactly where a shot would be aimed from.
#include <cmath>

#include "tests/enemy_fixture.h"

using namespace enemytest;

namespace {

// Direction of a velocity in degrees (-180..180).
double degreesOf(float vx, float vy) { return std::atan2(vy, vx) / kDeg; }

// Unit vector times a speed, from a point to the ship.
void expectAimedAt(const Fired& f, float speed, float targetX, float targetY) {
    // Builds the unit vector from the shot's muzzle to the target and scales it by the speed.
    // Example: from (125, 144) to (400, 700), dx = 275, dy = 556, len ≈ 620.3, so at speed 8 the
    // expected velocity is about (3.547, 7.171). The callers use it only where the muzzle and the
    // target differ, since len must not be zero.
    const double dx = targetX - f.x, dy = targetY - f.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // Both checks allow 1e-4 for the float trigonometry and tag failures with the shot's type and
    // frame.
    EXPECT_NEAR(f.vx, dx / len * speed, 1e-4) << f.type << " at frame " << f.frame;
    EXPECT_NEAR(f.vy, dy / len * speed, 1e-4) << f.type << " at frame " << f.frame;
}

// One expected shot: class name, muzzle position, velocity, image and radius, in the order
// expectShots compares them.
struct Expected {
    const char* type;
    float x, y, vx, vy;
    int image;
    float radius;
};

// Compares in firing order. The size assertion comes first so that indexing got[i] stays in range.
// Positions, images and radii must match exactly, but velocities allow 1e-4 because many come from
// sin and cos.
void expectShots(const std::vector<Fired>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        // Tags every failure inside this iteration with the shot's index.
        SCOPED_TRACE("shot " + std::to_string(i));
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
        EXPECT_NEAR(got[i].vx, want[i].vx, 1e-4);
        EXPECT_NEAR(got[i].vy, want[i].vy, 1e-4);
        EXPECT_EQ(got[i].image, want[i].image);
        EXPECT_EQ(got[i].radius, want[i].radius);
    }
}

// The fields of an orbiting shot's straight phase, copied out of the pool.
struct HexShot {
    // Copied by value so the checks can run after the pool's objects have moved on or been reused.
    float startX, startY, speed, angle, driftVx, driftVy, angleStep, vx, vy;
    std::int32_t straightFrames;
    int image, orbitLifetime;
};
// The callback captures the vector by reference, so the vector must outlive the runEnemy call that
// uses it. Shots of other classes are skipped, and only emshot13str shots have their object
// downcast.
std::function<void(const Fired&)> collectHexagon(std::vector<HexShot>& into) {
    return [&into](const Fired& f) {
        if (f.type != "emshot13str") return;
        const auto* s = static_cast<const emshot13str*>(f.object);
        into.push_back({s->startX, s->startY, s->speed, s->angle, s->driftVx, s->driftVy,
                        s->angleStep, s->vx, s->vy, s->straightFrames, s->image,
                        s->orbitLifetime});
    };
}

// Keeps the shots fired on one frame, in their firing order.
std::vector<Fired> atFrame(const std::vector<Fired>& all, int frame) {
    std::vector<Fired> out;
    for (const Fired& f : all)
        if (f.frame == frame) out.push_back(f);
    return out;
}

using EnemyPatternTest = EnemyTest;

// ---- ES family ----

TEST_F(EnemyPatternTest, ESBurstLeavesLeftRightThenBottomMuzzlesTruncatedTowardZero) {
    // After its first move the shooter is at (150, -99.5): the muzzles are
    // truncated toward zero, to -99 and -74.
    auto* es = spawn(new ES(150, -100, 0.5f));
    // A single frame. Each muzzle (left x - 25, right x + 25, bottom y + 25) fires a triple: sides
    // at (±2, 6) and the middle at (0, 5).
    const auto fired = runEnemy(es, 1);
    expectShots(fired, {{"emshot", 125, -99, -2, 6, 18, 7},
                        {"emshot", 125, -99, 0, 5, 18, 7},
                        {"emshot", 125, -99, 2, 6, 18, 7},
                        {"emshot", 175, -99, -2, 6, 18, 7},
                        {"emshot", 175, -99, 0, 5, 18, 7},
                        {"emshot", 175, -99, 2, 6, 18, 7},
                        {"emshot", 150, -74, -2, 6, 18, 7},
                        {"emshot", 150, -74, 0, 5, 18, 7},
                        {"emshot", 150, -74, 2, 6, 18, 7}});
}

// With vy 4, eleven moves take y from 100 to 144, and the burst leaves on frame 10.
TEST_F(EnemyPatternTest, AimedBurstReplacesEachMuzzlesMiddleShotWithAnAimedOne) {
    auto* es = spawn(new ES2(150, 100, 4));
    const auto fired = runEnemy(es, 11);
    ASSERT_EQ(fired.size(), 9u);
    // Ten frames in, after its eleventh move: y = 144.
    const float muzzles[3][2] = {{125, 144}, {175, 144}, {150, 169}};
    for (int m = 0; m < 3; ++m) {
        for (int k = 0; k < 3; ++k) {
            const Fired& f = fired[m * 3 + k];
            EXPECT_EQ(f.frame, 10);
            EXPECT_EQ(f.x, muzzles[m][0]);
            EXPECT_EQ(f.y, muzzles[m][1]);
            EXPECT_EQ(f.image, 18);
            // Only the middle shot of each triple, k == 1, is the aimed class.
            EXPECT_EQ(f.type, k == 1 ? "emshot2" : "emshot");
        }
        // (400, 700) is where the ship sits in these tests, and the aimed shots travel at speed 8.
        expectAimedAt(fired[m * 3 + 1], 8, 400, 700);
        EXPECT_FLOAT_EQ(fired[m * 3].vx, -2);
        EXPECT_FLOAT_EQ(fired[m * 3 + 2].vx, 2);
    }
}

// The left muzzle's aimed shot is dropped, leaving 8 of 9 shots, while the other two muzzles still
// aim normally.
TEST_F(EnemyPatternTest, AimedShotWithTheShipOnItsMuzzleIsNotFired) {
    // The ship, in its hit state (no contact), sits exactly on the left
    // muzzle when the burst leaves: that aimed shot has no direction.
    auto* es = spawn(new ES2(150, 100, 4));
    ship->x = 125;
    ship->y = 144;
    playerHit = 1;
    const auto fired = runEnemy(es, 11);
    ASSERT_EQ(fired.size(), 8u);
    int aimed = 0;
    for (const Fired& f : fired) {
        if (f.type == "emshot2") {
            ++aimed;
            EXPECT_FALSE(f.x == 125 && f.y == 144);
        }
        // No shot may carry a NaN or infinite velocity from a zero-length aim.
        EXPECT_TRUE(std::isfinite(f.vx) && std::isfinite(f.vy));
    }
    EXPECT_EQ(aimed, 2);
}

// Checks one spark every three frames. The first call runs a single frame and later calls run
// three. Clearing the recorded calls first means randomDraws holds only this chunk's draws, so its
// last draw belongs to this spark.
TEST_F(EnemyPatternTest, SparkFliesUpWithinTwentyDegreesOfVertical) {
    auto* es = spawn(new ES5(150, 100, 1));
    for (int frame = 0; frame < 30; frame += 3) {
        platform::clearRecordedCalls();
        std::vector<Fired> fired = runEnemy(es, frame == 0 ? 1 : 3);
        const Fired& spark = fired.back();
        EXPECT_EQ(spark.type, "emshot5free");
        EXPECT_EQ(spark.image, 61);
        EXPECT_EQ(spark.radius, 2);
        EXPECT_EQ(spark.x, 150);
        // The muzzle's y is the shooter's y less 13, truncated to an integer.
        EXPECT_EQ(spark.y, static_cast<int>(es->y - 13));
        EXPECT_NEAR(std::hypot(spark.vx, spark.vy), 7, 1e-4);
        // The angle is the platform's draw in 0..40, less 110 degrees.
        const auto draws = randomDraws();
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().n, 40);
        // The angle is draw - 110, so draws 0..40 give -110..-70 degrees: upward on screen, within
        // 20 degrees of -90.
        EXPECT_NEAR(degreesOf(spark.vx, spark.vy), draws.back().result - 110, 1e-3);
    }
}

// The casts give the initializer list a single element type. Each enemy runs 200 frames so that
// all three images are likely to appear.
TEST_F(EnemyPatternTest, ES6AndES8SparksUseOneOfThreeImages) {
    for (EnemyBase* enemy : {static_cast<EnemyBase*>(new ES6(150, -100, 1, 100)),
                             static_cast<EnemyBase*>(new ES8(150, -100, 1))}) {
        spawn(enemy);
        std::map<int, int> images;
        for (const Fired& f : runEnemy(enemy, 200))
            if (f.type == "emshot5free") ++images[f.image];
        // 61 + a draw of 0..2.
        EXPECT_EQ(images.size(), 3u);
        EXPECT_GT(images[61], 0);
        EXPECT_GT(images[62], 0);
        EXPECT_GT(images[63], 0);
        // Empties the pool so that the next enemy starts alone.
        releaseEnemyPool();
    }
}

// Six moves of 1 put the shooter at y 106, so the bottom muzzle is at 131. The ring shots are
// taken from frame 5.
TEST_F(EnemyPatternTest, ES6FiresARingOfTenFromEachMuzzle) {
    auto* es = spawn(new ES6(150, 100, 1, 100));
    const auto rings = atFrame(runEnemy(es, 6), 5);
    // 30 ring shots and one spark? No: t = 5 is odd, so only the rings.
    ASSERT_EQ(rings.size(), 30u);
    const float muzzles[3][2] = {{125, 106}, {175, 106}, {150, 131}};
    for (int m = 0; m < 3; ++m) {
        // The first shot's angle is mapped into 0..360 and must be a whole number of degrees below
        // 36. For example, a start of 12 gives 12, 48, 84, ... 336.
        const double first = degreesOf(rings[m * 10].vx, rings[m * 10].vy);
        const double a = first < 0 ? first + 360 : first;
        EXPECT_GE(a, -1e-3);
        EXPECT_LE(a, 36 + 1e-3);
        EXPECT_NEAR(a, std::round(a), 1e-3) << "a whole number of degrees";
        for (int i = 0; i < 10; ++i) {
            const Fired& f = rings[m * 10 + i];
            EXPECT_EQ(f.type, "emshot5");
            EXPECT_EQ(f.image, 21);
            EXPECT_EQ(f.x, muzzles[m][0]);
            EXPECT_EQ(f.y, muzzles[m][1]);
            EXPECT_NEAR(std::hypot(f.vx, f.vy), 4.3, 1e-4);
            const double want = (std::round(a) + 36 * i) * kDeg;
            EXPECT_NEAR(f.vx, 4.3 * std::cos(want), 1e-4);
            EXPECT_NEAR(f.vy, 4.3 * std::sin(want), 1e-4);
        }
    }
}

// With vy 2 the shooter moves on frames 0..49 only, reaching y 0, and by frame 150 it has fired
// one big shot from y + 25.
TEST_F(EnemyPatternTest, ES7HaltsFromFrame50To350AndFiresBigShotsDown) {
    auto* es = spawn(new ES7(150, -100, 2));
    const auto fired = runEnemy(es, 151);
    EXPECT_EQ(es->y, -100 + 2 * 50);  // moved in frames 0..49 only
    ASSERT_EQ(fired.size(), 1u);
    expectShots(fired, {{"emshot5free", 150, 25, 0, 4, 78, 11}});
    // Frames 151..399: the expected y of 198 means 49 more moves of 2 fall within this span.
    runEnemy(es, 249);  // frames 151..399
    EXPECT_EQ(es->y, -100 + 2 * 50 + 2 * 49);
}

// ---- collector family ----

TEST_F(EnemyPatternTest, CollectorFiresItsPairFromBothClaws) {
    // Twenty-one moves of (0.5, 1) give (160.5, 121). The claws at x ∓ 17 truncate to 143 and 177,
    // and y + 18 gives 139.
    auto* c = spawn(new collector(150, 100, 0.5f, 1));
    const auto fired = runEnemy(c, 21);
    // At frame 20 it is at (160.5, 121).
    expectShots(fired, {{"emshot", 143, 139, 0, 7, 21, 7}, {"emshot", 177, 139, 0, 7, 21, 7}});
}

// After one move the collector is at (150, 101), and the volley leaves from y + 18 = 119. The
// callback checks that each emshot7's sine and cosine point from (150, 119) toward the ship.
TEST_F(EnemyPatternTest, Collector2VolleyIsTenRandomSpeedShotsAimedFromBetweenTheClaws) {
    auto* c = spawn(new collector2(150, 100, 0, 1));
    const auto fired = runEnemy(c, 1, [](const Fired& f) {
        if (f.type != "emshot7") return;
        auto* shot = static_cast<const emshot7*>(f.object);
        // Aimed from (150, 101 + 18) at the ship.
        const double want = std::atan2(700.0 - 119.0, 400.0 - 150.0);
        EXPECT_NEAR(std::atan2(shot->speed.sine, shot->speed.cosine), want, 1e-5);
        EXPECT_EQ(shot->image, 26);
    });
    ASSERT_EQ(fired.size(), 12u);
    EXPECT_EQ(fired[0].type, "emshot");
    EXPECT_EQ(fired[1].type, "emshot");
    int i = 0;
    // The two plain shots come first. The volley's shots then alternate between the left claw
    // (133) and the right claw (167).
    for (size_t k = 2; k < fired.size(); ++k, ++i) {
        EXPECT_EQ(fired[k].type, "emshot7");
        EXPECT_EQ(fired[k].x, i % 2 == 0 ? 133 : 167);
        EXPECT_EQ(fired[k].y, 119);
    }
    // Maximum speeds 8, 8, 9, 9, ..., 12, 12.
    releaseEnemyPool();
    // Replays frame 0 with a fresh collector, now at enemyPool[0], to record each volley shot's
    // maximum speed.
    spawn(new collector2(150, 100, 0, 1));
    std::vector<float> speeds;
    runEnemy(enemyPool[0], 1, [&](const Fired& f) {
        if (f.type == "emshot7") speeds.push_back(static_cast<const emshot7*>(f.object)->speed.maximumSpeed);
    });
    EXPECT_EQ(speeds, (std::vector<float>{8, 8, 9, 9, 10, 10, 11, 11, 12, 12}));
}

// With the ship exactly on the aim origin there is no direction, so all ten emshot7 shots are
// withheld while the plain pair still fires.
TEST_F(EnemyPatternTest, Collector2HoldsItsVolleyWhenTheShipIsExactlyBetweenTheClaws) {
    auto* c = spawn(new collector2(150, 100, 0, 1));
    ship->x = 150;
    ship->y = 119;
    playerHit = 1;
    const auto fired = runEnemy(c, 1);
    ASSERT_EQ(fired.size(), 2u);  // the pair only
    EXPECT_EQ(fired[0].type, "emshot");
    EXPECT_EQ(fired[1].type, "emshot");
}

// ---- IB family ----

TEST_F(EnemyPatternTest, IBFiresAimedPairsFromItsLegs) {
    // After 31 frames the expected y is 100. The legs are at x - 25 and x + 24, y + 27, and both
    // shots are aimed at speed 7.
    auto* ib = spawn(new IB(150, -50, 0, 5));
    const auto fired = runEnemy(ib, 31);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(ib->y, 100);  // thirty moves of 5
    EXPECT_EQ(fired[0].type, "emshot2");
    EXPECT_EQ(fired[0].x, 125);
    EXPECT_EQ(fired[0].y, 127);
    EXPECT_EQ(fired[1].x, 174);
    EXPECT_EQ(fired[1].y, 127);
    for (const Fired& f : fired) {
        EXPECT_EQ(f.image, 22);
        expectAimedAt(f, 7, 400, 700);
    }
}

// The hexagon starts at y - 14 with six shots 60 degrees apart. The drift points at the ship at
// speed 5: dx = 250, dy = 749, len ≈ 789.6, giving a drift of about (1.583, 4.743).
TEST_F(EnemyPatternTest, IB3HexagonDriftsTowardsTheShipAndKeepsItsLastDrift) {
    auto* ib = spawn(new IB3(150, -50, 0, 1));
    std::vector<HexShot> first, second;
    runEnemy(ib, 1, collectHexagon(first));
    ASSERT_EQ(first.size(), 6u);
    // After its first move: (150, -49).
    const double dx = 400 - 150, dy = 700 - (-49);
    const double len = std::hypot(dx, dy);
    for (int i = 0; i < 6; ++i) {
        const HexShot& s = first[i];
        EXPECT_EQ(s.startX, 150);
        EXPECT_EQ(s.startY, -63);
        EXPECT_NEAR(s.angle, 60 * i * kDeg, 1e-5);
        EXPECT_FLOAT_EQ(s.speed, 3);
        EXPECT_NEAR(s.driftVx, dx / len * 5, 1e-5);
        EXPECT_NEAR(s.driftVy, dy / len * 5, 1e-5);
        // 0.0349066 radians is 2 degrees per frame.
        EXPECT_FLOAT_EQ(s.angleStep, 0.0349066f);
        EXPECT_EQ(s.straightFrames, 20);
        EXPECT_EQ(s.image, 20);
        EXPECT_EQ(s.orbitLifetime, 720);
    }
    // Frame 180: the ship (in its hit state) sits on the box's next position.
    runEnemy(ib, 179);
    // The ship is placed where the box will be after its next move, so the new drift has no
    // direction.
    ship->x = ib->x;
    ship->y = ib->y + 1;  // it moves by 1 before firing
    playerHit = 1;
    runEnemy(ib, 1, collectHexagon(second));
    ASSERT_EQ(second.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // Exact equality: the drift stored by the first hexagon is reused unchanged.
        EXPECT_EQ(second[i].driftVx, first[i].driftVx);
        EXPECT_EQ(second[i].driftVy, first[i].driftVy);
        EXPECT_TRUE(std::isfinite(second[i].vx) && std::isfinite(second[i].vy));
    }
}

// The ship sits on the box's first-frame position. Each of the six shots draws 0..30 once, so
// there are exactly six draws, and straight frames are 20 plus that draw.
TEST_F(EnemyPatternTest, IB4HexagonDrawsEachShotsStraightFramesAndStartsWithoutDriftOnTheShip) {
    auto* ib = spawn(new IB4(150, -50, 1));
    ship->x = 150;
    ship->y = -49;
    playerHit = 1;
    std::vector<HexShot> ring;
    runEnemy(ib, 1, collectHexagon(ring));
    ASSERT_EQ(ring.size(), 6u);
    const auto draws = randomDraws();
    ASSERT_EQ(draws.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(draws[i].n, 30);
        EXPECT_EQ(ring[i].straightFrames, 20 + draws[i].result);
        EXPECT_FLOAT_EQ(ring[i].speed, 2);
        EXPECT_EQ(ring[i].image, 81);
        EXPECT_EQ(ring[i].driftVx, 0);  // no direction yet: no drift
        EXPECT_EQ(ring[i].driftVy, 0);
    }
}

// The callback casts every frame-20 shot to emshot7, so all of that frame's shots must be of that
// class. The expected direction is straight down (cosine 0, sine 1) at maximum speed 12.
TEST_F(EnemyPatternTest, IB4StandsAndFiresRandomSpeedPairsStraightDown) {
    auto* ib = spawn(new IB4(150, -50, 1));
    const auto fired = atFrame(runEnemy(ib, 21,
                                        [&](const Fired& f) {
                                            if (f.frame != 20) return;
                                            auto* s = static_cast<const emshot7*>(f.object);
                                            EXPECT_FLOAT_EQ(s->speed.maximumSpeed, 12);
                                            EXPECT_NEAR(s->speed.cosine, 0, 1e-6);
                                            EXPECT_FLOAT_EQ(s->speed.sine, 1);
                                        }),
                               20);
    ASSERT_EQ(fired.size(), 2u);
    // The expected y of -30 means twenty moves of 1. The legs are at x - 25 and x + 24, and y + 27
    // gives -3.
    EXPECT_EQ(ib->y, -30);  // moved 20 frames
    EXPECT_EQ(fired[0].type, "emshot7");
    EXPECT_EQ(fired[0].x, 125);
    EXPECT_EQ(fired[1].x, 174);
    EXPECT_EQ(fired[0].y, -3);
    EXPECT_EQ(fired[0].image, 25);
}

// ---- stbox family ----

TEST_F(EnemyPatternTest, StboxFiresAnAimedJitteringShotThenItsFan) {
    // One move of 5 puts the box at (150, 105). The aimed emshot4 leaves from (x - 2, y - 11) at
    // speed 5, followed by the right, bottom and left fan shots.
    auto* box = spawn(new stbox(150, 100, 0, 5));
    const auto fired = runEnemy(box, 1);
    // At (150, 105).
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0].type, "emshot4");
    EXPECT_EQ(fired[0].x, 148);
    EXPECT_EQ(fired[0].y, 94);
    EXPECT_EQ(fired[0].image, 22);
    expectAimedAt(fired[0], 5, 400, 700);
    expectShots({fired.begin() + 1, fired.end()}, {{"emshot", 175, 125, 2, 4, 20, 7},
                                                   {"emshot", 150, 135, 0, 6, 20, 7},
                                                   {"emshot", 125, 125, -2, 4, 20, 7}});
}

TEST_F(EnemyPatternTest, Stbox3SpreadFanAndTwinSpiral) {
    auto* box = spawn(new stbox3(150, 100, 0, 1));
    const auto fired = runEnemy(box, 57);
    // The side shots of the fan leave 30 degrees below horizontal.
    const float s30 = std::sin(30 * kDeg), c30 = std::cos(30 * kDeg);
    // Frame 0 at (150, 101): the spread fan at speed vy + 4 = 5.
    expectShots(atFrame(fired, 0), {{"emshot5free", 175, 121, 5 * c30, 5 * s30, 60, 2},
                                    {"emshot5free", 150, 131, 0, 5, 60, 2},
                                    {"emshot5free", 125, 121, -5 * c30, 5 * s30, 60, 2}});
    // Frame 56 (standing at y 150): the spiral at 56 x 2.1 degrees and opposite.
    const auto spiral = atFrame(fired, 56);
    // 56 × 2.1 = 117.6 degrees. The twin leaves 180 degrees opposite, from (x - 2, y - 11) = (148,
    // 139).
    const double a = 56 * 2.1 * kDeg;
    expectShots(spiral, {{"emshot5", 148, 139, float(4.3 * std::cos(a)), float(4.3 * std::sin(a)), 23, 7},
                         {"emshot5", 148, 139, float(4.3 * std::cos(a + M_PI)),
                          float(4.3 * std::sin(a + M_PI)), 23, 7}});
}

TEST_F(EnemyPatternTest, Stbox5FanSpeedDependsOnTheDirectionOfFlight) {
    struct Case {
        float vy;
        float speed;
    };
    // Only the middle fan shot is checked. A vy of 0 or more gives vy + 4 downward, and the two
    // negative cases expect negative speeds, so the fan flies upward.
    for (const Case c : {Case{2, 6}, Case{0, 4}, Case{-1, -3}, Case{-3.7f, -5}}) {
        releaseEnemyPool();
        auto* box = spawn(new stbox5(150, 400, 0, c.vy));
        const auto fired = runEnemy(box, 1);
        ASSERT_EQ(fired.size(), 3u);
        EXPECT_EQ(fired[1].type, "emshot5free");
        EXPECT_NEAR(fired[1].vy, c.speed, 1e-4) << "vy " << c.vy;
        EXPECT_NEAR(fired[1].vx, 0, 1e-4);
    }
    // Its spiral: big shots, radius 11, image 70, every 9 frames.
    releaseEnemyPool();
    // At frame 54, a multiple of 9, the spiral's direction is 54 × 2.1 = 113.4 degrees.
    auto* box = spawn(new stbox5(150, 100, 0, 1));
    const auto spiral = atFrame(runEnemy(box, 55), 54);
    ASSERT_EQ(spiral.size(), 2u);
    EXPECT_EQ(spiral[0].type, "emshot5free");
    EXPECT_EQ(spiral[0].radius, 11);
    EXPECT_EQ(spiral[0].image, 70);
    EXPECT_NEAR(degreesOf(spiral[0].vx, spiral[0].vy), 54 * 2.1, 1e-3);
}

TEST_F(EnemyPatternTest, Stbox4StreamsAndReversingShots) {
    auto* box = spawn(new stbox4(150, 100, 0, 1));
    const auto fired = atFrame(runEnemy(box, 61), 60);
    // Standing at (150, 160) since frame 59.
    expectShots(fired, {{"emshot5free", 175, 180, 0, 5, 61, 2},
                        {"emshot5free", 125, 180, 0, 5, 61, 2},
                        {"emshot11", 148, 149, float(5 * std::cos(0.436332f)),
                         float(5 * std::sin(0.436332f)), 19, 7},
                        {"emshot11", 148, 149, float(5 * std::cos(2.70526f)),
                         float(5 * std::sin(2.70526f)), 19, 7}});
}

TEST_F(EnemyPatternTest, Stbox6AimsAtWhereTheShipWasAtFrame100) {
    // A vy of 0 keeps the box at (150, 100) with its muzzle at (150, 89). The target is taken at
    // frame 100, so moving the ship afterwards must not change the aim.
    auto* box = spawn(new stbox6(150, 100, 0, 0));
    runEnemy(box, 101);
    ship->x = 20;  // moving away later changes nothing
    ship->y = 30;
    const auto fired = atFrame(runEnemy(box, 24), 22);  // frame 123
    ASSERT_EQ(fired.size(), 12u);
    // The base angle points from the muzzle toward (400, 700), about 67.7 degrees.
    const double base = std::atan2(700.0 - 89.0, 400.0 - 150.0) / kDeg;
    int k = 0;
    for (int o = 0; o <= 360; o += 72) {
        // % binds tighter than +, so q = (o + 23) / 3 in integer division. For example, o = 0
        // gives 7 and o = 72 gives 31. Six values of o times two signs give the 12 shots.
        const int q = (o + 123 % 50) / 3;
        for (int sign : {1, -1}) {
            const Fired& f = fired[k++];
            EXPECT_EQ(f.type, "emshot10");
            EXPECT_EQ(f.x, 150);
            EXPECT_EQ(f.y, 89);
            EXPECT_EQ(f.image, 23);
            EXPECT_NEAR(std::hypot(f.vx, f.vy), 4.5, 1e-4);
            double diff = degreesOf(f.vx, f.vy) - (base + sign * q);
            // Reduces the difference into -180..180 so that angles such as 370 and 10 compare
            // equal.
            diff = std::remainder(diff, 360.0);
            EXPECT_NEAR(diff, 0, 1e-3) << "o " << o << " sign " << sign;
        }
    }
}

// The target captured at frame 100 is the muzzle itself. Even after the ship moves away, the next
// 69 frames fire nothing, and the box stays alive.
TEST_F(EnemyPatternTest, Stbox6HoldsFireWhenItsTargetIsItsOwnMuzzle) {
    auto* box = spawn(new stbox6(150, 100, 0, 0));
    ship->x = 150;
    ship->y = 89;
    playerHit = 1;
    runEnemy(box, 101);  // the target is taken at frame 100
    ship->x = 400;
    ship->y = 700;
    const auto fired = runEnemy(box, 69);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(box->alive, 1);
}

TEST_F(EnemyPatternTest, Stbox7FanStarAndSpirals) {
    auto* box = spawn(new stbox7(150, 100, 0, 1));
    const auto all = runEnemy(box, 9);
    const auto first = atFrame(all, 0);
    // Frame 0 expects 25 shots: the three-shot fan, eighteen star shots, and four more after them.
    ASSERT_EQ(first.size(), 25u);
    // The fan, of jittering shots.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i].type, "emshot3");
        EXPECT_EQ(first[i].image, 20);
    }
    // The star: speed vy + 4 = 5, six angles from each lower muzzle.
    const int star[18] = {20, 30, 40, 200, 210, 220, 80, 90, 100,
                          260, 270, 280, 140, 150, 160, 320, 330, 340};
    const float starX[3] = {175, 150, 125};
    const float starY[3] = {121, 131, 121};
    for (int i = 0; i < 18; ++i) {
        const Fired& f = first[3 + i];
        EXPECT_EQ(f.type, "emshot5free");
        EXPECT_EQ(f.x, starX[i / 6]);
        EXPECT_EQ(f.y, starY[i / 6]);
        EXPECT_NEAR(f.vx, 5 * std::cos(star[i] * kDeg), 1e-4) << star[i];
        EXPECT_NEAR(f.vy, 5 * std::sin(star[i] * kDeg), 1e-4) << star[i];
        EXPECT_EQ(f.image, 61);
        EXPECT_EQ(f.radius, 2);
    }
    // Frame 8 (at y 109): the star again, then four jittering spiral shots,
    // two turning each way.
    const auto frame8 = atFrame(all, 8);
    ASSERT_EQ(frame8.size(), 22u);
    const double a = 8 * 2.1;
    const struct {
        double degrees;
        int image;
    } spiral[4] = {{a, 72}, {a + 180, 72}, {-a, 73}, {-a + 180, 73}};
    for (int i = 0; i < 4; ++i) {
        const Fired& f = frame8[18 + i];
        EXPECT_EQ(f.type, "emshot6to1");
        EXPECT_EQ(f.x, 148);
        EXPECT_EQ(f.y, 98);
        EXPECT_EQ(f.image, spiral[i].image);
        EXPECT_NEAR(f.vx, 4.3 * std::cos(spiral[i].degrees * kDeg), 1e-4);
        EXPECT_NEAR(f.vy, 4.3 * std::sin(spiral[i].degrees * kDeg), 1e-4);
    }
    // Frame 9: any emshot6to1 fired there must have amplitude 2. If none is fired, nothing is
    // checked.
    runEnemy(box, 1, [](const Fired& f) {
        if (f.type == "emshot6to1") {
            EXPECT_EQ(static_cast<const emshot6to1*>(f.object)->amplitude, 2);
        }
    });
}

// ---- bulleter family ----

TEST_F(EnemyPatternTest, BulleterCrossAndBulleter3AimedPoints) {
    // One move of (1, 2) puts the bulleter at (151, 102), and it fires a cross at speed 5.
    auto* b = spawn(new bulleter(150, 100, 1, 2));
    expectShots(runEnemy(b, 1), {{"emshot", 151, 102, -5, 0, 23, 7},
                                 {"emshot", 151, 102, 5, 0, 23, 7},
                                 {"emshot", 151, 102, 0, -5, 23, 7},
                                 {"emshot", 151, 102, 0, 5, 23, 7}});
    releaseEnemyPool();
    // The stationary bulleter3 fires from four points 40 away (right, left, above, below), each
    // aimed at speed 1.
    auto* b3 = spawn(new bulleter3(150, 100, 0, 0));
    const auto fired = runEnemy(b3, 1);
    ASSERT_EQ(fired.size(), 4u);
    const float points[4][2] = {{190, 100}, {110, 100}, {150, 60}, {150, 140}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fired[i].type, "emshot2");
        EXPECT_EQ(fired[i].x, points[i][0]);
        EXPECT_EQ(fired[i].y, points[i][1]);
        EXPECT_EQ(fired[i].image, 23);
        expectAimedAt(fired[i], 1, 400, 700);
    }
}

TEST_F(EnemyPatternTest, Bulleter4And5Volleys) {
    // Forty-six frames with vx 0.5 are expected to leave it at exactly (150, 100).
    auto* b4 = spawn(new bulleter4(150, 100, 0.5f, 0.0f));  // too slow: stays
    const auto fired = runEnemy(b4, 46);
    EXPECT_EQ(b4->x, 150);
    EXPECT_EQ(b4->y, 100);
    expectShots(atFrame(fired, 0), {{"emshot5free", 150, 100, 4.8f, 0, 59, 2},
                                    {"emshot5free", 150, 100, 0, 4.8f, 59, 2},
                                    {"emshot5free", 150, 100, -4.8f, 0, 59, 2},
                                    {"emshot5free", 150, 100, 0, -4.8f, 59, 2}});
    const auto aimed = atFrame(fired, 45);
    ASSERT_EQ(aimed.size(), 4u);
    // The aimed points lie 35 away, ordered right, below, left, above.
    const float points[4][2] = {{185, 100}, {150, 135}, {115, 100}, {150, 65}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(aimed[i].type, "emshot4");
        EXPECT_EQ(aimed[i].x, points[i][0]);
        EXPECT_EQ(aimed[i].y, points[i][1]);
        EXPECT_EQ(aimed[i].image, 21);
        expectAimedAt(aimed[i], 4, 400, 700);
    }
    releaseEnemyPool();
    auto* b5 = spawn(new bulleter5(150, 100, 0, 0));
    const auto line = atFrame(runEnemy(b5, 30), 29);
    ASSERT_EQ(line.size(), 5u);
    // The five aimed shots step up in speed by 0.5 each.
    const float speeds[5] = {3.45f, 3.95f, 4.45f, 4.95f, 5.45f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(line[i].type, "emshot2");
        EXPECT_EQ(line[i].image, 26);
        expectAimedAt(line[i], speeds[i], 400, 700);
    }
}

}  // namespace
