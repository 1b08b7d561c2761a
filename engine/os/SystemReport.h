#pragma once

#include <string>

namespace os {

// A text description of the machine for a crash report: the kernel (uname), the distribution
// (/etc/os-release), the processor and memory (/proc), the OpenGL driver and the sound driver as
// its describer gives it ("name: value" lines). Nothing from the environment. True when the file
// was written whole.
bool writeSystemReport(const std::string& path, const std::string& soundDriver);
// The machine's host name, at most 15 characters; "" when it cannot be read.
std::string getComputerName();

} // namespace os
