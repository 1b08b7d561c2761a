#pragma once

#include "engine/base/Delegate.h"

#include <list>
#include <string>
#include <vector>

namespace test {

// Writes a fixed note into one shared list each time a zero-argument event fires, so that a test
// sees the order in which several events came.
class EventNotes
{
public:
    // A new delegate (for an event list to own) that writes the note.
    iDelegate0<void>* delegate(const std::string& note)
    {
        m_writers.push_back({this, note});
        return new MethodDelegate0<sWriter, void>(&m_writers.back(), &sWriter::write);
    }
    // The notes so far; the list is emptied.
    std::vector<std::string> take()
    {
        std::vector<std::string> result;
        result.swap(m_notes);
        return result;
    }

private:
    struct sWriter
    {
        EventNotes* owner;
        std::string note;
        void write() { owner->m_notes.push_back(note); }
    };

    std::list<sWriter> m_writers;
    std::vector<std::string> m_notes;
};

} // namespace test
