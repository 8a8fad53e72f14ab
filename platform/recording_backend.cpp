#include "platform/recording_backend.h"

namespace platform {

std::unique_ptr<Backend> makeRecordingBackend() { return std::make_unique<RecordingBackend>(); }

int RecordingBackend::init(const Config&, int w, int h, bool full, const std::string&) {
    isUp = true;
    width = w;
    height = h;
    fullScreen = full;
    return 0;
}

bool RecordingBackend::keyHeld(int gameKey) {
    return holds(heldKeys, bindings.physicalFor(gameKey));
}

void RecordingBackend::playSound(int sound, bool) {
    Sound* s = sounds.get(sound);
    if (!s) return;
    // Each play takes the next buffer in turn: a fourth play of a three-buffer
    // sound restarts the first copy.
    plays.push_back({sound, s->next});
    s->next = (s->next + 1) % s->buffers;
}

int RecordingBackend::playMusic(const std::string& path, bool loop) {
    musicPlaying = true;
    musicLooping = loop;
    musicPath = path;
    return 0;
}

}  // namespace platform
