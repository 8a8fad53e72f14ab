/*
 * Collects the ending's text lines from the story book, page after page, up to kEndingLines. The
 * result is empty when the story has no "ending" dialogue.
 */
#include "story/ending_text.h"

#include "story/story_data.h"

std::vector<std::string> endingLines() {
    std::vector<std::string> lines;
    const StoryDialogue* ending = storyBook().find("ending");
    if (!ending) return lines;
    for (const StoryPage& page : ending->pages) {
        for (const std::string& line : page.lines) {
            // Tested before each push, so the result never holds more than kEndingLines lines.
            if (static_cast<int>(lines.size()) == kEndingLines) return lines;
            lines.push_back(line);
        }
    }
    return lines;
}
