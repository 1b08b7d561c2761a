#pragma once

#include "engine/base/String.h"
#include "engine/base/iAmbientPlayer.h"

#include <memory>
#include <vector>

class iCurve;
class iIni;
class Music;

// Plays a level's background atmosphere: one sound file per level and campaign, looped without end
// at the listener, at the user's ambient volume, optionally swelling and fading along a repeating
// volume curve. Also plays a test file for the options' ambient-volume slider.
//
// The ambient ini:
//   [LEVELS_<campaign name in upper case>]  level_01, level_02, ... for levels 1 to the campaign's
//       level count; a level whose key is absent or empty takes the file of the level before it
//   [COMMON]        test_sound
//   [VOLUME_CURVE]  file, name: the curve set and the curve in it (used only when both are set),
//                   in percent over seconds of real time
// The campaigns, their names and level counts come from iCampaigns. Main thread only, except the
// stream's name source, which reads the current file on the sound thread.
class cAmbientPlayer : public iAmbientPlayer
{
public:
    static constexpr const char* kIniFile = "config/audio/ambient.ini";

    cAmbientPlayer();
    // Stops the stream.
    ~cAmbientPlayer() override;

    // The file the level's own entry names in the campaign's section of the ambient ini; empty when
    // it has none and takes the one before it.
    static RBS::String getOwnLevelFile(const iIni& ini, const RBS::String& campaignName, unsigned level);

    void load(const RBS::String& iniName);
    // Plays the file of the level (a value of the game's eCampaign, a level number from 1); a
    // level above the campaign's count takes the last level's file; level 0 plays nothing.
    void playForLevel(unsigned campaign, unsigned level) override;
    void playTestSound() override;
    // Deletes the stream, which stops it.
    void stop() override;
    // Once per frame: the ambient volume (0 while muted, inactive or quitting), times the volume
    // curve, which moves on by the real time step.
    void update() override;

    const RBS::String& getCurrentFile() const { return m_currentFile; }
    // Null while nothing plays.
    Music* getStream() const { return m_stream.get(); }

private:
    void playFile(const RBS::String& file);
    // The stream's name source: always the current file, so the stream loops.
    RBS::String currentFileName() { return m_currentFile; }

    // Per campaign, indexed by level number; entry 0 is empty.
    std::vector<std::vector<RBS::String>> m_levelFiles;
    RBS::String m_testFile;
    // Changed only while no stream exists.
    RBS::String m_currentFile;
    std::unique_ptr<Music> m_stream;
    const iCurve* m_curve = nullptr;
    float m_curvePosition = 0.0f;
};
