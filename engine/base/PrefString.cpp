/*
 * Reads a preference as text, empty while no iPrefs instance exists.
 */
#include "engine/base/Format.h"

#include "engine/base/iPrefs.h"

using RBS::String;

String getPrefString(const String& key, int user)
{
    const iPrefs* prefs = iPrefs::getInstance();
    return prefs ? prefs->get(key, user) : String();
}
