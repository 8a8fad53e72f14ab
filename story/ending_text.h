// The epilogue of the ending page, kept in the story file as the section
// [ending]: its lines, page after page, are the page's 33 lines from the top.
#pragma once

#include <string>
#include <vector>

// Lines the ending page shows.
constexpr int kEndingLines = 33;

// The epilogue's lines as the story file gives them (at most kEndingLines;
// none when the story has no ending section).
std::vector<std::string> endingLines();
