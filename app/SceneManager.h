#pragma once

#include "engine/base/Singleton.h"

#include <vector>

// Which cut-scene plays when a new game of the normal campaign begins and before and after each of
// its levels, read once from section LEVEL_CUTSCENES of "cutscenes/cutscenes.ini" (keys "new_game",
// "NN_before", "NN_after" with scene numbers). The extra campaign has no cut-scenes. -1 means none.
class SceneManager : public Singleton<SceneManager>
{
public:
    // Reads the list for the levels of the current campaign (the normal one at start-up).
    SceneManager();

    // -1 unless the current campaign is the normal one.
    int getNewGameScene() const;
    // -1 unless the current campaign is the normal one and the level is one of its levels.
    int getSceneBeforeLevel(int level) const;
    int getSceneAfterLevel(int level) const;

    // Reads the ini (which throws when it is missing); a value that is not a scene number keeps
    // -1 with a warning.
    void load();

private:
    int sceneOf(const std::vector<int>& scenes, int level) const;

    int m_newGameScene = -1;
    std::vector<int> m_beforeLevel;
    std::vector<int> m_afterLevel;
};
