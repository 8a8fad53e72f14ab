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
