#pragma once

// Reads the configuration again: every file under "config" and "ce/config" is reloaded by the
// resource manager (only the loaded ones change), then the string tables are reloaded. A debug
// aid of the stages.
void reloadConfigResources();
