#pragma once

// --tutorial: the steps of the level's tutorial file as the tutorial reads them, on the world
// loaded before (start objects are kept only when they name one of its workplaces): delay, start
// event and key, start object, next and canceled steps as numbered in the file, commands, the
// click filter, the window with its text (the player's name "Player"), arrows, circles and
// targets. The data errors go to stderr, and then the exit code is 1; else 0. A level without
// tutorial prints why.
int printTutorial();
