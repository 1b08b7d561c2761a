#pragma once

#include "engine/base/iFileManager.h"
#include "engine/base/iGeneralLoop.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"

// The engine's services the menu screens use, by short names.
namespace Menu {

inline iResourceManager& resources() { return *iResourceManager::getInstance(); }
inline const iIni& readIni(const char* name) { return *resources().getIni(name); }
inline bool fileExists(const char* name) { return iFileManager::getInstance()->exists(name); }
inline iGeneralLoop& generalLoop() { return *iGeneralLoop::getInstance(); }

} // namespace Menu
