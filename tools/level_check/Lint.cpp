/*
 * Runs the level checks over one level file and its loaded world, gathers their findings in a
 * single report and turns that report into printed lines and an exit code.
 */
#include "tools/level_check/Lint.h"

#include "engine/base/iResourceManager.h"
#include "engine/base/iXml.h"
#include "engine/platform/ContentPath.h"
#include "tools/level_check/LintContent.h"
#include "tools/level_check/LintRoads.h"
#include "tools/level_check/LintScenery.h"
#include "tools/level_check/LintScreens.h"

#include <cstdio>

void LintReport::add(std::string file, std::string where, std::string what)
{
    // The strings are taken by value and moved on, so a caller's temporary is not copied.
    m_faults.push_back({std::move(file), std::move(where), std::move(what)});
}

void LintReport::print() const
{
    if (m_faults.empty())
        std::printf("no faults\n");
    for (const sLintFault& fault : m_faults)
        std::printf("%s: %s: %s\n", fault.file.c_str(), fault.where.c_str(), fault.what.c_str());
}

int runLint(const sLintLevel& level)
{
    const RBS::String name = campaignContentPath("levels/%02d/level.xml");
    const iXml& file = *iResourceManager::getInstance()->getXml(name);
    const std::string levelFile = name.toUtf8();
    LintReport report;
    // The checks append to the same report, so the order of these calls is the order of the
    // printed lines. A fault does not stop the checks after it, and one run shows them all.
    lintRoads(file, levelFile, level.world, report);
    lintGoals(file, levelFile, level.world, report);
    lintScenery(file, level.world, levelFile, report);
    lintScreens(level, levelFile, report);
    lintContent(file, levelFile, report);
    report.print();
    return report.getFaults().empty() ? 0 : 1;
}
