#pragma once

namespace Game {
class SkillPanel;
class StoragePanel;
} // namespace Game

namespace UI {
class cControl;
}

// --panels: the storage and skill panels under the root, made from the data folder over the level's
// stock, artifacts and skills; a few frames run, then each storage part in order with its place and
// text and each skill slot with its skill, state and place are printed. The panels stay until the
// run's end (so a saved frame shows them).
class StoragePanelsRun
{
public:
    explicit StoragePanelsRun(UI::cControl& root);
    ~StoragePanelsRun();
    StoragePanelsRun(const StoragePanelsRun&) = delete;
    StoragePanelsRun& operator=(const StoragePanelsRun&) = delete;

    void print() const;

    Game::StoragePanel& getStorage() const { return *m_storage; }
    Game::SkillPanel& getSkills() const { return *m_skills; }

private:
    Game::StoragePanel* m_storage;
    Game::SkillPanel* m_skills;
};
