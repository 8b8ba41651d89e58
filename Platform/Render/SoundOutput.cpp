/*
 * Opens SDL's default audio device and lets SDL's audio thread pull samples from the mixer through
 * Fill. The object's address travels as the callback's user data, so the object must stay alive
 * until the device is closed. SetPaused stops and restarts the pulling without touching the mixer.
 */
#include "Render/SoundOutput.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SoundOutput> SoundOutput::Open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("no sound output (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<SoundOutput> output(new SoundOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Fill;
    wanted.userdata = output.get();
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (output->device_ == 0) {
        problem = std::string("no sound output (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens a device paused, so the sound starts with this call.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SoundOutput::~SoundOutput() {
    SDL_CloseAudioDevice(device_);  // waits for the audio thread, which uses the mixer
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SoundOutput::SetPaused(bool paused) {
    if (paused == paused_) return;  // the window asks every frame; the device's lock is not free
    paused_ = paused;
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SoundOutput::Fill(void* output, unsigned char* stream, int bytes) {
    // A stereo frame is two 4-byte floats: the 1024 frames asked for arrive as 8192 bytes, and
    // 8192 / 8 gives 1024 again.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SoundOutput*>(output)->mixer_->Mix(reinterpret_cast<float*>(stream), frames, kFrequency);
}

}  // namespace engine
