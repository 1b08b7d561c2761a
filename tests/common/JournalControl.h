#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/ControlTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// A control that writes what happens to it into a journal shared by the tree, as "<event> <name>":
// show, hide, enable, disable, activate, deactivate, update, draw, deinit and destroy. The hooks
// let a test act inside its update, draw or destructor.
class JournalControl : public UI::cControl
{
public:
    JournalControl(UI::cControl* parent, std::string name, std::vector<std::string>& journal)
        : UI::cControl(parent), m_name(std::move(name)), m_journal(journal)
    {
    }
    ~JournalControl() override
    {
        note("destroy");
        if (onDestroy)
            onDestroy();
    }

    void update() override
    {
        note("update");
        if (onUpdate)
            onUpdate();
        UI::cControl::update();
    }
    void draw() override
    {
        note("draw");
        if (onDraw)
            onDraw();
    }
    void deinit() override
    {
        note("deinit");
        UI::cControl::deinit();
    }
    void onShow() override
    {
        UI::cControl::onShow();
        note("show");
    }
    void onHide() override
    {
        UI::cControl::onHide();
        note("hide");
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onActivate() override { note("activate"); }
    void onDeactivate() override { note("deactivate"); }

    const std::string& getName() const { return m_name; }

    std::function<void()> onUpdate;
    std::function<void()> onDraw;
    std::function<void()> onDestroy;

private:
    void note(const char* event) { m_journal.push_back(std::string(event) + " " + m_name); }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

// A control tree of its own with a live root ("root": shown, enabled, active and set as the
// tree's root), and a journal. At the end the root is deleted and every control made must be gone.
class ControlTreeFixture : public ::testing::Test
{
protected:
    ControlTreeFixture() : root(makeLive(nullptr, "root")) { UI::setRootControl(root); }
    ~ControlTreeFixture() override
    {
        UI::setRootControl(nullptr);
        UI::deleteControl(root);
        UI::flushDeletedControls();
        // What destructors scheduled.
        UI::flushDeletedControls();
        EXPECT_EQ(tree.getLiveControlCount(), 0u) << "controls left alive";
    }

    // A control made under the parent with its switches on.
    JournalControl* makeLive(UI::cControl* parent, const std::string& name, float depth = 0.0f)
    {
        auto* control = new JournalControl(parent, name, journal);
        control->setDepth(depth);
        control->show();
        control->enable();
        control->activate();
        return control;
    }
    // A control made under the parent, every switch off.
    JournalControl* make(UI::cControl* parent, const std::string& name)
    {
        return new JournalControl(parent, name, journal);
    }

    // The journal's entries of one event, as names, in order.
    std::vector<std::string> names(const std::string& event) const
    {
        std::vector<std::string> result;
        const std::string prefix = event + " ";
        for (const std::string& entry : journal)
            if (entry.rfind(prefix, 0) == 0)
                result.push_back(entry.substr(prefix.size()));
        return result;
    }
    // The same, and the journal is emptied.
    std::vector<std::string> take(const std::string& event)
    {
        std::vector<std::string> result = names(event);
        journal.clear();
        return result;
    }
    // One update pass on an empty journal, and the names updated; the journal keeps the pass.
    std::vector<std::string> updatePass()
    {
        journal.clear();
        UI::updateAll([](UI::cControl* control) { control->update(); });
        return names("update");
    }
    // One draw pass as the main loop draws, on an empty journal, and the names drawn.
    std::vector<std::string> drawPass()
    {
        journal.clear();
        UI::drawAll([](UI::cControl* control) {
            control->updateTransform();
            control->draw();
        });
        return names("draw");
    }

    std::vector<std::string> journal;
    UI::cControlTree tree;
    JournalControl* root;
};

using Names = std::vector<std::string>;

} // namespace test
