#pragma once

#include "game/interface/Goal.h"
#include "game/world/ParamList.h"

namespace Game {

class Object;
class Workplace;

// A goal with its text pattern that hears the bus: each listener is subscribed at construction and
// removed at destruction.
class GoalListening : public Goal
{
public:
    ~GoalListening() override;

protected:
    using Listener = void (GoalListening::*)(eEvent, const RBS::String&, const ParamList&);

    explicit GoalListening(const iXml& node);
    // Subscribes the member to the event and key for the goal's life.
    template <class Kind>
    void listen(eEvent event, const RBS::String& key,
                void (Kind::*method)(eEvent, const RBS::String&, const ParamList&))
    {
        subscribe(event, key, static_cast<Listener>(method));
    }
    // The pattern with the counter of current and target.
    RBS::String counterText(unsigned current, unsigned target, bool inGame) const;
    const RBS::String& getPattern() const { return m_text; }

private:
    struct sSubscription
    {
        eEvent event;
        RBS::String key;
        Listener method;
    };
    void subscribe(eEvent event, const RBS::String& key, Listener method);

    RBS::String m_text;
    std::vector<sSubscription> m_subscriptions;
};

// Collect the artifact "count" times (default 1).
class GoalArtifact : public GoalListening
{
public:
    explicit GoalArtifact(const iXml& node);
    void update() override {}
    RBS::String getText(bool inGame) const override;
    RBS::String getWidestText() const override;
    void startBlink() override;
    void stopBlink() override;

    void onArtifactCollected(eEvent event, const RBS::String& key, const ParamList& params);

private:
    eArtifact m_artifact = ARTIFACT_COUNT;
    unsigned m_count = 1;
    unsigned m_collected = 0;
};

// Clear the listed objects: every object_cleared of a listed name counts.
class GoalClean : public GoalListening
{
public:
    explicit GoalClean(const iXml& node);
    void update() override {}
    RBS::String getText(bool inGame) const override;
    RBS::String getWidestText() const override;
    void startBlink() override;
    void stopBlink() override;
    const std::vector<RBS::String>& getObjects() const override { return m_objects; }

    void onObjectCleared(eEvent event, const RBS::String& key, const ParamList& params);

private:
    std::vector<RBS::String> m_objects;
    unsigned m_cleared = 0;
};

// Hold "count" of the resource in stock.
class GoalResource : public GoalListening
{
public:
    explicit GoalResource(const iXml& node);
    void update() override;
    RBS::String getText(bool inGame) const override;
    RBS::String getWidestText() const override;
    void startBlink() override;
    void stopBlink() override;
    eResource getResource() const override { return m_resource; }
    unsigned getCount() const override { return m_count; }

    void onStorageChanged(eEvent event, const RBS::String& key, const ParamList& params);
    void onResourceCollected(eEvent event, const RBS::String& key, const ParamList& params);

private:
    unsigned getStock() const;
    ResourceList getMask() const;

    eResource m_resource = RESOURCE_NONE;
    unsigned m_count = 0;
    bool m_checkPending = true;
    RBS::String m_lastDelivery;
};

// Collect the skill.
class GoalSkill : public GoalListening
{
public:
    explicit GoalSkill(const iXml& node);
    void update() override {}
    RBS::String getText(bool inGame) const override;
    void startBlink() override;
    void stopBlink() override;

    void onSkillCollected(eEvent event, const RBS::String& key, const ParamList& params);

private:
    eSkill m_skill = SKILL_NONE;
};

// A goal about the state of the listed objects, recounted while active after one of them changed.
// The listed workplaces found by a recount are kept until the world removes them.
class GoalRecount : public GoalListening
{
public:
    ~GoalRecount() override;
    void update() override;
    RBS::String getText(bool inGame) const override;
    RBS::String getWidestText() const override;
    void stopBlink() override;
    // The state may have changed: recount at the next active update.
    virtual void invalidate() { m_recountPending = true; }
    const std::vector<RBS::String>& getObjects() const override { return m_objects; }

    void onObjectChanged(eEvent event, const RBS::String& key, const ParamList& params);
    void onObjectRemoved(Object* object);

protected:
    explicit GoalRecount(const iXml& node);
    // The listed workplace counts towards the goal.
    virtual bool counts(Workplace& workplace) const = 0;

private:
    // The listed workplace of the index, kept once found while the world tells of removals.
    Workplace* findListed(size_t index);

    std::vector<RBS::String> m_objects;
    std::vector<Workplace*> m_found;
    bool m_watchingWorld = false;
    unsigned m_counted = 0;
    RBS::String m_lastKey;
    bool m_recountPending = true;
};

// Every listed building standing at "level" (default 1) or above at once.
class GoalUpgrade : public GoalRecount
{
public:
    explicit GoalUpgrade(const iXml& node);
    void startBlink() override;

private:
    bool counts(Workplace& workplace) const override;

    unsigned m_level = 1;
};

// Every listed building ruined, spawner destroyed or obstacle cleared at once.
class GoalRuin : public GoalRecount
{
public:
    explicit GoalRuin(const iXml& node);
    void startBlink() override;

private:
    bool counts(Workplace& workplace) const override;
};

} // namespace Game
