#pragma once

#include <string>
#include <vector>

namespace os {

// One object's properties as text, in the order they were asked for: strings as UTF-8, numbers in
// decimal (unsigned ones as unsigned), "" for a property without a value.
using WmiObject = std::vector<std::string>;

// Every object of a class of ROOT\CIMV2 ("Win32_VideoController"), with the named properties
// ("Name", "AdapterRAM"); empty when WMI cannot be reached or the query fails.
std::vector<WmiObject> queryWmi(const wchar_t* className, const std::vector<const wchar_t*>& properties);

} // namespace os
