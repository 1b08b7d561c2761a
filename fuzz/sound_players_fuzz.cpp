// Makes sound effects and music sets from arbitrary ini text and plays them: every section becomes
// an effect, played a few times, and a music set, faded in, moved on and stopped. Nothing may crash
// or hang; errors the data provokes (a missing file or curve set) are Debug::Exceptions.
#include "engine/base/Exception.h"
#include "engine/base/iIni.h"
#include "engine/sound/ExtendedSound.h"
#include "engine/sound/MusicPlayer.h"
#include "engine/sound/MusicSetFiles.h"
#include "engine/sound/SoundPlayer.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/engine/sound/SoundWorld.h"

#include <cstdint>
#include <cstdlib>
#include <list>
#include <memory>

namespace {

// The sounds and the curve set the seeds name: a short one, a streamed one, a broken one.
test::SoundWorld<test::SilentLogManager>& world()
{
    static test::SoundWorld<test::SilentLogManager>* instance = [] {
        setenv("ALSOFT_DRIVERS", "null", 0);
        auto* made = new test::SoundWorld<test::SilentLogManager>();
        made->putTone("a.wav", 0.2f);
        made->putTone("long.wav", 3.0f);
        made->files.setFile("bad.wav", "RIFF....WAVEfmt ");
        made->putCurve("config/audio/fades.curve", "smooth", {{0.0f, 0.0f}, {0.5f, 100.0f}});
        made->start();
        return made;
    }();
    return *instance;
}

void playEffects(const iIni& ini, const std::list<RBS::String>& sections)
{
    cSoundPlayer player;
    player.loadSounds(ini.getName());
    for (const RBS::String& section : sections) {
        try {
            player.play(section);
            player.playAt(section, Vector2(-250.0f, 3.0f));
            world().clock.advance(300);
            player.play(section);
        } catch (const Debug::Exception&) {
        }
        player.update(Vector2(40.0f, 0.0f));
    }
}

void playSets(const iIni& ini, const std::list<RBS::String>& sections)
{
    for (const RBS::String& section : sections) {
        try {
            const std::unique_ptr<iMusicSet> set = createMusicSetFiles(ini, section, SoundVariation::makeRandomSource());
            set->play(true);
            for (int frame = 0; frame < 4; ++frame) {
                world().clock.step(100);
                set->setVolume(0.5f);
            }
            set->nextTrack();
            set->pause(true);
            set->resume(false);
            set->setVolume(1.0f);
            set->stop(true);
            set->setVolume(1.0f);
        } catch (const Debug::Exception&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::SoundWorld<test::SilentLogManager>& sounds = world();
    sounds.files.setFile("config/audio/fuzz.ini", std::string(reinterpret_cast<const char*>(data), size));
    const iIni* ini = nullptr;
    try {
        sounds.resources->load("config/audio/fuzz.ini");
        ini = sounds.resources->getIni("config/audio/fuzz.ini");
    } catch (const Debug::Exception&) {
        return 0;
    }
    std::list<RBS::String> sections;
    ini->getSections(sections);
    {
        cMusicPlayer music;
        playEffects(*ini, sections);
        playSets(*ini, sections);
    }
    try {
        sounds.manager->update();
    } catch (const Debug::Exception&) {
    }
    sounds.resources->unload("config/audio/fuzz.ini");
    return 0;
}
