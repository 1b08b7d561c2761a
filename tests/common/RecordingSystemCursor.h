#pragma once

#include "engine/base/Exception.h"
#include "engine/os/SystemCursor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

class RecordingSystemCursor;

// A shape that only remembers what it was made of: its hot spot and its top-left texel.
class FakeCursorShape : public os::iCursorShape
{
public:
    FakeCursorShape(RecordingSystemCursor& owner, Point madeWithHotSpot, uint32_t madeWithArgb)
        : hotSpot(madeWithHotSpot), topLeftArgb(madeWithArgb), m_owner(owner)
    {}
    ~FakeCursorShape() override;

    const Point hotSpot;
    // 0xAARRGGBB.
    const uint32_t topLeftArgb;

private:
    RecordingSystemCursor& m_owner;
};

// A system cursor that draws nothing and keeps what it was told: what it shows, where the mouse is
// kept, and every call in order ("create", "show", "arrow", "hide", "confine", "release"). Like the
// real one it shows the arrow once the shape shown is deleted. It must outlive its shapes.
class RecordingSystemCursor : public os::iSystemCursor
{
public:
    enum class eShown
    {
        Arrow,
        Nothing,
        Shape,
    };
    struct sArea
    {
        int left, top, right, bottom;
        bool operator==(const sArea&) const = default;
    };

    bool drawsAlphaShapes() const override { return alphaShapes; }
    std::unique_ptr<os::iCursorShape> createShape(unsigned width, unsigned height, const uint8_t* texels,
                                                  Point hotSpot) override
    {
        calls.push_back("create");
        if (refuseShapes)
            throw Debug::Exception("The system refuses the cursor.");
        const uint32_t argb = width && height ? uint32_t(texels[3]) << 24 | uint32_t(texels[2]) << 16 |
                                                    uint32_t(texels[1]) << 8 | texels[0]
                                              : 0;
        return std::make_unique<FakeCursorShape>(*this, hotSpot, argb);
    }
    void show(const os::iCursorShape& cursor) override
    {
        calls.push_back("show");
        shown = eShown::Shape;
        shape = &static_cast<const FakeCursorShape&>(cursor);
    }
    void showArrow() override
    {
        calls.push_back("arrow");
        shown = eShown::Arrow;
        shape = nullptr;
    }
    void hide() override
    {
        calls.push_back("hide");
        shown = eShown::Nothing;
        shape = nullptr;
    }
    void confine(int left, int top, int right, int bottom) override
    {
        calls.push_back("confine");
        confinedTo = sArea{left, top, right, bottom};
    }
    void release() override
    {
        calls.push_back("release");
        confinedTo.reset();
    }

    void forget(const FakeCursorShape* deleted)
    {
        if (shape == deleted)
        {
            shown = eShown::Arrow;
            shape = nullptr;
        }
    }

    bool alphaShapes = true;
    // createShape throws, as a system that cannot make the cursor.
    bool refuseShapes = false;
    eShown shown = eShown::Arrow;
    // The shape shown, while one is.
    const FakeCursorShape* shape = nullptr;
    std::optional<sArea> confinedTo;
    std::vector<std::string> calls;
};

inline FakeCursorShape::~FakeCursorShape() { m_owner.forget(this); }

} // namespace test
