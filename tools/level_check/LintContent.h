#pragma once

#include <string>

class LintReport;
class iXml;

// What the current level needs beside its file, each found where the game looks for it:
// - a start message (the level loop's file) and a start picture (the start panel's paths);
// - in the first campaign: tips for the level in the tips workbook (the tip manager's lists) and a
//   hints file (the hint manager's); the other campaign has neither of its own;
// - an ambient entry of its own (the ambient player's section of the campaign);
// - both guide pages: the in-level guide's page file and the guide screen's;
// - every text key the level names, with a text in each language of the string tables (every
//   column but "id"): the level file's "text", "title", "msg_hover" and "msg_click", the start
//   panel's title and intro and the map's title for the level, the level's tips, the "string" and
//   "text" keys of the start message and the guide pages, the guide screen page's title, the
//   tutorial steps' window texts and the hints' window texts (a skill hint's pattern filled with
//   each skill the hints name);
// - every picture (a .png or .jpg) the level file, its start message and guide pages name, and the
//   file the ambient entry names.
void lintContent(const iXml& level, const std::string& levelFile, LintReport& report);
