#pragma once

#include "engine/base/Exception.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/os/CrashHandler.h"
#include "engine/os/MessageBox.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Debug {

// Answers a dialog box: the index of the button pressed (os::askMessageBox's shape).
using tAskBox =
    std::function<size_t(const RBS::String& text, const RBS::String& caption, os::eMessageBoxIcon icon,
                         const std::vector<RBS::String>& buttons, size_t defaultButton, size_t escapeButton)>;

// The report of a failed run: its texts, its files in a private temporary folder, the error dialog
// and, on request, a zip archive of the files (and the user's files) on the desktop.
class ErrorReporter : public Singleton<ErrorReporter>
{
public:
    // The report of an exception that ended the run.
    explicit ErrorReporter(const Exception& exception);
    // The report of a fault the crash handler caught; its files are in `folder`, which the
    // reporter takes over.
    ErrorReporter(const os::sCrashRecord& fault, const std::string& folder);
    // Deletes the temporary files and their folder (the copy on the desktop stays).
    ~ErrorReporter() override;

    // The dialog; returns when the player closes it.
    void run(const tAskBox& askBox = os::askMessageBox);
    // The byte-order mark FF FE and the report as UTF-16LE (surrogate pairs past U+FFFF).
    bool writeInfoFile(const RBS::String& path) const;

    const RBS::String& getMessage() const { return m_message; }
    const RBS::String& getReport() const { return m_report; }
    const RBS::String& getCallStack() const { return m_callStack; }
    const RBS::String& getZipPath() const { return m_zipPath; }
    const RBS::String& getZipName() const { return m_zipName; }
    const RBS::String& getDumpPath() const { return m_dumpPath; }
    const RBS::String& getDxDiagPath() const { return m_dxdiagPath; }
    const RBS::String& getInfoPath() const { return m_infoPath; }

private:
    void setPaths(const RBS::String& stem, const char* dumpExtension);
    void writeInfoOrClear();
    // The archive on the desktop; true when it was written and copied whole.
    bool saveReport();
    bool addUserFiles() const;

    RBS::String m_message;
    RBS::String m_report;
    RBS::String m_callStack;
    RBS::String m_zipPath;
    RBS::String m_zipName;
    RBS::String m_dumpPath;
    RBS::String m_dxdiagPath;
    RBS::String m_infoPath;
    std::string m_folder;
    std::string m_userFolder;
};

// "0x" and lower-case hexadecimal digits; padded to exactly 8 (16) digits, else without leading zeros.
RBS::String toHex32(uint32_t value, bool padded);
RBS::String toHex64(uint64_t value, bool padded);
// Padded to 8 digits when the value fits 32 bits, else to 16.
RBS::String toHexAddress(uint64_t value);

// The window title as a file-name stem: each \ / : ? * > < ' " and blank becomes "_"; "rb" when empty.
RBS::String makeReportStem(const RBS::String& windowTitle);
// folder/stem_crash_computer_time + extension; "" when the folder, the computer name or the time is missing.
RBS::String buildReportPath(const RBS::String& extension, const std::string& folder, const RBS::String& stem);

// The text of up to maxFrames call sites after the first `skip`, looked up in the debug information.
void getCallStack(RBS::String& out, uint32_t maxFrames, uint32_t skip, std::span<const uintptr_t> callSites);

// What a fault's report says before its call stack: the dialog's message and the report head.
struct sFaultText
{
    RBS::String message;
    RBS::String report;
};
sFaultText describeFault(const os::sCrashRecord& fault);

// Runs the exception's report.
void reportException(const Exception& exception);

} // namespace Debug
