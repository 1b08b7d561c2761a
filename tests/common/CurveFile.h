#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

// One curve through its points, joined by straight lines (handles on the chord).
struct sCurveSpec
{
    sCurveSpec(std::string name_, std::vector<std::pair<float, float>> points_, std::string attributes_ = std::string())
        : name(std::move(name_)), points(std::move(points_)), attributes(std::move(attributes_))
    {}

    std::string name;
    std::vector<std::pair<float, float>> points;
    // Extra attributes of the curve element, such as right_extension="Loop".
    std::string attributes;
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
    auto curvesOf = [](const std::vector<sCurveSpec>& curves) {
        std::string text;
        for (size_t c = 0; c < curves.size(); ++c)
        {
            const sCurveSpec& curve = curves[c];
            const std::string tag = "Curve" + std::to_string(c + 1);
            text += "<" + tag + " name=\"" + curve.name + "\" point_count=\"" + std::to_string(curve.points.size()) +
                    "\" " + curve.attributes + ">";
            for (size_t p = 0; p < curve.points.size(); ++p)
                text += "<Point" + std::to_string(p + 1) + " position=\"" + std::to_string(curve.points[p].first) +
                        "," + std::to_string(curve.points[p].second) + "\" left_anchor=\"0,0\" right_anchor=\"0,0\"/>";
            text += "</" + tag + ">";
        }
        return text;
    };
    std::string top;
    std::string inner;
    size_t folderCount = 0;
    for (const sCurveFolder& folder : folders)
    {
        if (folder.name.empty())
        {
            top = curvesOf(folder.curves);
            continue;
        }
        const std::string tag = "Folder" + std::to_string(++folderCount);
        inner += "<" + tag + " name=\"" + folder.name + "\" count=\"" + std::to_string(folder.curves.size()) + "\">" +
                 curvesOf(folder.curves) + "</" + tag + ">";
    }
    size_t topCount = 0;
    for (const sCurveFolder& folder : folders)
        if (folder.name.empty())
            topCount = folder.curves.size();
    return "<Curves folder_count=\"" + std::to_string(folderCount) + "\" count=\"" + std::to_string(topCount) + "\">" +
           inner + top + "</Curves>";
}

} // namespace test
