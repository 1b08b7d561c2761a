/*
 * Reads the text record of a fault back from a report folder and judges whether the fault lies
 * near the stack pointer. Each line of the record is a key, a blank and a value; unknown keys are
 * skipped, a repeated key overwrites the earlier value, and frame lines add up in file order.
 */
#include "engine/os/CrashHandler.h"

#include "engine/os/NativePath.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace os {

bool isNearStackPointer(const sCrashRecord& fault)
{
    // A fault this close to the stack pointer ran off the end of the stack.
    constexpr uint64_t kReach = 64 * 1024;
    // The smaller address is taken from the larger, as an unsigned difference would wrap the other
    // way round. Location 0x7000 with stack pointer 0x8000 gives 4096, well within 65536.
    const uint64_t distance =
        fault.location > fault.stackPointer ? fault.location - fault.stackPointer : fault.stackPointer - fault.location;
    return distance <= kReach;
}

std::optional<sCrashRecord> readCrashRecord(const std::string& folder)
{
    std::ifstream file(toNativePath(folder + "/" + kCrashRecordFile));
    if (!file)
        return std::nullopt;
    sCrashRecord record;
    bool hasSignal = false;
    for (std::string line; std::getline(file, line);)
    {
        // Only the first blank splits the line, so texts and paths keep theirs. A line without one
        // is all key, with an empty value.
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        const auto hexValue = [&] { return std::strtoull(value.c_str(), nullptr, 16); };
        if (key == "signal")
        {
            record.signal = std::atoi(value.c_str());
            hasSignal = true;
        }
        else if (key == "code")
            record.code = std::atoi(value.c_str());
        else if (key == "instruction")
            record.instruction = hexValue();
        else if (key == "location")
            record.location = hexValue();
        else if (key == "stack")
            record.stackPointer = hexValue();
        else if (key == "error")
            record.errorCode = hexValue();
        else if (key == "terminate")
            record.terminateText = value;
        else if (key == "stem")
            record.stem = value;
        else if (key == "user")
            record.userFolder = value;
        else if (key == "frame")
        {
            // Tabs separate address, function, file and line number, so an empty function or file
            // keeps its place. Missing fields at the end stay empty, or 0 for the line.
            std::istringstream fields(value);
            sCrashFrame frame;
            std::string address, lineText;
            std::getline(fields, address, '\t');
            std::getline(fields, frame.function, '\t');
            std::getline(fields, frame.file, '\t');
            std::getline(fields, lineText);
            frame.address = std::strtoull(address.c_str(), nullptr, 16);
            frame.line = std::atoi(lineText.c_str());
            record.frames.push_back(frame);
        }
    }
    // The signal line is what makes a record valid; other fields may be absent and keep their
    // defaults.
    if (!hasSignal)
        return std::nullopt;
    return record;
}

} // namespace os
