#pragma once

// --hints: the contextual hint manager's data as it reads the common and the level's hints files
// on the world loaded before: the timer and ruin hints, the build list with its sections, the
// trader, the skills, the enemy hint, the sections and periods of the missing-characters and
// missing-resource hints, and the custom hints by event and sender. The data errors go to stderr,
// and then the exit code is 1; else 0.
int printHints();
