// The fuzz targets: each reads one input and aborts when a rule that must
// hold for any input is broken.
#pragma once

#include <string>

// The story loader: any text gives a book within the limits the dialogues
// rely on, with a bounded number of messages that each name the file.
void fuzzStoryText(const std::string& input);

// The input-script parser: any text is either a script whose keys can be
// asked for at any frame, or an error naming the source and line, short and
// printable.
void fuzzScriptText(const std::string& input);

// The settings file: any text gives settings within their ranges (no two
// actions on one key, stage 1 open, no stage beyond the last), messages that
// each name the file and line, short and printable, and settings that are
// written and read back unchanged.
void fuzzSettingsText(const std::string& input);

// A recording's first line: any script either is refused with a short,
// printable message naming the file, or its first line gives options the
// command line allows (a stage 1-12, --at-boss only with one), which read
// the same once written again.
void fuzzReplayHeader(const std::string& input);
