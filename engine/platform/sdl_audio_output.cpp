#include "engine/platform/sdl_audio_output.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

std::unique_ptr<SdlAudioOutput> SoundIsOff(const std::string& why) {
    Log::Warning("Sound is off: " + why);
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return SoundIsOff(std::string("SDL audio could not start (") + SDL_GetError() + ")");
    }
    // Opening the default device of a machine without one makes some drivers print their own
    // complaints; a driver that lists no device at all is not asked to open one.
    if (SDL_GetNumAudioDevices(0) == 0) {
        const char* driver = SDL_GetCurrentAudioDriver();
        const std::string why = std::string("no audio device was found (SDL audio driver ") +
                                (driver != nullptr ? driver : "none") + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return SoundIsOff(why);
    }
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    // SDL converts to what the device takes, so the queue always holds float mono.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return SoundIsOff("no audio device could be opened (" + reason + ")");
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, sampleRate));
}

SdlAudioOutput::SdlAudioOutput(std::uint32_t device, int sampleRate)
    : _device(device),
      _mixer(sampleRate),
      _buffer(static_cast<std::size_t>(static_cast<float>(sampleRate) * kLeadSeconds) + 1) {}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Play(const SoundClipPtr& clip, float volume, float pitch) {
    _mixer.Play(clip, volume, pitch);
}

void SdlAudioOutput::Update() {
    // Silence is not queued: a sound that starts from an empty queue starts at once.
    if (_mixer.ActiveVoices() == 0) {
        return;
    }
    const int wanted = static_cast<int>(_buffer.size()) - QueuedSamples();
    if (wanted <= 0) {
        return;
    }
    _mixer.Mix(_buffer.data(), wanted);
    SDL_QueueAudio(_device, _buffer.data(), static_cast<Uint32>(wanted) * sizeof(float));
}

int SdlAudioOutput::QueuedSamples() const {
    return static_cast<int>(SDL_GetQueuedAudioSize(_device) / sizeof(float));
}

}  // namespace engine
