/*
 * Ties the home delivery to one artifact: the constructor turns the enum value into its registered
 * name for the base's event parameter, while the value itself is kept for getArtifact, so callers
 * need not parse the name.
 */
#pragma once

#include "engine/base/EnumRegistry.h"
#include "game/world/TaskDeliveryHome.h"

namespace Game {

// Carries a taken artifact home: artifact_collected with "artifact" = its name.
class TaskDeliveryArtifact : public TaskDeliveryHome
{
public:
    TaskDeliveryArtifact(Character* character, eArtifact artifact)
        : TaskDeliveryHome(character, EVENT_ARTIFACT_COLLECTED, "artifact",
                           EnumRegistry<eArtifact>::get().toName(artifact)),
          m_artifact(artifact)
    {}

    eTaskType getType() const override { return TASK_DELIVERY_ARTIFACT; }
    eArtifact getArtifact() const { return m_artifact; }

private:
    eArtifact m_artifact;
};

} // namespace Game
