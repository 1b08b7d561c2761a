#pragma once

#include <string>

namespace os {

// The environment variables that name the language of a program's messages, each empty when unset.
struct sLocaleVariables
{
    std::string language; // LANGUAGE: a list of languages separated by ":"
    std::string all;      // LC_ALL
    std::string messages; // LC_MESSAGES
    std::string lang;     // LANG
};

sLocaleVariables readLocaleVariables();

} // namespace os
