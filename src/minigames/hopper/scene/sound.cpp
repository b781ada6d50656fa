/*
 * Plays clips, keeps a single music object and switches a source's volume. Sources are reached
 * through FindSource, which goes by a set object or a tag, and its callers do nothing with a
 * source that is missing. The switch keeps its volume in Preferences, so OnCreated restores it and
 * SetSound both stores and applies it.
 */
#include "minigames/hopper/scene/sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/io/preferences.h"
#include "platform/widgets/image.h"

namespace snug::Skyleap {
namespace {

constexpr float kMutedOpacity = 0.5f;

// PlaySound is overloaded, so its bare name would be ambiguous as a template argument. The casts
// pick one overload for each message.
constexpr auto kPlayAny = static_cast<void (SKLPlaySound::*)()>(&SKLPlaySound::PlaySound);
constexpr auto kPlayOne = static_cast<void (SKLPlaySound::*)(int)>(&SKLPlaySound::PlaySound);

// The source on `holder`, which is first looked for by its tag if it is none.
Ref<AudioSource> FindSource(Ref<Object>& holder, const std::string& tag) {
    if (!holder && !tag.empty()) {
        // `holder` is a reference, so the object found stays in the caller's variable and a caller
        // that keeps it searches only once.
        holder = Scene::FindWithTag(tag);
    }
    return holder ? holder->Get<AudioSource>() : nullptr;
}

}  // namespace

SNUG_COMPONENT(SKLGlobalMusic, Component, SNUG_FIELDS(musicTag, instanceTime));
SNUG_COMPONENT(SKLPlaySound, Component, SNUG_FIELDS(audioList, audioSourceTag, playOnStart),
               type.AddMessage<Self, kPlayAny>("PlaySound"),
               type.AddMessage<Self, kPlayOne>("PlaySoundAt"));
SNUG_COMPONENT(SKLToggleSound, Component,
               SNUG_FIELDS(soundObjectTag, soundObject, playerPref, currentState),
               SNUG_MESSAGES(SetSound, ToggleSound, StartSound));

// One object with the tag is left alone. If there are two or more, a single one whose
// `instanceTime` is 0 or less is enough for this one to go. Tagged objects without this component
// add to the number but cannot be that one.
void SKLGlobalMusic::OnCreated() {
    const std::vector<Ref<Object>> copies = Scene::FindAllWithTag(musicTag);
    const auto standsAlone = [](const Ref<Object>& copy) {
        const Ref<SKLGlobalMusic> music = copy->Get<SKLGlobalMusic>();
        return music && music->instanceTime <= 0;
    };
    if (copies.size() > 1 && std::ranges::any_of(copies, standsAlone)) {
        Owner().Remove();
    }
}

void SKLPlaySound::OnStarted() {
    if (playOnStart) {
        PlaySound();
    }
}

void SKLPlaySound::PlaySound() {
    // An empty list needs no check here, since the overload it calls plays nothing then.
    PlaySound(Random::Int(0, static_cast<int>(audioList.size())));
}

void SKLPlaySound::PlaySound(int soundIndex) {
    // A fresh holder for each call means that the tag is searched every time, so a replaced source
    // object is found.
    Ref<Object> holder;
    if (const Ref<AudioSource> source = FindSource(holder, audioSourceTag);
        source && !audioList.empty()) {
        source->PlayOneShot(audioList.at(soundIndex));
    }
}

void SKLToggleSound::OnCreated() {
    const Ref<AudioSource> source = FindSource(soundObject, soundObjectTag);
    // The stored volume comes first, then the source's own, and the field's value only if there is
    // no source.
    currentState = Preferences::Get().GetFloat(playerPref, source ? source->volume : currentState);
    SetSound();
}

void SKLToggleSound::SetSound() {
    Preferences::Get().SetFloat(playerPref, currentState);
    // Just a volume of exactly 1 counts as on; 0.8 would already make the image faint.
    Get<Image>()->color.a = currentState == 1 ? 1 : kMutedOpacity;
    if (const Ref<AudioSource> source = FindSource(soundObject, soundObjectTag)) {
        source->SetVolume(currentState);
    }
}

void SKLToggleSound::ToggleSound() {
    // This swaps 1 and 0. A volume in between changes to its complement, such as 0.25 to 0.75.
    currentState = 1 - currentState;
    SetSound();
}

void SKLToggleSound::StartSound() {
    if (const Ref<AudioSource> source = FindSource(soundObject, soundObjectTag)) {
        source->Play();
    }
}

}  // namespace snug::Skyleap
