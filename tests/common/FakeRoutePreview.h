#pragma once

#include "engine/base/iIni.h"
#include "game/world/Makers.h"
#include "game/world/iRoutePreview.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// A route preview that keeps what it was given: the ini and section it loaded from, the routes it
// showed and its depth.
class FakeRoutePreview : public Game::iRoutePreview
{
public:
    void load(const iIni& ini, const RBS::String& section) override
    {
        loadedFrom = ini.getName().toUtf8() + " [" + section.toUtf8() + "]";
    }
    void setPath(const std::vector<int32_t>& route) override { routes.push_back(route); }
    void setDepth(float value) override { depth = value; }

    std::string loadedFrom;
    std::vector<std::vector<int32_t>> routes;
    float depth = -1.0f;
};

// While it lives, the makers' table makes the route preview it holds (each world gets the same one);
// then the table is put back as it was.
class RoutePreviewMaker
{
public:
    RoutePreviewMaker() : m_saved(Game::Makers::get())
    {
        Game::Makers::get().routePreview = [this](UI::cControl*) { return &preview; };
    }
    ~RoutePreviewMaker() { Game::Makers::get() = m_saved; }
    RoutePreviewMaker(const RoutePreviewMaker&) = delete;
    RoutePreviewMaker& operator=(const RoutePreviewMaker&) = delete;

    FakeRoutePreview preview;

private:
    Game::Makers m_saved;
};

} // namespace test
