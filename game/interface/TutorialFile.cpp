/*
 * Reads a tutorial ini into steps in two passes: the first builds a step from each STEP_n section
 * with its markers and targets, the second resolves references between steps, which can be checked
 * only against the final count. A StepReader ties ini, section and error list together; a bad
 * entry is reported there and reading goes on. Within a step, arrows and circles are read ahead of
 * the targets, which refer to them by number and raise their reference counts. Such numbers are
 * 1-based in the file and 0-based in memory.
 */
#include "game/interface/TutorialFile.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/ui/Text.h"
#include "game/objects/Object.h"
#include "game/world/Location.h"
#include "game/world/iWorkplace.h"

namespace Game {

namespace {

// Reads one STEP_n section; errors name the file, the section and the key.
class StepReader
{
public:
    StepReader(const iIni& ini, const RBS::String& section, std::vector<RBS::String>& errors)
        : m_ini(ini), m_section(section), m_errors(errors)
    {}

    const RBS::String& value(const RBS::String& key) const { return m_ini.getValue(m_section, key); }
    bool has(const RBS::String& key) const { return m_ini.hasValue(m_section, key); }

    void error(const RBS::String& key, const RBS::String& problem) const
    {
        m_errors.push_back(RBS::format("%1%: [%2%] %3%: %4%", m_ini.getName(), m_section, key, problem));
    }

    // The registered name of the key; false, with an error, for text that names none.
    template <class E>
    bool readName(const RBS::String& key, E& target) const
    {
        const RBS::String text = value(key).trim();
        // Blank text returns false without an error, so a caller that needs the value has to
        // report the gap itself, as readTargets() does.
        if (text.isEmpty())
            return false;
        // Each value of these vocabularies has one name: a name is registered when it comes back.
        const EnumRegistry<E>& names = EnumRegistry<E>::get();
        // The current target is handed in as the fallback. An unknown word comes back as that
        // fallback, whose own name differs from the text, while text that names the fallback
        // itself still passes.
        const E found = names.find(text, target);
        if (names.toName(found) != text)
        {
            error(key, "unknown name \"" + text + "\"");
            return false;
        }
        target = found;
        return true;
    }

    // Comma-separated names; empty pieces skipped, unknown ones dropped with an error.
    std::vector<eScriptAction> readCommands(const RBS::String& key) const
    {
        std::vector<RBS::String> words;
        split(value(key), ",", words, true, true);
        std::vector<eScriptAction> commands;
        for (const RBS::String& word : words)
        {
            // SCRIPT_ACTION_NONE doubles as the not-found result, so a word naming it would be
            // reported as unknown too.
            const eScriptAction action = EnumRegistry<eScriptAction>::get().find(word, SCRIPT_ACTION_NONE);
            if (action == SCRIPT_ACTION_NONE)
                error(key, "unknown command \"" + word + "\"");
            else
                commands.push_back(action);
        }
        return commands;
    }

    // 1-based numbers up to count, stored 0-based; others dropped with an error.
    std::vector<int> readIndices(const RBS::String& key, size_t count, const char* what) const
    {
        std::vector<RBS::String> words;
        split(value(key), ",", words, true, true);
        std::vector<int> indices;
        for (const RBS::String& word : words)
        {
            const int index = readIndex(key, word, count, what);
            if (index >= 0)
                indices.push_back(index);
        }
        return indices;
    }

    // A 1-based number up to count as an index; -1 (with an error) otherwise.
    int readIndex(const RBS::String& key, const RBS::String& text, size_t count, const char* what) const
    {
        // 0 lies outside the valid range, so text that leaves the number unset ends in the error
        // below.
        int number = 0;
        fromString(number, text);
        // With a count of 3, "1" gives 0 and "3" gives 2, while "0" and "4" are errors.
        if (number >= 1 && size_t(number) <= count)
            return number - 1;
        error(key, RBS::format("no %1% \"%2%\" (1 to %3%)", what, text, unsigned(count)));
        return -1;
    }

private:
    const iIni& m_ini;
    // Held by reference, so the section string must outlive the reader; readTutorialFile() keeps
    // it in a local variable.
    const RBS::String& m_section;
    std::vector<RBS::String>& m_errors;
};

RBS::String numbered(const char* pattern, unsigned number) { return RBS::format(pattern, number); }

// The name when the world has a workplace of that name (or there is no world), else empty.
RBS::String workplaceName(const RBS::String& name)
{
    const Location* world = Location::getInstance();
    // Without a world the name cannot be checked and is kept. An unknown workplace yields an empty
    // name, which findStartableStep() takes as no condition, so the step then does not wait for a
    // workplace.
    if (name.isEmpty() || !world)
        return name;
    return dynamic_cast<iWorkplace*>(world->findObject(name)) ? name : RBS::String();
}

void readArrows(const StepReader& reader, TutorialStep& step)
{
    for (unsigned n = 1;; ++n)
    {
        const RBS::String positionKey = numbered("arrow%1%_position", n);
        const RBS::String directionKey = numbered("arrow%1%_direction", n);
        // Reading stops at the first number that lacks either key: with arrows 1, 2 and 4 in the
        // file, two are read.
        if (!reader.has(positionKey) || !reader.has(directionKey))
            return;
        TutorialArrowSpec arrow;
        fromString(arrow.position, reader.value(positionKey));
        // An unknown direction is reported, but the arrow stays in the list with its default, so
        // the numbers of later arrows do not shift.
        reader.readName(directionKey, arrow.direction);
        step.arrows.push_back(arrow);
    }
}

void readCircles(const StepReader& reader, TutorialStep& step)
{
    for (unsigned n = 1;; ++n)
    {
        const RBS::String positionKey = numbered("circle%1%_position", n);
        if (!reader.has(positionKey))
            return;
        TutorialCircleSpec circle;
        fromString(circle.position, reader.value(positionKey));
        fromString(circle.scale, reader.value(numbered("circle%1%_scale", n)));
        step.circles.push_back(circle);
    }
}

// A marker number of a target: an index into the step's markers, -1 when absent or out of range.
int readMarker(const StepReader& reader, const RBS::String& key, size_t count, const char* what)
{
    const RBS::String text = reader.value(key).trim();
    // An absent number is allowed and passes silently; one out of range is reported by
    // readIndex().
    return text.isEmpty() ? -1 : reader.readIndex(key, text, count, what);
}

void readTargets(const StepReader& reader, TutorialStep& step)
{
    for (unsigned n = 1;; ++n)
    {
        const RBS::String eventKey = numbered("target%1%_event", n);
        if (!reader.has(eventKey))
            return;
        TutorialTarget target;
        if (!reader.readName(eventKey, target.event))
        {
            // readName() has already reported an unknown name, so just the blank one is reported
            // here. The loop then goes on: a bad target does not hide the ones after it.
            if (reader.value(eventKey).trim().isEmpty())
                reader.error(eventKey, "the target has no event");
            continue;
        }
        target.name = reader.value(numbered("target%1%_name", n));
        target.param = reader.value(numbered("target%1%_param", n));
        target.value = reader.value(numbered("target%1%_value", n));
        target.arrow = readMarker(reader, numbered("target%1%_arrow", n), step.arrows.size(), "arrow");
        target.circle = readMarker(reader, numbered("target%1%_circle", n), step.circles.size(), "circle");
        // Counts the targets that share a marker: two targets with arrow 1 raise
        // step.arrows[0].references by 2. The count reaches the marker through its setup().
        if (target.arrow >= 0)
            ++step.arrows[size_t(target.arrow)].references;
        if (target.circle >= 0)
            ++step.circles[size_t(target.circle)].references;
        step.targets.push_back(target);
    }
}

TutorialStep readStep(const StepReader& reader)
{
    TutorialStep step;
    fromString(step.startDelay, reader.value("start_delay"));
    step.startObject = workplaceName(reader.value("start_object").trim());
    reader.readName("start_event", step.startEvent);
    step.startEventName = reader.value("start_event_name");
    step.startCommands = reader.readCommands("start_commands");
    step.finishCommands = reader.readCommands("finish_commands");
    step.lockedObjects = reader.value("locked_objects");
    step.unlockedObjects = reader.value("unlocked_objects");
    fromString(step.windowPosition, reader.value("window_position"));
    step.windowText = reader.value("window_text");
    fromString(step.windowButton, reader.value("window_button"));
    readArrows(reader, step);
    readCircles(reader, step);
    readTargets(reader, step);
    return step;
}

RBS::String sectionOf(size_t index) { return numbered("STEP_%1%", unsigned(index + 1)); }

} // namespace

TutorialFile readTutorialFile(const iIni& ini)
{
    TutorialFile file;
    for (size_t index = 0; ini.hasSection(sectionOf(index)); ++index)
    {
        const RBS::String section = sectionOf(index);
        file.steps.push_back(readStep(StepReader(ini, section, file.errors)));
    }
    // Step numbers can be checked once the count is known.
    for (size_t index = 0; index < file.steps.size(); ++index)
    {
        const RBS::String section = sectionOf(index);
        const StepReader reader(ini, section, file.errors);
        // In a file of two steps, next_steps "2,3" becomes the single index 1, and the 3 is
        // reported.
        file.steps[index].nextSteps = reader.readIndices("next_steps", file.steps.size(), "step");
        file.steps[index].canceledSteps = reader.readIndices("canceled_steps", file.steps.size(), "step");
    }
    return file;
}

RBS::String formatTutorialText(const RBS::String& key, const RBS::String& playerName)
{
    // Escaping covers the name alone; tags in the localized text keep their effect.
    return key.isEmpty() ? RBS::String() : formatLocalizedText(key, UI::escapeTags(playerName));
}

} // namespace Game
