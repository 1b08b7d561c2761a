// Loads one level's configuration the way a level starts and prints what the managers made of it:
// the stock, the skill states, the artifact slots and the speed factors by action and kind.
//
//   level_check <data folder> <campaign> <level> [waiting orders]
//
// The campaign is its number or name ("normal", "extra"); the waiting orders (default 0) stand in
// for the world's order queue. A load error prints its message to stderr and exits with 1.

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iUserData.h"
#include "engine/files/FileManager.h"
#include "engine/files/ResourceManager.h"
#include "engine/files/StringManager.h"
#include "engine/platform/ContentPath.h"
#include "game/world/Artifacts.h"
#include "game/world/BoostCalculator.h"
#include "game/world/EventManager.h"
#include "game/world/PathGraph.h"
#include "game/world/Skills.h"
#include "game/world/SoundQueue.h"
#include "game/world/Storage.h"
#include "game/world/iLocation.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <list>
#include <string>

namespace {

class CheckedLevel : public iUserData
{
public:
    CheckedLevel(unsigned campaign, unsigned level) : m_campaign(campaign), m_level(level) {}
    unsigned getCurrentCampaign() const override { return m_campaign; }
    unsigned getCurrentLevel() const override { return m_level; }

private:
    unsigned m_campaign;
    unsigned m_level;
};

// A world of nothing but waiting orders.
class OrderQueue : public Game::iLocation
{
public:
    explicit OrderQueue(size_t waiting) : m_waiting(waiting) {}
    size_t getWaitingOrderCount() const override { return m_waiting; }
    int32_t sumWarehouseBonuses() const override { return 0; }

private:
    size_t m_waiting;
};

const char* const kSkillStates[] = {"locked", "disabled", "charging", "ready", "active"};
const char* const kActions[] = {"stand", "run",        "carry",     "work",   "chop",
                                "pick",  "build_high", "build_low", "attack", "destroy"};

template <class E>
std::string nameOf(E value)
{
    return EnumRegistry<E>::get().toName(value).toUtf8();
}

bool readNumber(const char* text, unsigned& value)
{
    try
    {
        size_t used = 0;
        const unsigned long number = std::stoul(text, &used);
        if (text[used] != '\0' || text[0] == '-' || number > 0xFFFFFFFFul)
            return false;
        value = unsigned(number);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool readCampaign(const char* text, unsigned& campaign)
{
    if (readNumber(text, campaign))
        return campaign < CAMPAIGN_COUNT;
    const eCampaign found = EnumRegistry<eCampaign>::get().find(text, CAMPAIGN_COUNT);
    campaign = unsigned(found);
    return found != CAMPAIGN_COUNT;
}

void loadFolder(iResourceManager& resources, const RBS::String& folder)
{
    std::list<RBS::String> files;
    iFileManager::getInstance()->listFiles(files, folder, true);
    for (const RBS::String& file : files)
        resources.load(file);
}

void printStock(const Game::Storage& storage)
{
    std::printf("stock:");
    for (int resource = 0; resource < RESOURCE_COUNT; ++resource)
        std::printf(" %s %u", nameOf(eResource(resource)).c_str(), storage.getAmount(eResource(resource)));
    std::printf("\n");
}

void printSkills(const Game::Skills& skills)
{
    std::printf("skills:\n");
    for (int skill = 0; skill < SKILL_COUNT; ++skill)
    {
        const int32_t state = skills.getState(eSkill(skill));
        std::printf("  %-8s %-8s charge %.2f\n", nameOf(eSkill(skill)).c_str(), kSkillStates[state],
                    double(skills.getChargeProgress(eSkill(skill))));
    }
}

void printArtifacts(const Game::Artifacts& artifacts)
{
    std::printf("artifact slots:\n");
    for (int artifact = 0; artifact < ARTIFACT_COUNT; ++artifact)
    {
        const eArtifact value = eArtifact(artifact);
        if (artifacts.isActive(value))
            std::printf("  %-8s %d/%d\n", nameOf(value).c_str(), artifacts.getCollected(value),
                        artifacts.getTotal(value));
        else
            std::printf("  %-8s none (%d/%d)\n", nameOf(value).c_str(), artifacts.getCollected(value),
                        artifacts.getTotal(value));
    }
}

void printSpeedFactors(const Game::BoostCalculator& boosts, size_t waitingOrders)
{
    std::printf("speed factors with %zu waiting orders (worker clerk warrior):\n", waitingOrders);
    for (const char* action : kActions)
    {
        std::printf("  %-10s", action);
        for (int kind = 0; kind < CHARACTER_COUNT; ++kind)
            std::printf(" %.3f", double(boosts.getSpeedFactor(action, eCharacter(kind))));
        std::printf("\n");
    }
    std::printf("production boost: %.3f\n", double(boosts.getSkillBoost(SKILL_PRODUCE)));
}

void printRoads(const Game::PathGraph& graph)
{
    std::printf("roads: %u nodes, %u edges, %u blocks\n", graph.getNodeCount(), graph.getEdgeCount(),
                graph.getBlockCount());
    const std::vector<Game::PathGraph::sNode>& nodes = graph.getNodes();
    for (size_t index = 0; index < nodes.size(); ++index)
    {
        const Game::PathGraph::sNode& node = nodes[index];
        std::printf("  node %zu id %u at %g,%g next to", index, node.id, double(node.position.x),
                    double(node.position.y));
        for (const uint32_t neighbour : node.neighbours)
            std::printf(" %u", neighbour);
        std::printf("\n");
    }
    for (const Game::PathGraph::sEdge& edge : graph.getEdges())
    {
        const Vector2 step = nodes[edge.node2].position - nodes[edge.node1].position;
        std::printf("  edge %u-%u length %.2f block %d\n", edge.node1, edge.node2,
                    std::sqrt(double(step.x) * step.x + double(step.y) * step.y), edge.block);
    }
}

int check(const std::filesystem::path& dataFolder, unsigned campaign, unsigned level, size_t waitingOrders)
{
    cFileManager files(RBS::String::fromUtf8(dataFolder.filename().string()), "arf",
                       RBS::String::fromUtf8(dataFolder.parent_path().string()));
    cStringManager strings;
    cResourceManager resources;
    const CheckedLevel checked(campaign, level);
    loadFolder(resources, "config");
    loadFolder(resources, campaignContentPath("levels/%02d"));

    // In the order a level starts them.
    Game::EventManager bus;
    Game::Storage storage;
    Game::Skills skills;
    Game::Artifacts artifacts;
    Game::BoostCalculator boosts;
    Game::SoundQueue queue;
    const OrderQueue orders(waitingOrders);

    std::printf("campaign %s, level %u\n", nameOf(eCampaign(campaign)).c_str(), level);
    printStock(storage);
    printSkills(skills);
    printArtifacts(artifacts);
    printSpeedFactors(boosts, waitingOrders);
    Game::PathGraph roads;
    roads.loadLevel(*resources.getXml(campaignContentPath("levels/%02d") + "/level.xml"));
    printRoads(roads);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    unsigned campaign = 0;
    unsigned level = 0;
    unsigned waitingOrders = 0;
    if (argc < 4 || argc > 5 || !readCampaign(argv[2], campaign) || !readNumber(argv[3], level) || level == 0 ||
        (argc == 5 && !readNumber(argv[4], waitingOrders)))
    {
        std::fprintf(stderr, "usage: level_check <data folder> <campaign: 0, 1, normal or extra> <level from 1> "
                             "[waiting orders]\n");
        return 2;
    }
    const std::filesystem::path dataFolder = std::filesystem::absolute(argv[1]).lexically_normal();
    try
    {
        return check(dataFolder.has_filename() ? dataFolder : dataFolder.parent_path(), campaign, level, waitingOrders);
    }
    catch (const Debug::Exception& error)
    {
        std::fprintf(stderr, "%s\n", error.getMessage().toUtf8().c_str());
        return 1;
    }
}
