#pragma once

#include "engine/base/Curve.h"
#include "tests/engine/files/CurveFileWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace test {

// One curve through its points, joined by straight lines (handles on the chord).
struct sCurveSpec
{
    sCurveSpec(std::string name_, std::vector<std::pair<float, float>> points_,
               cCurve::eExtension rightExtension_ = cCurve::EXTENSION_CONSTANT)
        : name(std::move(name_)), points(std::move(points_)), rightExtension(rightExtension_)
    {}

    std::string name;
    std::vector<std::pair<float, float>> points;
    // How the curve goes on past its last point, such as EXTENSION_LOOP.
    cCurve::eExtension rightExtension;
};
// The curves of one folder; an empty name puts them at the top.
struct sCurveFolder
{
    std::string name;
    std::vector<sCurveSpec> curves;
};

// The text of a curve file in its XML form.
inline std::string curveFile(const std::vector<sCurveFolder>& folders)
{
    auto specsOf = [](const std::vector<sCurveSpec>& curves) {
        std::vector<CurveSpec> specs;
        for (const sCurveSpec& curve : curves)
        {
            CurveSpec spec{curve.name, {}};
            spec.definition.rightExtension = curve.rightExtension;
            for (const auto& [x, y] : curve.points)
                spec.definition.points.push_back({Vector2(x, y), Vector2(), Vector2()});
            specs.push_back(std::move(spec));
        }
        return specs;
    };
    CurveFolderSpec root;
    for (const sCurveFolder& folder : folders)
    {
        if (folder.name.empty())
            root.curves = specsOf(folder.curves);
        else
            root.folders.push_back({folder.name, {}, specsOf(folder.curves)});
    }
    return CurveFileWriter::xml(root);
}

} // namespace test
