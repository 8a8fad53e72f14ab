/*
 * Plays the game's sound through SDL_mixer, and still runs without one. Audio::open starts the
 * audio subsystem and the mixer once; when silent or without a device the object stays opened but
 * not audible, and loads and plays then only check files and report lengths so timing can go on.
 * Sound effects are WAV files cut to a length cap and converted to the device's format, each given
 * a run of channels that playSound cycles through. Those runs start at channel 1, leaving
 * kWaveChannel to the one wave at a time. Music must look like MIDI, is cached by path, and paths
 * that failed to load are remembered until close.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace platform::sdl {

namespace {

constexpr int kWaveChannel = 0;
// Tried in order when the configured soundfont is not a regular file.
constexpr const char* kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                       "/usr/share/sounds/sf2/default-GM.sf2"};

// A percentage as a mixer volume (0..MIX_MAX_VOLUME), rounded.
int mixerVolume(int percent) {
    // With MIX_MAX_VOLUME 128, 50% gives (6400 + 50) / 100 = 64 and 1% gives 1.
    return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

bool isFile(const std::string& path) {
    struct stat st {};
    // An empty path and a directory both give false.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int bytesPerMs(int frequency, Uint16 format, int channels) {
    // frequency × channels × bytes per sample: 44100 Hz stereo 16-bit gives 176400, which lengthMs
    // divides into bytes × 1000.
    return frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

int lengthMs(Uint32 bytes, int frequency, Uint16 format, int channels) {
    const long long rate = bytesPerMs(frequency, format, channels);
    // A zero rate gives 0 ms instead of dividing by zero; 176400 bytes at that rate give 1000 ms.
    if (rate <= 0) return 0;
    return static_cast<int>(static_cast<long long>(bytes) * 1000 / rate);
}

// Whether a file looks like something the music player can take: a standard
// MIDI file (perhaps wrapped in RIFF).
bool looksLikeMidi(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[4] = {};
    // Only the first four bytes are read; a shorter file gives false.
    const bool ok = std::fread(head, 1, 4, f) == 4 &&
                    (std::string(head, 4) == "MThd" || std::string(head, 4) == "RIFF");
    std::fclose(f);
    return ok;
}

}  // namespace

std::string chooseSoundFont(const std::string& configured) {
    if (isFile(configured)) return configured;
    for (const char* path : kSoundFonts)
        if (isFile(path)) return path;
    return "";
}

// The whole file is decoded to measure it; -1 when SDL cannot load it.
int wavLengthMs(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return -1;
    SDL_FreeWAV(data);
    return lengthMs(bytes, spec.freq, spec.format, spec.channels);
}

Mix_Chunk* loadWaveCapped(const std::string& path, int maxMs, int& ms) {
    // ms stays -1 unless a chunk is returned.
    ms = -1;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return nullptr;
    const long long frameBytes = static_cast<long long>(spec.channels) *
                                 (SDL_AUDIO_BITSIZE(spec.format) / 8);
    ms = lengthMs(bytes, spec.freq, spec.format, spec.channels);
    if (frameBytes > 0 && ms > maxMs) {
        // Only the first maxMs are kept: a header claiming a rate of a few
        // hertz would otherwise turn a small file into hours of sound (and
        // gigabytes once converted to the device's rate).
        const long long keep = static_cast<long long>(spec.freq) * maxMs / 1000 * frameBytes;
        bytes = static_cast<Uint32>(std::min<long long>(keep, bytes));
        ms = maxMs;
    }
    Mix_Chunk* chunk = nullptr;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    SDL_AudioCVT cvt;
    // Mix_QuerySpec gives non-zero only with the mixer open; the converter goes from the file's
    // format to the device's.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 &&
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format,
                          static_cast<Uint8>(channels), frequency) >= 0) {
        cvt.len = static_cast<int>(bytes);
        // SDL_ConvertAudio needs len × len_mult bytes; the +1 gives even an empty wave an
        // allocation.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * cvt.len_mult + 1));
        if (cvt.buf) {
            if (bytes > 0) SDL_memcpy(cvt.buf, data, bytes);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                // When nothing needs converting, len_cvt is not filled in, so the unconverted
                // length is used.
                if (cvt.needed == 0) cvt.len_cvt = cvt.len;
                chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.len_cvt));
            }
            if (chunk)
                chunk->allocated = 1;  // Mix_FreeChunk releases the buffer
            else
                SDL_free(cvt.buf);
        }
    }
    // The decoded WAV is freed on every path, its bytes being copied already.
    SDL_FreeWAV(data);
    if (!chunk) ms = -1;
    return chunk;
}

bool Audio::open(bool silent, const std::string& soundFont) {
    // Only the first call does the work; later ones report audible_ until close.
    if (opened_) return audible_;
    opened_ = true;
    audible_ = false;
    if (silent) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemStarted_ = true;
    Mix_Init(MIX_INIT_MID);
    // MIDI goes through FluidSynth with a soundfont we chose, not whatever the
    // system would pick.
    if (!soundFont.empty()) Mix_SetSoundFonts(soundFont.c_str());
    // On failure the mixer and the subsystem are undone but opened_ stays true, so later loads
    // take the silent way.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_Log("quillspire: no sound device (%s); running silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    }
    Mix_AllocateChannels(channelsInUse_);
    audible_ = true;
    // Volumes set before open are stored and applied here.
    applyVolumes();
    return true;
}

void Audio::applyVolumes() {
    if (!audible_) return;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // The master volume scales every channel, whenever it was allocated.
    Mix_MasterVolume(mixerVolume(soundVolume_));
}

void Audio::setMusicVolume(int percent) {
    // The stored value is kept within 0..100 even when nothing is audible.
    musicVolume_ = std::clamp(percent, 0, 100);
    applyVolumes();
}

void Audio::setSoundVolume(int percent) {
    soundVolume_ = std::clamp(percent, 0, 100);
    applyVolumes();
}

void Audio::freeMusic(Mix_Music*& music) {
    // Also used as the cache's release function; the pointer is nulled after freeing.
    if (music) Mix_FreeMusic(music);
    music = nullptr;
}

void Audio::close() {
    if (!opened_) return;
    stopWave();
    if (audible_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Everything is halted before music and chunks are freed, and freed before the device closes.
    music_.clear(freeMusic);
    sounds_.forEach([](Sound& s) {
        if (s.chunk) Mix_FreeChunk(s.chunk);
    });
    sounds_.clear();
    if (audible_) Mix_CloseAudio();
    if (subsystemStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    badMusic_.clear();
    opened_ = audible_ = subsystemStarted_ = silentMusic_ = false;
    // Back to 1 so that after a reopen sound channels again start after kWaveChannel.
    channelsInUse_ = 1;
}

int Audio::loadSound(const std::string& path, int buffers) {
    if (!opened_) return -1;
    // Each sound gets between 1 and 32 channels.
    buffers = std::clamp(buffers, 1, 32);
    Sound sound;
    sound.buffers = buffers;
    if (audible_) {
        int ms = 0;
        sound.chunk = loadWaveCapped(path, kMaxSoundMs, ms);
        if (!sound.chunk) return -1;
        // Each sound has channels of its own, so that its copies overlap
        // without cutting off other sounds. Past the cap they are shared.
        if (channelsInUse_ + buffers > kMaxChannels) channelsInUse_ = 1;
        sound.firstChannel = channelsInUse_;
        channelsInUse_ += buffers;
        // Passing -1 only asks the count, so channels are only ever added.
        if (Mix_AllocateChannels(-1) < channelsInUse_) Mix_AllocateChannels(channelsInUse_);
    } else if (wavLengthMs(path) < 0) {
        return -1;
    }
    const int handle = sounds_.add(sound);
    // A negative handle means the sound was not stored, so its chunk is freed here.
    if (handle < 0 && sound.chunk) Mix_FreeChunk(sound.chunk);
    return handle;
}

int Audio::nextChannel(int handle) {
    Sound* s = sounds_.get(handle);
    return s && s->chunk ? s->firstChannel + s->next : -1;
}

void Audio::playSound(int handle, bool fromStart) {
    Sound* s = sounds_.get(handle);
    if (!s || !s->chunk) return;
    const int channel = s->firstChannel + s->next;
    // The next copy takes the following channel in the sound's run, wrapping at `buffers`.
    s->next = (s->next + 1) % s->buffers;
    // Without "from start" a copy still sounding on that channel goes on.
    if (!fromStart && Mix_Playing(channel) && Mix_GetChunk(channel) == s->chunk) return;
    Mix_PlayChannel(channel, s->chunk, 0);
}

int Audio::startWave(const std::string& path, int maxMs) {
    stopWave();
    if (!opened_) return -1;
    if (!audible_) {
        const int ms = wavLengthMs(path);
        // Silent: the length, capped, lets the caller time the wave without sound.
        return ms < 0 ? -1 : std::min(ms, maxMs);
    }
    int ms = -1;
    wave_ = loadWaveCapped(path, maxMs, ms);
    if (!wave_) return -1;
    Mix_PlayChannel(kWaveChannel, wave_, 0);
    return ms;
}

bool Audio::wavePlaying() {
    // Without a device, time alone says when the wave is over.
    if (!audible_) return true;
    return wave_ && Mix_Playing(kWaveChannel);
}

void Audio::stopWave() {
    if (!wave_) return;
    Mix_HaltChannel(kWaveChannel);
    Mix_FreeChunk(wave_);
    wave_ = nullptr;
}

int Audio::playMusic(const std::string& path, bool loop) {
    if (!opened_) return -1;
    // The current music stops even when the new piece is refused.
    stopMusic();
    // The game's music is MIDI; anything else is refused before it reaches
    // the synthesiser (which would take nearly any bytes and play silence).
    if (!looksLikeMidi(path)) return -1;
    if (!audible_) {
        silentMusic_ = true;
        return 0;
    }
    Mix_Music** cached = music_.find(path);
    Mix_Music* music = cached ? *cached : nullptr;
    if (!music) {
        // A path that failed once is not tried again until close clears badMusic_.
        if (badMusic_.count(path)) return -1;
        music = Mix_LoadMUS(path.c_str());
        if (!music) {
            badMusic_.insert(path);
            return -1;
        }
        music_.insert(path, music, freeMusic);
    }
    // -1 loops for ever, 1 plays once.
    return Mix_PlayMusic(music, loop ? -1 : 1) == 0 ? 0 : -1;
}

void Audio::stopMusic() {
    silentMusic_ = false;
    if (audible_) Mix_HaltMusic();
}

bool Audio::isMusicPlaying() {
    // Silent: the piece counts as playing until stopMusic or close, even when not looping.
    if (!audible_) return silentMusic_;
    return Mix_PlayingMusic() != 0;
}

void Audio::pause(bool paused) {
    if (!audible_) return;
    if (paused) {
        Mix_PauseMusic();
        // -1 pauses every channel, the wave's included.
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

}  // namespace platform::sdl
