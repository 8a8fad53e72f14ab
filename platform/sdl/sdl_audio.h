// Sound effects, the blocking wave player and MIDI music through SDL_mixer.
// Without a sound device (or when asked to be silent) every call still checks
// its arguments and answers as if sound were playing, but nothing is heard.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>
#include <unordered_set>

#include "platform/handles.h"
#include "platform/sdl/sdl_lru.h"

namespace platform::sdl {

// The General MIDI soundfont for the music: the configured one when it exists,
// else the small GM font Debian ships, else its default one ("" when none).
std::string chooseSoundFont(const std::string& configured);

// Length in milliseconds of a WAV file, read without a sound device; -1 when
// it cannot be read.
int wavLengthMs(const std::string& path);

// Loads a WAV file converted for the open sound device, keeping at most its
// first maxMs; ms receives the length kept. Null (and ms -1) when it cannot
// be read or converted.
Mix_Chunk* loadWaveCapped(const std::string& path, int maxMs, int& ms);

class Audio {
public:
    static constexpr int kMusicCacheEntries = 6;
    static constexpr int kMaxChannels = 256;
    // A sound effect is cut after a minute, whatever its header claims.
    static constexpr int kMaxSoundMs = 60000;

    // Opens the sound device unless `silent`. Returns true when sound is heard.
    bool open(bool silent, const std::string& soundFont);
    void close();
    bool audible() const { return audible_; }

    int loadSound(const std::string& path, int buffers);  // -1 on failure
    void playSound(int sound, bool fromStart);
    // The blocking wave player's parts (the platform front does the waiting):
    // startWave stops the wave before, starts this one and returns its length
    // in ms, at most maxMs (the sound is cut there), or -1 when it cannot be
    // read. wavePlaying is false once it has ended; silent, it stays true and
    // time alone decides.
    int startWave(const std::string& path, int maxMs);
    bool wavePlaying();
    void stopWave();
    int playMusic(const std::string& path, bool loop);     // a MIDI file; 0 or -1
    void stopMusic();
    bool isMusicPlaying();
    // Holds the music and every channel where they are, or lets them go on.
    void pause(bool paused);

    // Volumes in percent (0..100), kept and applied whenever the sound is
    // open: the music's, and the sounds' (every channel, the blocking wave
    // player's too, and channels allocated later).
    void setMusicVolume(int percent);
    void setSoundVolume(int percent);

    // The mixer channel the sound's next play will use (-1 for an unknown
    // sound or when silent).
    int nextChannel(int sound);

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // null when silent
        int firstChannel = 0;
        int buffers = 1;
        int next = 0;
    };
    static void freeMusic(Mix_Music*& music);
    void applyVolumes();

    bool opened_ = false;
    bool audible_ = false;
    bool subsystemStarted_ = false;
    bool silentMusic_ = false;    // a tune "plays" while silent
    int channelsInUse_ = 1;       // channel 0 is the blocking wave player's
    int musicVolume_ = 100;       // percent
    int soundVolume_ = 100;       // percent
    Mix_Chunk* wave_ = nullptr;   // the blocking player's sound
    HandleTable<Sound> sounds_;
    LruCache<std::string, Mix_Music*> music_{kMusicCacheEntries};
    std::unordered_set<std::string> badMusic_;  // tunes that would not load
};

}  // namespace platform::sdl
