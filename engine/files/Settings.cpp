#include "engine/files/Settings.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iLogManager.h"
#include "engine/files/MoveAside.h"
#include "engine/files/ReplaceFileAtomically.h"

#include <exception>
#include <string>

namespace {

const char* const kLogName = "game";

// Writes one line to the log "game" from the destructor: when the log fails, the line goes to
// stderr, and when even that fails it is dropped.
void writeLogLineNoThrow(eLogLevel level, const RBS::String& text) noexcept
{
    try
    {
        try
        {
            writeLogLine(kLogName, level, text);
        }
        catch (...)
        {
            writeStderrLogLine(kLogName, level, text);
        }
    }
    catch (...)
    {
        // Nothing is left to report to.
    }
}

void reportSaveFailure(const RBS::String& fileName, const RBS::String& reason) noexcept
{
    try
    {
        const RBS::String text = RBS::format("Settings were not stored to \"%1%\": %2%", fileName, reason);
        writeLogLineNoThrow(eLogLevel::Error, text);
    }
    catch (...)
    {
        // Formatting the line failed (out of memory): nothing is left to report with.
    }
}

} // namespace

cSettings::cSettings() : m_defaultsFileName(kDefaultsFile), m_userFileName(kUserFile)
{
    writeLogLine(kLogName, eLogLevel::Notice, "  open settings files");
    m_defaults = std::make_unique<cIni>(m_defaultsFileName);
    openUserFile();
}

void cSettings::openUserFile()
{
    iFileManager* files = iFileManager::getInstance();
    try
    {
        m_user = std::make_unique<cIni>(m_userFileName, files && files->exists(m_userFileName));
        return;
    }
    catch (const Debug::Exception& e)
    {
        // The program's own file: a damaged one is kept aside and the start goes on without it.
        RBS::String aside;
        const bool moved = moveAside(m_userFileName, aside);
        writeLogLine(kLogName, eLogLevel::Warning,
                     RBS::format(moved ? "The damaged \"%1%\" was moved to \"%2%\"; the defaults apply: %3%"
                                       : "The damaged \"%1%\" cannot be moved to \"%2%\"; the defaults apply: %3%",
                                 m_userFileName, aside, e.getMessage()));
    }
    m_user = std::make_unique<cIni>(m_userFileName, false);
}

cSettings::~cSettings()
{
    writeLogLineNoThrow(eLogLevel::Notice, "  store setting to file");
    save();
}

RBS::String cSettings::get(const RBS::String& section, const RBS::String& key) const
{
    const RBS::String& user = m_user->getValue(section, key);
    return user.isEmpty() ? m_defaults->getValue(section, key) : user;
}

void cSettings::set(const RBS::String& section, const RBS::String& key, const RBS::String& value)
{
    m_user->setValue(section, key, value);
}

void cSettings::save() noexcept
{
    try
    {
        iFileManager* files = iFileManager::getInstance();
        if (!files)
        {
            reportSaveFailure(m_userFileName, "there is no file manager");
            return;
        }
        const std::string text = m_user->serialize();
        const auto writeText = [&](const RBS::String& scratchName) {
            const std::unique_ptr<iFile> file(files->open(scratchName, FILE_MODE_WRITE));
            return file->write(text.data(), uint32_t(text.size())) == text.size() && file->flush();
        };
        // Once the new file is in place, a folder that was not flushed is no failure.
        switch (replaceFileAtomically(*files, m_userFileName + ".new", m_userFileName, writeText))
        {
        case eReplaceResult::NotWritten:
            reportSaveFailure(m_userFileName, "the new text cannot be written");
            break;
        case eReplaceResult::NotRenamed:
            reportSaveFailure(m_userFileName, "it cannot be replaced");
            break;
        case eReplaceResult::Replaced:
        case eReplaceResult::NotSynced:
            break;
        }
    }
    catch (const Debug::Exception& e)
    {
        reportSaveFailure(m_userFileName, e.getMessage());
    }
    catch (const std::exception& e)
    {
        reportSaveFailure(m_userFileName, RBS::String::fromUtf8(e.what()));
    }
    catch (...)
    {
        reportSaveFailure(m_userFileName, "unknown error");
    }
}
