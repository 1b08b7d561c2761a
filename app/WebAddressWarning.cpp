/*
 * Builds the end of a warning by setting the rejected value into a fixed text.
 */
#include "app/WebAddressWarning.h"

#include "engine/base/Format.h"

RBS::String notAWebAddress(const RBS::String& read)
{
    return RBS::format("reads \"%1%\", which is no web address (\"//\" starts a comment in an ini file: write the "
                       "address in quotes)",
                       read);
}
