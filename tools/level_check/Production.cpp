/*
 * Reports the objects that make goods, and follows ships while a run steps the world. The report
 * gathers factories, markets, goods and ships in one list by creation number, then picks a printer
 * by each object's class. The ship watch uses the same gathering step once, at construction, and
 * afterwards compares each ship's state with the one it remembers. It keeps plain pointers and a
 * reference to the caller's frame counter, so ships and counter must outlive it.
 */
#include "tools/level_check/Production.h"

#include "game/objects/Factory.h"
#include "game/objects/Market.h"
#include "game/objects/MarketProduct.h"
#include "game/objects/Ship.h"
#include "game/world/Location.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/Quoted.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kProductStates[] = {"ready", "ordered", "taking", "empty"};
const char* const kShipStates[] = {"hidden", "delay", "arriving", "unloading", "waiting", "empty", "departing", "gone"};

// A resource's name, "none" past the vocabulary.
std::string resourceName(eResource resource)
{
    // Both ends are tested, so a value used to mean no resource never reaches the name lookup.
    return resource >= 0 && resource < RESOURCE_COUNT ? nameOf(resource) : "none";
}

void printFactory(const Game::Factory& factory)
{
    std::printf("  %-8s factory level %u/%u %s countdown %.2f s %s pile %s yields", text(factory.getName()).c_str(),
                factory.getLevel(), factory.getMaxLevel(), factory.isStopped() ? "stopped" : "running",
                double(factory.getCountdown()), factory.isProductWaiting() ? "product waiting" : "no product",
                text(factory.getPileName()).c_str());
    const std::vector<Game::Factory::sLevelWork>& levels = factory.getLevelWork();
    // Starts at 1, so entry 0 is left out, and the index printed first is level 1. With three
    // entries the line ends in two yields parted by one ";"; with one entry or none, nothing
    // follows "yields".
    for (size_t level = 1; level < levels.size(); ++level)
        std::printf(" %s in %g s%s", text(Game::resourcesToString(levels[level].yield)).c_str(),
                    double(levels[level].workTime), level + 1 < levels.size() ? ";" : "");
    std::printf("\n");
}

void printMarket(const Game::Market& market)
{
    std::printf("  %-8s market level %u/%u %s countdown %.2f s %s chosen %s product %s yields",
                text(market.getName()).c_str(), market.getLevel(), market.getMaxLevel(),
                market.isStopped() ? "stopped" : "running", double(market.getCountdown()),
                market.isWaiting() ? "goods waiting" : "no goods", resourceName(market.getProductResource()).c_str(),
                text(market.getProductName()).c_str());
    const std::vector<Game::Market::sLevel>& levels = market.getLevels();
    // Same walk as for a factory, but a market's level holds a bare count; the resource it applies
    // to is the chosen one printed earlier in the line.
    for (size_t level = 1; level < levels.size(); ++level)
        std::printf(" %u in %g s%s", levels[level].count, double(levels[level].workTime),
                    level + 1 < levels.size() ? ";" : "");
    std::printf("\n");
}

void printProduct(const Game::MarketProduct& product)
{
    std::printf("  %-8s goods %s %s of %s score %u\n", text(product.getName()).c_str(),
                stateName(kProductStates, product.getState()), resourceName(product.getProductResource()).c_str(),
                text(product.getMarketName()).c_str(), product.getScore());
}

void printShip(const Game::Ship& ship)
{
    // The batch shows its present count against its full size, then the time left against the full
    // time, so "2 of 5, 1.50 s of 4.00 s left" reads as two such pairs.
    std::printf("  %-8s ship %s cargo %s batch %s %u of %u, %.2f s of %.2f s left, arrival in %.2f s, pier %s, "
                "product %s\n",
                text(ship.getName()).c_str(), stateName(kShipStates, ship.getState()),
                text(Game::resourcesToString(ship.getCargo())).c_str(), nameOf(ship.getBatchResource()).c_str(),
                ship.getBatchCount(), ship.getBatchSize(), double(ship.getBatchCountdown()),
                double(ship.getBatchTime()), double(ship.getArrivalCountdown()), text(ship.getPierName()).c_str(),
                text(ship.getProductName()).c_str());
}

bool isProducer(const Game::Object& object)
{
    // A type added here also needs a branch in printProduction, whose last branch takes whatever
    // remains for a ship.
    const eObjectType type = object.getType();
    return type == OBJECT_TYPE_FACTORY || type == OBJECT_TYPE_MARKET || type == OBJECT_TYPE_MARKET_PRODUCT ||
           type == OBJECT_TYPE_SHIP;
}

bool isShip(const Game::Object& object) { return object.getType() == OBJECT_TYPE_SHIP; }

// The test comes in as a plain function pointer, which lets the report and the watch share the
// gathering and sorting. The pointers returned are borrowed from the world.
std::vector<const Game::Object*> inCreationOrder(const Game::Location& world, bool (*wanted)(const Game::Object&))
{
    std::vector<const Game::Object*> objects;
    for (const Game::Object* object : world.getObjects())
        if (wanted(*object))
            objects.push_back(object);
    std::sort(objects.begin(), objects.end(), [](const Game::Object* a, const Game::Object* b) {
        return a->getCreationNumber() < b->getCreationNumber();
    });
    return objects;
}

} // namespace

void printProduction(const Game::Location& world)
{
    const std::vector<const Game::Object*> producers = inCreationOrder(world, &isProducer);
    if (producers.empty())
        return;
    std::printf("producers: %zu\n", producers.size());
    for (const Game::Object* producer : producers)
    {
        // Tried one after another. The final branch casts to a reference, which throws
        // std::bad_cast instead of giving null if the object isn't a ship.
        if (const auto* factory = dynamic_cast<const Game::Factory*>(producer))
            printFactory(*factory);
        else if (const auto* market = dynamic_cast<const Game::Market*>(producer))
            printMarket(*market);
        else if (const auto* product = dynamic_cast<const Game::MarketProduct*>(producer))
            printProduct(*product);
        else
            printShip(dynamic_cast<const Game::Ship&>(*producer));
    }
}

// Binds to the caller's counter rather than copying it, so later calls print the frame of that
// moment. The states found here are the starting point and print nothing; ships added to the world
// afterwards aren't watched.
ShipWatch::ShipWatch(const Game::Location& world, const unsigned& frame) : m_frame(frame)
{
    for (const Game::Object* object : inCreationOrder(world, &isShip))
    {
        const auto& ship = dynamic_cast<const Game::Ship&>(*object);
        m_ships.emplace_back(&ship, ship.getState());
    }
}

void ShipWatch::printChanges()
{
    // Bound by reference so that the new state is written back into the list; with a copy, the
    // same change would be printed on every call.
    for (auto& [ship, seen] : m_ships)
    {
        const int state = ship->getState();
        // Only the states at two successive calls are compared. A ship that passes through two
        // states in between gives one line, for the later state.
        if (state == seen)
            continue;
        seen = state;
        std::printf("  frame %u ship \"%s\" %s\n", m_frame, text(ship->getName()).c_str(),
                    stateName(kShipStates, state));
    }
}
