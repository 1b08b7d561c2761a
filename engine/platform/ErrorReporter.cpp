/*
 * Turns an exception or a recorded crash into report text and files, and offers them in a dialog.
 * Both constructors keep one order: call stack and report text, then the file paths, then the
 * dump, then the info file. An empty path marks a file that could not be made, and the archive is
 * built without it. run repeats the dialog and calls saveReport on request, which zips the files
 * in the temporary folder and copies the archive to the desktop. The destructor removes that
 * folder, so the reporter must outlive the dialog.
 */
#include "engine/platform/ErrorReporter.h"

#include "engine/base/iStringManager.h"
#include "engine/os/LocalTime.h"
#include "engine/os/NativePath.h"
#include "engine/os/PosixFileSystem.h"
#include "engine/os/StackSymbols.h"
#include "engine/os/SystemReport.h"
#include "engine/os/ZipArchive.h"
#include "engine/sound/SoundDriver.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace Debug {

namespace {

// Limits an exception's call stack only; the frames recorded for a fault are all listed.
constexpr uint32_t kMaxFrames = 25;
constexpr uint32_t kNoncontinuable = 1;

// The operation of a fault by the processor's page-fault error code: 0 read, 1 write, 8 execution.
uint32_t operationOf(uint64_t errorCode)
{
    // The instruction-fetch bit is tested before the write bit: 0x14 gives 8, 0x6 gives 1 and 0x4
    // gives 0.
    if (errorCode & 0x10)
        return 8;
    return (errorCode & 0x2) ? 1 : 0;
}

const char* operationWord(uint32_t operation)
{
    return operation == 0 ? "Reading from " : operation == 1 ? "Writing to " : "Execution at ";
}

const char* operationLine(uint32_t operation)
{
    return operation == 0   ? "Operation: reading\r\n"
           : operation == 1 ? "Operation: writing\r\n"
                            : "Operation: execution\r\n";
}

RBS::String callStackTitle() { return "\r\n\r\n\r\nCall stack: \r\n\r\n"; }

// The line depends on what is known: the bare address when both function and file are empty,
// otherwise both parts, with "<unknown>" in place of the empty one.
RBS::String formatFrameLine(uint64_t address, const os::sCodeSource& source)
{
    if (source.function.empty() && source.file.empty())
        return "Address: " + toHex64(address, false) + "\r\n";
    RBS::String line = source.function.empty() ? RBS::String("<unknown>") : RBS::String::fromUtf8(source.function);
    if (source.file.empty())
        return line + ", File: <unknown>, Line: <unknown>\r\n";
    return line + " , File: " + RBS::String::fromUtf8(source.file) +
           ", Line: " + RBS::String::printf("%d", source.line) + "\r\n";
}

RBS::String formatCallStack(const std::vector<RBS::String>& lines)
{
    if (lines.empty())
        return "<Undefined call stack>";
    RBS::String text;
    for (const RBS::String& line : lines)
        text += line;
    return text;
}

// The stem from the string table while it exists, else the one the running game left, else "rb".
RBS::String currentStem(const std::string& recordedStem)
{
    if (iStringManager* strings = iStringManager::getInstance())
    {
        const RBS::String title = strings->getString("window_title");
        if (!title.isEmpty())
            return makeReportStem(title);
    }
    // A stem that was already converted passes through unchanged, because "_" is not among the
    // replaced characters.
    return makeReportStem(RBS::String::fromUtf8(recordedStem));
}

std::string pathOf(const RBS::String& path) { return path.toUtf8(); }

// Copies the file to the folder under its own name: first beside the target, then renamed over it.
bool copyWhole(const std::string& from, const std::string& folder, const std::string& name)
{
    std::error_code error;
    // The result is not tested here: if the folder is still missing, copy_file fails and reports
    // it.
    fs::create_directories(os::toNativePath(folder), error);
    // The scratch file lies in the target folder, so the rename stays within one file system and
    // the final name never shows a half-copied file.
    const fs::path scratch = os::toNativePath(folder + "/." + name + ".part");
    if (!fs::copy_file(os::toNativePath(from), scratch, fs::copy_options::overwrite_existing, error))
        return false;
    fs::rename(scratch, os::toNativePath(folder + "/" + name), error);
    if (!error)
        return true;
    fs::remove(scratch, error);
    return false;
}

} // namespace

RBS::String toHex32(uint32_t value, bool padded) { return RBS::String::printf(padded ? "0x%08x" : "0x%x", value); }

RBS::String toHex64(uint64_t value, bool padded)
{
    // uint64_t may be unsigned long, while %llx needs unsigned long long, hence the cast.
    return RBS::String::printf(padded ? "0x%016llx" : "0x%llx", static_cast<unsigned long long>(value));
}

RBS::String toHexAddress(uint64_t value)
{
    return value > UINT32_MAX ? toHex64(value, true) : toHex32(static_cast<uint32_t>(value), true);
}

RBS::String makeReportStem(const RBS::String& windowTitle)
{
    if (windowTitle.isEmpty())
        return "rb";
    RBS::String stem;
    for (uint32_t i = 0; i < windowTitle.length(); ++i)
    {
        const auto unit = windowTitle[i];
        // The range test must precede the narrowing cast: U+013A has the low byte 0x3A and would
        // otherwise pass for a colon. As an example, "My Game: 2" becomes "My_Game__2".
        const bool replaced =
            unit < 128 && std::string_view("\\/:?*><'\" ").find(static_cast<char>(unit)) != std::string_view::npos;
        stem += replaced ? RBS::String::Unit('_') : unit;
    }
    return stem;
}

RBS::String buildReportPath(const RBS::String& extension, const std::string& folder, const RBS::String& stem)
{
    const std::string computer = os::getComputerName();
    const std::tm time = os::getLocalTime();
    char stamp[32];
    // strftime returns 0 when the text does not fit. With a four-digit year the stamp takes 15
    // characters, well within the 32.
    if (folder.empty() || computer.empty() || std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &time) == 0)
        return {};
    return RBS::String::fromUtf8(folder + "/") + stem + "_crash_" + RBS::String::fromUtf8(computer) + "_" + stamp +
           extension;
}

void getCallStack(RBS::String& out, uint32_t maxFrames, uint32_t skip, std::span<const uintptr_t> callSites)
{
    std::vector<RBS::String> lines;
    // With skip 2, maxFrames 3 and ten call sites, sites 2, 3 and 4 are listed. A skip at or past
    // the end lists none, and the text becomes "<Undefined call stack>".
    for (size_t i = skip; i < callSites.size() && lines.size() < maxFrames; ++i)
        lines.push_back(formatFrameLine(callSites[i], os::describeCodeAddress(callSites[i])));
    out = formatCallStack(lines);
}

sFaultText describeFault(const os::sCrashRecord& fault)
{
    sFaultText text;
    const RBS::String name = os::getFaultName(fault);
    const RBS::String address = toHexAddress(fault.instruction);
    text.report = "Exception: " + name + "\r\n" + "Address: " + address + "\r\n";
    const uint32_t operation = operationOf(fault.errorCode);
    const RBS::String location = toHexAddress(fault.location);
    // Only an access violation fills the message. For other faults it stays empty, so the dialog
    // shows its general sentence alone while the details go to the report.
    if (name == "Access Violation")
    {
        text.message = name + " at address " + address + ". " + operationWord(operation) + location;
        text.report += RBS::String(operationLine(operation)) + "Location: " + location + "\r\n";
    }
    else if (os::isMemoryFault(fault))
        text.report += "ExceptionInformation parameters: " + toHexAddress(operation) + " " + location + " \r\n";
    if (!fault.terminateText.empty())
        text.report += "Terminated by an exception: " + RBS::String::fromUtf8(fault.terminateText) + "\r\n";
    text.report += "ExceptionFlags: " + toHex32(kNoncontinuable, true) + "\r\n";
    return text;
}

ErrorReporter::ErrorReporter(const Exception& exception)
    : m_message(exception.getMessage()),
      m_folder(os::makePrivateTempFolder()),
      m_userFolder(os::getCrashReportUserFolder())
{
    Debug::getCallStack(m_callStack, kMaxFrames, 0, exception.getCallSites());
    m_report = "Generate Debug::Exception with message:\r\n" + m_message + callStackTitle() + m_callStack;
    setPaths(currentStem(os::getCrashReportStem()), ".dump");
    // Without a path the dump is not attempted; when writing fails, the path is cleared so that
    // saveReport leaves the dump out.
    if (m_dumpPath.isEmpty() || !os::writeProcessDump(pathOf(m_dumpPath), exception.getCallSites()))
        m_dumpPath.clear();
    writeInfoOrClear();
}

ErrorReporter::ErrorReporter(const os::sCrashRecord& fault, const std::string& folder)
    : m_folder(folder), m_userFolder(fault.userFolder)
{
    std::vector<RBS::String> lines;
    // Function, file and line come from the record, so nothing is looked up by address here; only
    // the function names still need demangling.
    for (const os::sCrashFrame& frame : fault.frames)
        lines.push_back(formatFrameLine(frame.address, {os::demangleSymbol(frame.function), frame.file, frame.line}));
    m_callStack = formatCallStack(lines);
    const sFaultText text = describeFault(fault);
    m_message = text.message;
    m_report = text.report + callStackTitle() + m_callStack;
    setPaths(currentStem(fault.stem), ".dmp");
    std::error_code error;
    // The dump already lies in this folder under the handler's fixed name, so it is renamed rather
    // than written. When there is no path, error stays clear and the path stays empty.
    if (!m_dumpPath.isEmpty())
        fs::rename(os::toNativePath(folder + "/" + os::kCrashDumpFile), os::toNativePath(pathOf(m_dumpPath)), error);
    if (error)
        m_dumpPath.clear();
    writeInfoOrClear();
}

ErrorReporter::~ErrorReporter()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!m_folder.empty())
        fs::remove_all(os::toNativePath(m_folder), ignored);
}

void ErrorReporter::setPaths(const RBS::String& stem, const char* dumpExtension)
{
    m_zipPath = buildReportPath(".zip", m_folder, stem);
    if (m_zipPath.isEmpty())
        return;
    // The other names are cut from the archive's path (4 is the length of ".zip") instead of being
    // built anew, so all of them carry the same time stamp even if the second changes meanwhile.
    const RBS::String base = m_zipPath.substr(0, m_zipPath.length() - 4);
    m_zipName = m_zipPath.substr(m_zipPath.rfind('/') + 1);
    m_dumpPath = base + dumpExtension;
    m_dxdiagPath = base + ".dxdiag";
    m_infoPath = base + ".info";
}

void ErrorReporter::writeInfoOrClear()
{
    if (m_infoPath.isEmpty() || !writeInfoFile(m_infoPath))
        m_infoPath.clear();
}

bool ErrorReporter::writeInfoFile(const RBS::String& path) const
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : m_report.toUtf16())
    {
        // The low byte goes first, whatever the machine's byte order: "A" (U+0041) is written as
        // 41 00.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    std::ofstream file(os::toNativePath(pathOf(path)), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a write that fails only then still counts.
    file.close();
    return file.good();
}

bool ErrorReporter::addUserFiles() const
{
    bool whole = true;
    for (const os::DirEntry& entry : os::listDirectory(m_userFolder))
        if (!entry.isDirectory)
            whole = os::zipAddFile(pathOf(m_zipPath), m_userFolder + "/" + entry.name, "userdata/") && whole;
    return whole;
}

bool ErrorReporter::saveReport()
{
    if (m_zipPath.isEmpty())
        return false;
    // The system report is made only when the player saves. A failure clears its path, so a second
    // save does not try it again.
    if (!m_dxdiagPath.isEmpty() && !os::writeSystemReport(pathOf(m_dxdiagPath), describeSoundDriver()))
        m_dxdiagPath.clear();
    std::error_code ignored;
    // zipAddFile adds to the archive at this path, so one left by an earlier save has to go first.
    fs::remove(os::toNativePath(pathOf(m_zipPath)), ignored);
    bool whole = true;
    for (const RBS::String* path : {&m_infoPath, &m_dxdiagPath, &m_dumpPath})
        if (!path->isEmpty())
            whole = os::zipAddFile(pathOf(m_zipPath), pathOf(*path), "") && whole;
    if (!m_userFolder.empty())
        whole = addUserFiles() && whole;
    // The copy is made only if every file offered was added. Files with empty paths were not
    // offered and do not count as failures.
    return whole &&
           copyWhole(pathOf(m_zipPath), os::getSpecialFolderPath(os::SpecialFolder::Desktop), pathOf(m_zipName));
}

void ErrorReporter::run(const tAskBox& askBox)
{
    // The values are indexes into the button list below, so both must keep the same order.
    enum eButton : size_t
    {
        Details,
        Save,
        Close
    };
    bool details = false;
    bool saved = false;
    for (;;)
    {
        RBS::String text = "An error has occurred.";
        if (!m_message.isEmpty())
            text += "\n\n" + m_message;
        if (details)
            text += "\n\nAdditional Information\n\n" + m_report.replace("\r\n", "\n");
        const std::vector<RBS::String> buttons = {details ? "Hide Additional Info" : "Show Additional Info",
                                                  "Save Report", "Close"};
        // The suggested button leads the player on: first Details, then Save once the details are
        // open, then Close after a save.
        const eButton suggested = saved ? Close : (details ? Save : Details);
        const size_t pressed = askBox(text, "Error Report", os::eMessageBoxIcon::Error, buttons, suggested, Close);
        if (pressed == Details)
            details = !details;
        else if (pressed == Save)
        {
            // Records that Save was pressed, whatever the result; it affects only the suggested
            // button.
            saved = true;
            if (saveReport())
                askBox("Saved on Your Desktop in file:\n" + m_zipName, "Successfully", os::eMessageBoxIcon::Information,
                       {"OK"}, 0, 0);
        }
        else
            return;
    }
}

// The temporary files live as long as this local reporter and are gone when the function returns.
void reportException(const Exception& exception)
{
    ErrorReporter reporter(exception);
    reporter.run();
}

} // namespace Debug
