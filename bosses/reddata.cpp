#include "bosses/reddata.h"

#include <array>
#include <cmath>
#include <iterator>

#include "assets/hud.h"
#include "enemies/ball_maze.h"
#include "enemies/enemy_kit.h"
#include "enemies/tballc.h"
#include "enemies/tballd.h"
#include "enemies/wmelon.h"
#include "frame/pacer.h"
#include "frame/pause_point.h"
#include "frame/quit.h"
#include "shots/patterns.h"
#include "scenery/background.h"
#include "scenery/stage_state.h"
#include "story/dialogue.h"
#include "world/pools.h"

using namespace pattern;

namespace {

// The emitters on the body.
constexpr Offset kP{27.0f, 5.0f};
constexpr Offset kQ{-37.0f, -82.0f};
constexpr Offset kS{126.0f, -69.0f};
constexpr Offset kT{-120.0f, 54.0f};
constexpr Offset kU{17.0f, -138.0f};

// ---- shape.exe: the figures its shots spread into

// Each shot of a figure covers the way from the emitter to its point in ten
// frames and flies on, so the figure grows as it flies.
template <std::size_t N>
using Figure = std::array<Offset, N>;

constexpr Offset point(double dx, double dy) {
    return {static_cast<float>(dx), static_cast<float>(dy)};
}

// Fills a figure point by point; the figure must come out exactly full.
template <std::size_t N>
struct FigureBuilder {
    Figure<N> points{};
    std::size_t n = 0;
    constexpr void add(double dx, double dy) { points[n++] = point(dx, dy); }
    // (dx, dy) and (-dx, dy).
    constexpr void addPair(double dx, double dy) {
        add(dx, dy);
        add(-dx, dy);
    }
    constexpr Figure<N> done() const {
        if (n != N) throw "the figure does not have its number of points";
        return points;
    }
};

// 5 * sqrt(3): the triangle's sides climb 2 of these for every 10 pixels
// inwards.
constexpr double kSlopeUnit = 8.660254037844386;

// A rectangle outline, 120 x 80: the top and bottom rows every 20 pixels,
// then three points down each side.
consteval Figure<20> rectangleOutline() {
    FigureBuilder<20> f;
    for (int x = -60; x <= 60; x += 20) {
        f.add(x, -40);
        f.add(x, 40);
    }
    for (int y = -20; y <= 20; y += 20) f.addPair(60, y);
    return f.done();
}

// A triangle pointing down: the top row every 20 pixels, then the two sides
// closing in to the point.
consteval Figure<21> downwardTriangle() {
    FigureBuilder<21> f;
    for (int x = -70; x <= 70; x += 20) f.add(x, -70);
    for (int k = 0; k < 6; ++k) f.addPair(60 - 10 * k, (2 * k - 5) * kSlopeUnit);
    f.add(0, 7 * kSlopeUnit);
    return f.done();
}

// A square outline, 72 pixels wide, from y -16 to 56: the top and bottom
// rows every 9 pixels, then seven points down each side.
consteval Figure<32> squareOutline() {
    FigureBuilder<32> f;
    for (int x = -36; x <= 36; x += 9) {
        f.add(x, -16);
        f.add(x, 56);
    }
    for (int y = -7; y <= 47; y += 9) f.addPair(36, y);
    return f.done();
}

// A six-pointed star: the triangle and its mirror image across y = 0.
consteval Figure<42> sixPointedStar() {
    FigureBuilder<42> f;
    for (const Offset& p : downwardTriangle()) f.add(p.dx, p.dy);
    for (const Offset& p : downwardTriangle()) f.add(p.dx, -p.dy);
    return f.done();
}

constexpr Figure<20> kRectangle = rectangleOutline();
constexpr Figure<21> kTriangle = downwardTriangle();
constexpr Figure<32> kSquare = squareOutline();
constexpr Figure<42> kStar = sixPointedStar();

// Draws 1 to 4: which emitter fires which figure in which colour.
struct ShapeDraw {
    Offset emitter;
    Bullet image;
    std::span<const Offset> figure;
};
constexpr ShapeDraw kShapeDraws[] = {
    {kQ, Bullet::SmallRed, kRectangle},
    {kS, Bullet::SmallBlue, kTriangle},
    {kP, Bullet::SmallJade, kSquare},
    {kT, Bullet::SmallPurple, kStar},
};

// ---- create_TestBall_typeD.exe: the maze

// A row every 40 frames of the phase, once per fight; each 'O' releases a
// ball in its column.
constexpr int kMazeRowEvery = 40;
constexpr std::string_view kMaze[] = {
    "OOOO.OOOO", "OO.....OO", "OO.O.O...", "...OOOO..", "..OOOOO..", "O..OO....",
    "O.OOO.O.O", "O.O...O.O", "O.O.O.O..", "O.O...O.O", "O.OOO...O", "O..OO.O.O",
    "OO.OO.O.O", "O..O..O..", "O.OO.OO.O", "O.....O.O", "OOO.OO..O", "OO..OO..O",
    "OO.OOO.OO", "OO..OO.OO", "OOO.OO...", "O...OOO.O", "OO.OO...O", "OO....O..",
    "OOOOO..OO", "O.OO..OOO", "O.OO.....", "O....O.OO", "OOO.OO.OO", "OOO..O..O",
    "O...OOO.O", "OO.OO...O", "OO...O.OO", "OO.O...OO", "OO.OO..OO", "OOOOO...O",
    "OOO..O..O", "OOOO.OO.O", "O....O..O", "OOO.OO.OO", "OO...O.OO", "OO.O...OO",
    "OO.OO.OOO", "OOOOO.OOO", "OOO.....O", "OOO.O.O.O", "OOOOO.OOO", "OOOOO.O.O",
    "OO.O....O", "OO...OOOO", "OOOO.OOOO",
};

static_assert(std::size(kMaze) == 51, "the maze has 51 rows, one every 40 frames up to 2000");
QS_CHECK_TABLE(mazeFault<'O'>, kMaze);

// ---- frozen.exe

// The frozen frames: the scene stands still, drawn as a faint additive ghost
// over the scrolling background, with the panel, the quit check and the
// pacer still running.
constexpr int kFrozenFrames = 30;
constexpr int kGhostBlend = 2;  // additive
constexpr int kGhostStrength = 50;

void showFrozenScene() {
    for (int i = 0; i < kFrozenFrames; ++i) {
        ClearScreen();
        checkQuit();
        scrollLayer(0);
        scrollLayer(1);
        SetBlendMode(kGhostBlend, kGhostStrength);
        drawPlayerPool();
        drawEnemiesToTop();
        SetBlendMode(0, 0);
        drawHud();
        paceFrame();
        pausePoint();
        FlipScreen();
    }
}

// ---- circlar_circle.exe

// Twelve shots on the circle of 200 pixels round the body, all aimed at one
// point.
void closingCircle(const Vector2D& centre, float targetX, float targetY, Bullet image) {
    for (int i = 0; i < 12; ++i) {
        const double a = 30 * i * kDegree;
        const SpawnPoint at = spawnAt(static_cast<float>(centre.x + 200 * std::cos(a)),
                                      static_cast<float>(centre.y + 200 * std::sin(a)));
        addShot(emshot9::create(at.x, at.y, 4.5f, targetX, targetY, image));
    }
}

// Right along y = 200, a pause, left along y = 600, then it drops from
// above to y = 240; only the player's shots are checked.
constexpr EntranceLeg kSweeps[] = {
    {.until = 119, .dx = 10.0f},
    {.until = 140},
    {.until = 259, .dx = -10.0f, .atY = 600.0f},
    {.until = 300, .atX = 395.0f, .atY = -200.0f},
    {.until = 355, .dy = 8.0f},
};
constexpr BossPhase kRedDataPhases[] = {
    {.name = "shape.exe",
     .attack = bossPattern<&RedData::shape>,
     .band = {9050, 9999},
     .bar = {9050, 950, 0},
     .timeLimit = 2000,
     .timeoutLife = 9000,
     .next = {{8950, 9049}, 9000, 8949, 200}},
    {.name = "virus_walls.exe",
     .attack = bossPattern<&RedData::virusWalls>,
     .band = {8050, 8949},
     .bar = {8050, 900},
     .timeLimit = 2400,
     .timeoutLife = 8000,
     .next = {{7950, 8049}, 8000, 7949, 200}},
    {.name = "random_laser",
     .attack = bossPattern<&RedData::randomLaser>,
     .band = {7050, 7949},
     .bar = {7050, 900},
     .timeLimit = 2200,
     .timeoutLife = 7000,
     .next = {{6950, 7049}, 7000, 6949, 200}},
    {.name = "create_TestBall_typeC.exe",
     .attack = bossPattern<&RedData::createTestBallTypeC>,
     .band = {6050, 6949},
     .bar = {6050, 900},
     .timeLimit = 1900,
     .timeoutLife = 6000,
     .next = {{5950, 6049}, 6000, 5949, 200}},
    {.name = "create_TestBall_typeD.exe",
     .attack = bossPattern<&RedData::createTestBallTypeD>,
     .band = {5050, 5949},
     .bar = {5050, 900},
     .timeLimit = 2000,
     .timeoutLife = 5000,
     .next = {{4950, 5049}, 5000, 4949, 500}},
    {.name = "circlar_circle.exe",
     .attack = bossPattern<&RedData::circlarCircle>,
     .band = {4050, 4949},
     .bar = {4050, 900, 500},
     .timeLimit = 2500,
     .timeoutLife = 4000,
     .next = {{3950, 4049}, 4000, 3949, 200}},
    {.name = "frozen.exe",
     .attack = bossPattern<&RedData::frozen>,
     .band = {3050, 3949},
     .bar = {3050, 900},
     .timeLimit = 1700,
     .timeoutLife = 3000,
     .next = {{2950, 3049}, 3000, 2949, 200,
              {.evenFrameStep = {0.0f, 1.0f}, .pinnedReset = bossReset<&twoGroupCycle, 0>}}},
    {.name = "dual_whirl.exe",
     .attack = bossPattern<&RedData::dualWhirl>,
     .band = {2050, 2949},
     .bar = {2050, 900},
     .timeLimit = 2100,
     .timeoutLife = 2000,
     .next = {{1950, 2049}, 2000, 1949, 200, {.evenFrameStep = {0.0f, -1.0f}}}},
    {.name = "Demise.inf",
     .attack = bossPattern<&RedData::demise>,
     .band = {1, 1949},
     .bar = {0, 1950},
     .timeLimit = 3000,
     .timeoutLife = 0},
};
QS_CHECK_PHASES(kRedDataPhases);

constexpr BossPicture kRedDataPictures[] = {
    {101, "png\\レッドデータ.png"},
    {102, "png\\レッドオプション.png"},
};

constexpr BossProfile kRedDataProfile{
    .startX = -200.0f,
    .startY = 200.0f,
    .radius = 200.0f,
    .fullLife = 10000,
    .pictures = kRedDataPictures,
    .palette = 1,
    .nameColour = NameColour::Black,
    .musicPath = "BGM\\最終帝国防衛皇都.mid",
    .musicName = "最終帝国防衛皇都",
    .arrivalDialogue = dialogueStage5Boss,
    .entrance = {.length = 355,
                 .legs = kSweeps,
                 .checks = EntranceChecks::Shots,
                 .stopsStageMusic = true,
                 .waitBeforeMusicMs = 500},
    .afterCountLimit = 500,
    .phases = kRedDataPhases,
};

}  // namespace

const BossProfile& RedData::bossProfile() { return kRedDataProfile; }

RedData::RedData() : BossBase(kRedDataProfile) {
    aimPoint = enemykit::shipPosition().value_or(Vector2D{});
}

std::span<const Offset> RedData::shapeFigure(int draw) {
    if (draw < 1 || draw > static_cast<int>(std::size(kShapeDraws))) return {};
    return kShapeDraws[draw - 1].figure;
}

std::span<const std::string_view> RedData::mazeRows() { return kMaze; }

void RedData::shape() {
    if (frameCount % 45 != 0) return;
    const int r = RandomUpTo(5);
    if (r == 0) {
        ring(spawnAt(*this, kU), 20, 0, straight(4.0f, Bullet::SmallYellow));
        return;
    }
    // One draw in six fires nothing.
    if (r > static_cast<int>(std::size(kShapeDraws))) return;
    const ShapeDraw& d = kShapeDraws[r - 1];
    const SpawnPoint at = spawnAt(*this, d.emitter);
    for (const Offset& p : d.figure)
        addShot(new emshot12(at.x, at.y, x + d.emitter.dx + p.dx, y + d.emitter.dy + p.dy,
                             d.image));
}

void RedData::virusWalls() {
    const int f = frameCount;
    if (f % 300 == 100) {
        offsetA = RandomUpTo(50);
        offsetB = RandomUpTo(50);
    }
    if (f % 300 <= 150 || f % 5 != 0) return;
    // Rows from the left and columns from the top, 100 pixels apart.
    for (int o = 0; o <= 800; o += 100) {
        addShot(new emshot(-50, static_cast<std::int16_t>(o + offsetA), 4.0f, 0.0f,
                           Bullet::SmallPink));
        addShot(new emshot(static_cast<std::int16_t>(o + offsetB), -50, 0.0f, 4.0f,
                           Bullet::SmallPink));
    }
}

void RedData::randomLaser() {
    const int f = frameCount;
    // A stream that steps 30 degrees on every 15 frames, slower on the
    // eleventh step.
    if (f % 3 == 0) {
        const int w = f % 180;
        const float speed = (w >= 150 && w < 165) ? 3.2f : 4.2f;
        addShot(straight(speed, Bullet::SmallAqua)(spawnAt(*this, kU), degrees((w / 15 + 1) * 30)));
    }
    // Opposite pairs at an angle drawn every 20 frames.
    if (f % 2 == 0) {
        if (f % 20 == 0) offsetA = RandomUpTo(180);
        fan(spawnAt(*this, kQ), {offsetA, offsetA + 180}, straight(6.0f, Bullet::SmallGold));
    }
    // Fans at where the ship was, in the second half of every 150 frames.
    if (f % 150 == 0) aimPoint = enemykit::shipPosition().value_or(aimPoint);
    if (f % 4 == 0 && f % 150 > 75)
        fan(spawnAt(*this, kS), {45, 0, -45},
            atPointWithOffset(4.1f, aimPoint.x, aimPoint.y, Bullet::SmallSilver));
    // A triad pointing up, then down, in turns of 140 frames.
    if (f % 3 == 0) {
        static constexpr int kUp[] = {210, 330, 450};
        static constexpr int kDown[] = {30, 150, 270};
        fan(spawnAt(*this, kP), f % 140 < 71 ? kUp : kDown, straight(5.0f, Bullet::SmallCopper));
    }
}

void RedData::createTestBallTypeC() {
    const int f = frameCount;
    // Two columns of falling balls; for the first 61 frames they only graze.
    if (f % 2 == 0) {
        for (const std::int16_t column : {220, 570}) {
            if (phaseTimer < 61)
                addEnemy(new tballc_nohit(column, -50, 0.0f, 40.0f));
            else
                addEnemy(new tballc(column, -50, 0.0f, 40.0f));
        }
    }
    if (f % 30 == 0) {
        offsetA = RandomUpTo(36);
        ring(spawnAt(*this, kP), 10, offsetA, straight(3.7f, Bullet::SmallPurple));
    }
    if (f % 45 == 0)
        addShot(aimedWithOffset(4.0f, Bullet::SmallRed)(spawnAt(*this, kQ),
                                                        degrees(RandomUpTo(30) - 15)));
}

void RedData::createTestBallTypeD() {
    // The maze clock counts only while this phase runs and never starts
    // over: each row comes once per fight, and a phase cut short leaves the
    // later rows unreleased.
    const int row = mazeClock / kMazeRowEvery;
    if (mazeClock >= 0 && mazeClock % kMazeRowEvery == 0 &&
        row < static_cast<int>(std::size(kMaze))) {
        releaseMazeRow<'O'>(kMaze[row], [](std::int16_t x) { addEnemy(new tballd6(x)); });
    }
    ++mazeClock;
}

void RedData::circlarCircle() {
    const int f = frameCount;
    if (f % 80 == 0) {
        const int gx = 200 + RandomUpTo(390);
        const int gy = 300 + RandomUpTo(200);
        closingCircle(*this, static_cast<float>(gx), static_cast<float>(gy), Bullet::SmallRed);
    }
    if (f % 80 == 40) {
        const int gx = RandomUpTo(790);
        const int gy = RandomUpTo(300);
        closingCircle(*this, static_cast<float>(gx), static_cast<float>(gy), Bullet::SmallBlack);
    }
}

void RedData::frozen() {
    const int f = frameCount;
    // Nothing moves meanwhile, the boss's own clock included.
    if (f % 116 == 0) showFrozenScene();
    if (f % 87 == 0) ring(spawnAt(*this, kP), 12, RandomUpTo(30), straight(3.0f, Bullet::SmallRed));
    if (f % 9 == 0 && f % 200 < 150) {
        const int a = f % 200;
        fan(spawnAt(*this, kT), {a, a + 90, a + 180, a + 270, -a, 90 - a, 180 - a, 270 - a},
            straight(4.0f, Bullet::SmallBlue));
    }
}

void RedData::dualWhirl() {
    const int f = frameCount;
    if (f % 3 == 0) {
        const double a = 0.73 * f;
        const SpawnPoint at = spawnAt(*this, kP);
        for (int k = 0; k < 4; ++k)
            addShot(new emshot5to1(at.x, at.y, 3.6f, degrees(a + 90 * k), Bullet::SmallAqua, 0));
        for (int k = 0; k < 4; ++k)
            addShot(new emshot5to1(at.x, at.y, 3.6f, degrees(90 * k - a), Bullet::SmallPink, 1));
    }
    ++twoGroupCycle;
}

void RedData::demise() {
    if (phaseTimer != 10) return;
    addEnemy(new wmelon(x, y, degrees(0), &bossAlive));
    addEnemy(new wmelon(x, y, degrees(180), &bossAlive));
    addEnemy(new wmelonblt(x, y, degrees(90), &bossAlive));
    addEnemy(new wmelonblt(x, y, degrees(270), &bossAlive));
}
