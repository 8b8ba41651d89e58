/*
 * Exercises the sound service: effects with their throttle and pool of sources, music on its one
 * source, and the switches that allow or forbid both. An effect is pooled under its clip name
 * joined with an optional key, and the throttle follows that same joined name in game time. Tests
 * read results from the returned AudioSource, from the list of plays kept by AudioSystem and from
 * captured log lines. A last test needs no service root: it opens a bare world and checks the
 * clips of the game's own content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioSource.h"
#include "Audio/AudioSystem.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Time.h"
#include "Engine/Objects/World.h"
#include "Engine/Runtime/Debug.h"
#include "Ludrex/Scripts/OVConfig.h"
#include "Ludrex/Scripts/OVDataManager.h"
#include "Ludrex/Scripts/OVManager.h"
#include "Ludrex/Scripts/Sound/SoundElement.h"
#include "Ludrex/Scripts/Sound/SoundManager.h"
#include "LudrexTestWorld.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// The fixture content holds the effects "Soccerball1" and "Air1" and the music "MainTheme".
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        run_.Start();
        // The configuration lives on the root, so it can be set only after the start. With both
        // features on, a test that wants silence switches off just the part it is about.
        config().SoundEffect = true;
        config().SoundMusic = true;
    }
    // The time scale is static and would carry over into the next test, where a scale of 0 would
    // keep the throttle from running out.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    static SoundManager& sound() { return *OVManager::instance->soundManager; }
    static OVConfig& config() { return *OVManager::instance->ovConfig; }
    static OVDataManager& data() { return *OVManager::instance->dataManager; }
    // The effect elements under the manager (its clip loader aside).
    static std::vector<GameObject*> Elements() {
        std::vector<GameObject*> elements;
        // Searches under the manager, so an element that a spatial play attached to another object
        // is not in the result.
        for (auto* element : sound().GetComponentsInChildren<SoundElement>()) {
            elements.push_back(&element->gameObject());
        }
        return elements;
    }
    static size_t Plays(std::string_view clip) {
        size_t count = 0;
        // The comparison gives 0 or 1, so the sum is the number of plays of this clip.
        for (const auto& played : engine::AudioSystem::played()) count += played.clip == clip;
        return count;
    }

    LudrexTestWorld run_;
};

TEST_F(Sound, FillsItsSlotAndLoadsBothFoldersByName) {
    ASSERT_TRUE(OVManager::instance->soundManager);
    EXPECT_TRUE(sound().transform().Find("SoundResourcesManager"));
    ASSERT_TRUE(sound().GetEffectAudioClip("Soccerball1"));
    EXPECT_EQ(sound().GetEffectAudioClip("Soccerball1")->name(), "Soccerball1");
    EXPECT_TRUE(sound().GetMusicAudioClip("MainTheme"));
    // Effects and music are looked up apart: a name known in one folder is unknown in the other.
    EXPECT_FALSE(sound().GetEffectAudioClip("MainTheme"));
    EXPECT_FALSE(sound().GetMusicAudioClip("Nope"));
}

TEST_F(Sound, ARepeatWithinDeltaOfGameTimeIsIgnored) {
    AudioSource* first = sound().PlayEffect("Soccerball1", 1.0f, 1.0f);
    ASSERT_TRUE(first);
    EXPECT_FALSE(sound().PlayEffect("Soccerball1", 1.0f, 1.0f));
    run_.Frames(1);  // 1/60 s: still inside the 0.03 s
    EXPECT_FALSE(sound().PlayEffect("Soccerball1", 1.0f, 1.0f));
    // Two frames make 2/60 s, about 0.033 s, just past the 0.03 s. The refused call one frame
    // earlier must not restart the wait, or it would run until about 0.047 s and the next play
    // would be refused too.
    run_.Frames(1);
    EXPECT_EQ(sound().PlayEffect("Soccerball1", 1.0f, 1.0f), first);
    EXPECT_EQ(Plays("Soccerball1"), 2u);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Elements()[0]->name(), "AudioSourceEffects-Soccerball1");
}

TEST_F(Sound, AKeyStaysThrottledWhileGameTimeStandsStill) {
    ASSERT_TRUE(sound().PlayEffect("Soccerball1"));
    engine::Time::SetTimeScale(0.0f);
    // At scale 0 thirty frames add no game time, so the throttle has not moved. The two frames at
    // normal scale below add about 0.033 s and let the key play again.
    run_.Frames(30);
    EXPECT_FALSE(sound().PlayEffect("Soccerball1"));
    engine::Time::SetTimeScale(1.0f);
    run_.Frames(2);
    EXPECT_TRUE(sound().PlayEffect("Soccerball1"));
}

TEST_F(Sound, EachKeyHasItsOwnElementAndThrottle) {
    AudioSource* plain = sound().PlayEffect("Soccerball1", 1.0f, 1.0f);
    // The name and the key are joined without a separator, so this one is pooled as
    // "Soccerball1left". The object's own name leaves the key out, which is why both elements are
    // called the same.
    AudioSource* keyed = sound().PlayEffect("Soccerball1", 1.0f, 1.0f, "left");
    ASSERT_TRUE(plain && keyed);
    EXPECT_NE(plain, keyed);
    EXPECT_EQ(sound().GetEffectAudioSource("Soccerball1"), plain);
    EXPECT_EQ(sound().GetEffectAudioSource("Soccerball1left"), keyed);
    for (auto* element : Elements()) EXPECT_EQ(element->name(), "AudioSourceEffects-Soccerball1");
    EXPECT_FALSE(sound().PlayEffect("Soccerball1", 1.0f, 1.0f, "left"));
}

TEST_F(Sound, TheFourFormsSetTheSourceAsAsked) {
    auto& parent = GameObject::Create("Ball");
    // A place away from the origin, so that the equal positions checked below cannot come from a
    // default.
    parent.transform().SetPosition({3, 0, 7});

    // All four plays fall in the same frame, so they need four different joined names:
    // "Soccerball1", "Soccerball1pitch", "Air1" and "Soccerball13d". A shared one would be refused
    // by the throttle.
    AudioSource* byVolume = sound().PlayEffect("Soccerball1", 0.5f);
    ASSERT_TRUE(byVolume);
    EXPECT_FLOAT_EQ(byVolume->volume(), 0.5f);
    EXPECT_FLOAT_EQ(byVolume->pitch(), 1.0f);

    // A text key after the pitch must not be taken for the loop flag.
    AudioSource* byPitch = sound().PlayEffect("Soccerball1", 0.4f, 1.2f, "pitch");
    ASSERT_TRUE(byPitch);
    EXPECT_FLOAT_EQ(byPitch->pitch(), 1.2f);
    // In C++ a text literal turns into a bool by a built-in conversion, which overload resolution
    // prefers to building a string object. This check catches a call that lands in the looping
    // form that way.
    EXPECT_FALSE(byPitch->loop());
    EXPECT_FALSE(byPitch->clip());  // one-shots leave the source's own clip alone

    AudioSource* looping = sound().PlayEffect("Air1", 1.0f, 0.9f, true);
    ASSERT_TRUE(looping);
    // Unlike a one-shot, a loop plays through the source's own clip, so here the clip must be set.
    EXPECT_TRUE(looping->loop());
    ASSERT_TRUE(looping->clip());
    EXPECT_EQ(looping->clip()->name(), "Air1");

    AudioSource* spatial =
        sound().PlayEffect("Soccerball1", 1.0f, 1.0f, &parent.transform(), 25.0f, false, "3d");
    ASSERT_TRUE(spatial);
    EXPECT_EQ(spatial->transform().parent(), &parent.transform());
    EXPECT_EQ(spatial->transform().position(), parent.transform().position());
    EXPECT_FLOAT_EQ(spatial->maxDistance(), 25.0f);
    EXPECT_FLOAT_EQ(spatial->spatialBlend(), 1.0f);
    EXPECT_EQ(spatial->rolloffMode(), engine::AudioRolloffMode::Custom);

    const auto& played = engine::AudioSystem::played();
    // The list follows the order of the calls and includes the loop, so entry 0 is the play at
    // volume 0.5 and entry 1 the one with pitch 1.2.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.2f);
}

TEST_F(Sound, NothingPlaysWhileEffectsAreSwitchedOff) {
    struct Case {
        bool feature, playerSwitch;
    };
    // Each row switches off one of the two conditions and leaves the other on, so either alone
    // must be enough to silence effects.
    for (const Case& off : {Case{false, true}, Case{true, false}}) {
        config().SoundEffect = off.feature;
        data().SetSoundEffect(off.playerSwitch);
        LogCapture log;
        EXPECT_FALSE(sound().PlayEffect("Soccerball1"));
        EXPECT_FALSE(sound().PlayEffect("Nope"));  // the switch is tested before the name
        EXPECT_TRUE(log.lines().empty());
    }
    // A refused play must not leave an element behind either.
    EXPECT_TRUE(Elements().empty());
    EXPECT_TRUE(engine::AudioSystem::played().empty());
}

TEST_F(Sound, UnknownNamesAndKeysLogTheirErrors) {
    LogCapture log;
    EXPECT_FALSE(sound().PlayEffect("Nope"));
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] EFFECT NOT FOUND Nope", LogLevel::Error));
    EXPECT_TRUE(Elements().empty());

    log.Clear();
    sound().PlayEffect("Soccerball1", 1.0f, 1.0f, "k");
    sound().StopEffect("Soccerball1");  // played under the effect key "Soccerball1k" only
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] EFFECT NOT FOUND Soccerball1", LogLevel::Error));
    EXPECT_FALSE(sound().GetEffectAudioSource("Missing"));
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] EFFECT NOT FOUND Missing", LogLevel::Error));

    log.Clear();
    sound().PauseEffect("Missing");  // no such key: silent
    EXPECT_TRUE(log.lines().empty());
    // Here the key exists but belongs to a one-shot. Pausing needs a loop, so this is an error,
    // unlike the unknown key above.
    sound().PauseEffect("Soccerball1k");
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Soccerball1k", LogLevel::Error));
}

TEST_F(Sound, ALoopingEffectPausesResumesAndStopsButStaysPooled) {
    AudioSource* air = sound().PlayEffect("Air1", 1.0f, 1.0f, true);
    ASSERT_TRUE(air);
    sound().PauseEffect("Air1");
    EXPECT_FALSE(air->isPlaying());
    sound().UnPauseEffect("Air1");
    EXPECT_TRUE(air->isPlaying());
    sound().StopEffect("Air1");
    EXPECT_FALSE(air->isPlaying());
    // Stopping ends the sound but keeps the element in the pool, so the lookup and the later play
    // both give the same source.
    EXPECT_EQ(sound().GetEffectAudioSource("Air1"), air);
    // Lets about 0.033 s pass since the first play; without it the throttle would refuse the
    // replay.
    run_.Frames(2);
    EXPECT_EQ(sound().PlayEffect("Air1", 1.0f, 1.0f, true), air);
    EXPECT_EQ(Elements().size(), 1u);
}

TEST_F(Sound, AnElementDestroyedWithItsSpatialParentLeavesThePool) {
    auto& ball = GameObject::Create("Ball");
    ASSERT_TRUE(sound().PlayEffect("Soccerball1", 1.0f, 1.0f, &ball.transform(), 10.0f, false, "ball"));
    // The element is a child of the ball and goes with it, but Destroy takes effect at the end of
    // the frame.
    engine::Object::Destroy(&ball);
    // The element stays whole until the frame ends, so a repeat within the throttle is ignored.
    EXPECT_EQ(sound().PlayEffect("Soccerball1", 1.0f, 1.0f, "ball"), nullptr);
    run_.Frames(1);
    // Just 1/60 s has passed since the first play, less than the 0.03 s. The play gets through
    // because the throttle went away together with the old element.
    AudioSource* replacement = sound().PlayEffect("Soccerball1", 1.0f, 1.0f, "ball");
    ASSERT_TRUE(replacement);
    // One more frame shows that clearing away the old element does not take along the new one
    // pooled under the same name.
    run_.Frames(1);
    EXPECT_EQ(sound().GetEffectAudioSource("Soccerball1ball"), replacement);
    EXPECT_EQ(replacement->transform().parent(), &sound().transform());
}

TEST_F(Sound, MusicPlaysInALoopOnOneSource) {
    sound().PlayMusic("MainTheme");
    AudioSource* music = sound().GetMusicAudiosource();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->gameObject().name(), "AudioSourceMusics");
    EXPECT_EQ(music->transform().parent(), &sound().transform());
    EXPECT_TRUE(music->loop() && music->isPlaying());
    // 0.5 is the volume used when the caller gives none.
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    // Asking again for the same track does not add a source; it applies the new volume to the
    // existing one.
    sound().PlayMusic("MainTheme", 0.8f);
    EXPECT_EQ(sound().GetMusicAudiosource(), music);
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);

    sound().StopMusic();
    EXPECT_FALSE(music->clip());
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(Sound, AnUnknownMusicLeavesAQuietSource) {
    LogCapture log;
    sound().PlayMusic("Nope");
    EXPECT_TRUE(log.Contains("[SOUNDMANAGER] MUSIC NOT FOUND Nope", LogLevel::Error));
    // The source exists even though the name is unknown. That differs from music that is not
    // allowed, where no source is created at all.
    ASSERT_TRUE(sound().GetMusicAudiosource());
    EXPECT_FALSE(sound().GetMusicAudiosource()->isPlaying());
}

TEST_F(Sound, MusicStaysOffWhileNotAllowed) {
    config().SoundMusic = false;
    sound().PlayMusic("MainTheme");
    EXPECT_FALSE(sound().GetMusicAudiosource());
    sound().CheckStartStopMusic();  // no music yet: nothing happens
    EXPECT_FALSE(sound().GetMusicAudiosource());
}

TEST_F(Sound, MusicResumesOnlyWhileAllowed) {
    sound().PlayMusic("MainTheme");
    AudioSource& music = *sound().GetMusicAudiosource();

    sound().PauseMusic();  // an advert comes up
    // The player's choice can change while music is paused, so UnPauseMusic() has to look at the
    // switches when it is called and must not simply resume what played before.
    data().SetSoundMusic(false);
    sound().UnPauseMusic();  // and closes
    EXPECT_FALSE(music.isPlaying());

    data().SetSoundMusic(true);
    // Now the player's switch is on and the feature is off, which must block the music just the
    // same.
    config().SoundMusic = false;
    sound().UnPauseMusic();
    EXPECT_FALSE(music.isPlaying());

    config().SoundMusic = true;
    sound().UnPauseMusic();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Sound, CheckStartStopMusicFollowsThePlayersSwitch) {
    sound().PlayMusic("MainTheme");
    AudioSource& music = *sound().GetMusicAudiosource();
    // Stored first, because CheckStartStopMusic() compares the music with the choice in force when
    // it is called.
    data().SetSoundMusic(false);
    sound().CheckStartStopMusic();
    EXPECT_FALSE(music.isPlaying());
    data().SetSoundMusic(true);
    sound().CheckStartStopMusic();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Sound, ARootWithoutItsStoreIsReportedAndKeepsTheSoundOff) {
    // Immediate destruction empties the root's slot before the next line; Destroy would leave the
    // store usable until the frame ends. From here on data() must not be called, as it would
    // dereference that empty slot.
    engine::Object::DestroyImmediate(&data().gameObject());
    LogCapture log;
    EXPECT_FALSE(sound().PlayEffect("Soccerball1"));
    sound().PlayMusic("MainTheme");
    EXPECT_FALSE(sound().GetMusicAudiosource());
    EXPECT_TRUE(log.Contains("[Ludrex] SoundManager : the root has no dataManager", LogLevel::Error));
}

// The clips that the game plays, as the game's own content holds them.
TEST(SoundContent, EveryEffectTheGamePlaysIsAShortMonoClip) {
    // Each name with its number of variants ("Soccerball1" to "Soccerball4"); 0 for a single clip.
    const std::vector<std::pair<std::string, int>> series = {
        {"Lose", 0},
        {"Win", 0},
        {"Soccerball", 4},
        {"SoccerDribbling", 0},
        {"Select3", 0},
        {"Footstep_Grass", 4},
        {"DeathMan", 10},
        {"DefeatMan", 3},
        {"ShootMan", 5},
        {"PushSomeone", 0},
        {"Punch", 3},
        {"Pig", 4},
        {"Wolf", 3},
        {"DiscoSound", 3},
        {"Explosion", 0},
        {"ExplosionLightning", 0},
        {"Ice", 0},
        {"Love", 0},
        {"LoveShoot", 0},
        {"ShootLightning", 0},
        {"ShootIce", 0},
        {"NiceShot", 0},
        {"NiceTiming", 0},
        {"SlowMotion", 0},
        {"Pipe", 0},
        {"Air1", 0},
        {"VentilatorWind", 0},
        {"But", 0},
        {"PublicEnjoyLittle", 0},
        {"Combo", 0},
        {"WallBreak", 0},
        {"Shield", 0},
        {"Pop", 0},
        {"ImpactShock", 0},
        {"Whistle", 0},
    };
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("striker-sounds-" + std::to_string(getpid()));
    {
        // The inner block ends the world's life before the directory is removed, so the world is
        // not still using it at that point.
        engine::WorldSettings settings;
        settings.dataDir = dataDir;
        settings.runBootHooks = false;
        engine::World world(settings);
        for (const auto& [name, count] : series) {
            // With a count of 0 the loop runs once, with number 0, and loads the bare name. With 4
            // it runs from 1 to 4 and loads "Soccerball1" to "Soccerball4".
            for (int number = count ? 1 : 0; number <= count; ++number) {
                const std::string clipName = number ? name + std::to_string(number) : name;
                const auto* clip = engine::Resources::Load<engine::AudioClip>("Sounds/Effects/" + clipName);
                ASSERT_TRUE(clip) << clipName;
                EXPECT_EQ(clip->channels(), 1) << clipName;
                EXPECT_LT(clip->length(), 1.0f) << clipName;
            }
        }
        EXPECT_FALSE(engine::Resources::LoadAll<engine::AudioClip>("Sounds/Musics").empty());
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
