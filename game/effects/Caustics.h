#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Polygon.h"
#include "engine/base/Rect.h"
#include "engine/ui/Picture.h"

#include <cstddef>
#include <vector>

class iXml;

// The moving light on a level's water: one animated picture repeated as a grid of tiles over the
// part of the area that a polygon covers, every tile on the same frame. The tiles are chosen once,
// when the bounds are loaded; each frame draws one sprite per tile and tests nothing. The cheat
// code "DC" outlines the bounds in magenta.
class Caustics : public UI::cPicture
{
public:
    // More tiles than this are never laid: the cells past it are not tested.
    static constexpr size_t kMaxTiles = 65536;

    explicit Caustics(UI::cControl* parent) : UI::cPicture(parent) {}

    void init() override;
    void deinit() override;
    // The animation advances by the game time step; children are not updated.
    void update() override;
    void draw() override;

    // The area the tiles may cover: the inner size centred in the outer size.
    void setArea(const Vector2& outer, const Vector2& inner);
    using UI::cPicture::load;
    // "alpha" (0..255, opaque when absent), "anim_length", "bounds", then the tiles.
    void load(const iXml& element);

    const Rect& getArea() const { return m_area; }
    const Polygon& getBounds() const { return m_bounds; }
    const std::vector<Vector2>& getTiles() const { return m_tiles; }
    bool isOutlineShown() const { return m_showOutline; }
    void toggleOutline() { m_showOutline = !m_showOutline; }

private:
    void buildTiles();
    bool touchesBounds(const Vector2& centre, const Vector2& frame) const;
    iDelegate0<void>* newOutlineCheat();

    Rect m_area;
    Polygon m_bounds;
    std::vector<Vector2> m_tiles;
    bool m_showOutline = false;
};
