#include "app/title.h"

#include "app/campaign.h"
#include "app/menu_screen.h"
#include "app/music_room.h"
#include "app/options.h"
#include "app/pause_menu.h"
#include "app/practice.h"
#include "app/replay_checks.h"
#include "app/replays.h"
#include "app/settings_screen.h"
#include "app/user_files.h"
#include "assets/assets.h"
#include "assets/language.h"
#include "frame/developer_options.h"
#include "frame/pacer.h"
#include "frame/quit.h"
#include "platform/platform.h"
#include "platform/runtime.h"
#include "player/duzu.h"
#include "stages/game_state.h"
#include "story/story_data.h"
#include "world/pools.h"

namespace {

constexpr const char* kTitleMusic = "BGM\\Chaos Start.mid";

TitlePictures pictures;
// A title tune that failed to load is not tried again every pass.
bool titleMusicFailed = false;

void playTitleMusic() {
    if (titleMusicFailed) return;
    if (PlayMusicFile(kTitleMusic, 3) == -1) titleMusicFailed = true;
}

// The screen of the title's second, third or fourth entry, and the title
// tune playing again when it is over.
void runTitleScreen(int choice) {
    switch (choice) {
        case 1:
            // A practice stage leaves its own tune playing.
            if (runPracticeMenu()) {
                StopMusicFile();
                playTitleMusic();
            }
            break;
        case 2:
            runMusicRoom();  // stops its tune on the way out
            playTitleMusic();
            break;
        default:
            runSettingsScreen();  // the title tune plays on through it
            break;
    }
}

// One pass of the title loop. Returns true when the quit entry was chosen.
bool titlePass(TitleMenu& menu) {
    SetDrawTarget(SCREEN_BACK);
    ClearScreen();
    checkQuit();
    if (IsMusicPlaying() == 0) playTitleMusic();
    DrawImage(0, 0, pictures.title, 1);
    DrawImage(258, menu.cursorY, pictures.cursor, 1);

    const bool nothingHeld = PadState(PAD_KEYBOARD_AND_PAD1) == 0;
    const bool up = KeyDown(KEY_UP) == 1;
    const bool down = KeyDown(KEY_DOWN) == 1;
    const bool confirm = KeyDown(KEY_RETURN) == 1 || KeyDown(KEY_Z) == 1;
    updateTitleMenu(menu, nothingHeld, up, down, confirm);

    switch (menu.menuChoice) {
        case 0:
            StopMusicFile();
            runCampaign();
            keepReplay();
            menu.menuChoice = -1;
            break;
        case 1:
        case 2:
        case 3:
            runTitleScreen(menu.menuChoice);
            // The screen's last pass was paced and presented: the title's
            // next pass follows at once.
            menu.menuChoice = -1;
            return false;
        case 4:
            return true;
        default:
            break;
    }
    // The menu changes only when a key is pressed: held to 60 passes a second
    // like every other screen rather than run as fast as the machine allows.
    waitForSlot(titleSlotClock());
    FlipScreen();
    return false;
}

}  // namespace

const TitlePictures& titlePictures() { return pictures; }

void runSession() {
    // The title's state lives outside the loop below: a game over resumes the
    // title with the cursor and latch as they were when the game started.
    TitleMenu menu;
    menu.menuChoice = -1;
    playTitleMusic();
    // --stage N: one game from that stage right after start-up, then the
    // title as after any game.
    bool developerStart = developerOptions.startStage > 0;
    for (;;) {
        try {
            if (developerStart) {
                developerStart = false;
                StopMusicFile();
                runCampaignFrom(developerOptions.startStage);
                keepReplay();
                FlipScreen();
            }
            while (!titlePass(menu)) {
            }
            return;
        } catch (const GameOver&) {
            keepReplay();
            menu.menuChoice = -1;
            titleMusicFailed = false;
            playTitleMusic();
        }
    }
}

void freshGameWorld() {
    resetGameState();
    titleSlotClock() = {};
    player = new Duzu();
    setPlayer(player);
    seedGameRandom();
}

void updateTitleMenu(TitleMenu& menu, bool nothingHeld, bool up, bool down, bool confirm) {
    if (nothingHeld) menu.keyLatch = 0;
    if (up || down) {
        if (menu.keyLatch == 0) {
            if (up) menu.cursorY -= kMenuStep;
            if (down) menu.cursorY += kMenuStep;
            menu.keyLatch = 1;
        }
    } else {
        menu.keyLatch = 0;
    }
    if (menu.cursorY < kMenuTop)
        menu.cursorY = kMenuBottom;
    else if (menu.cursorY > kMenuBottom)
        menu.cursorY = kMenuTop;
    if (confirm) {
        switch (menu.cursorY) {
            case 413: menu.menuChoice = 0; break;
            case 474: menu.menuChoice = 1; break;
            case 535: menu.menuChoice = 2; break;
            case 596: menu.menuChoice = 3; break;
            case 657: menu.menuChoice = 4; break;
            default: break;
        }
    }
}

int gameMain(const std::string& dataDir, const std::string& folder, bool windowed) {
    // The player's settings and progress, read before the window opens so
    // that it opens in the mode they choose. Without a user folder: the
    // defaults, and not one platform call more than ever.
    loadUserData(folder);
    startReplayChecks();
    const bool haveUserFolder = !folder.empty();
    SetScreenMode(1024, 768, 32, 60);
    SetWindowed(haveUserFolder && !userData().settings.fullScreen ? 1 : 0);
    // A window opens at the size the player chose.
    if (haveUserFolder && userData().settings.windowSize != WindowSize::Auto)
        SetWindowZoom(windowZoomFor(userData().settings.windowSize));
    SetWindowTitle("Quillspire");
    SetWaitVSync(0);
    if (PlatformInit() == -1) return -1;
    SetWaitVSync(0);
    if (haveUserFolder) {
        // --windowed holds for this run only; the kept setting is unchanged.
        Settings settings = userData().settings;
        if (windowed) settings.fullScreen = false;
        applySettings(settings);
    }

    // A fresh program's state (the same when gameMain runs again in one
    // process, as the tests do).
    resetGameState();
    titleSlotClock() = {};
    player = new Duzu();
    setPlayer(player);
    initGame();
    // --lang for this run, else the kept language, else the locale's on a
    // first start; headless runs without --config speak Japanese.
    // Neither --lang's choice nor the locale's is kept: only CONFIG writes one.
    setCurrentLanguage(languageForRun(appOptions.language, userData().settings, haveUserFolder));
    loadStory(dataDir);
    installGameOver();
    installPauseMenu();
    installPhaseRecords();

    pictures.title = LoadImageFile("png\\暫定タイトル.png", 0);
    pictures.cursor = LoadImageFile("png\\カーソル.png", 0);

    try {
        runSession();
    } catch (const platform::FrameLimitReached&) {
        // --frames: wherever the run was, it ends like the quit entry.
    }

    // Quit: release every object while the platform is still up, then shut down.
    releaseAllPools();
    player = nullptr;
    PlatformShutdown();
    return 0;
}
