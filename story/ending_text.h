// The epilogue of the ending page, kept in the story file as the section
// [ending]: its lines, page after page, are the page's 33 lines from the top.
#pragma once

#include <string>
#include <vector>

#include "story/story_data.h"

// Lines the ending page shows.
constexpr int kEndingLines = 33;

// The [ending] section of the story file: six pages (6 + 6 + 6 + 6 + 6 + 3
// lines), no cues. Its page labels are not shown.
inline constexpr DialogueShape kEndingShape{"ending", 6, {}};

// The epilogue's lines as the story file gives them (at most kEndingLines;
// none when the story has no ending section).
std::vector<std::string> endingLines();
