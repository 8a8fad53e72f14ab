/*
 * Keeps the index of the shown language, Japanese at start, and answers lookups against kLanguages
 * and kTunes. setCurrentLanguage is its only writer; currentWords and shownTuneTitle read it.
 */
#include "assets/language.h"

#include <cstring>

namespace {

int shown = kJapanese;

bool startsWith(const char* text, const char* prefix) {
    // Only the prefix's length is compared, so "ja_JP.UTF-8" matches "ja".
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

int currentLanguage() { return shown; }

const LanguageWords& currentWords() { return kLanguages[static_cast<std::size_t>(shown)]; }

void setCurrentLanguage(int language) {
    if (language >= 0 && language < static_cast<int>(kLanguages.size())) shown = language;
}

int languageWithCode(std::string_view code) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (code == kLanguages[i].code) return static_cast<int>(i);
    return -1;
}

std::string languageCodes() {
    std::string codes;
    for (const LanguageWords& w : kLanguages) {
        if (!codes.empty()) codes.append(" or ");
        codes.append(w.code);
    }
    return codes;
}

int languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first variable that is set and not empty decides, as for any
    // program's messages.
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') continue;
        // A set value decides even when it is not Japanese: LC_MESSAGES "C" gives English although
        // LANG is "ja_JP".
        return startsWith(value, "ja") ? kJapanese : kEnglish;
    }
    return kEnglish;
}

const char* shownTuneTitle(const char* storedTitle) {
    // Japanese returns the stored title unchanged; other languages look it up by exact match.
    if (storedTitle == nullptr || shown == kJapanese) return storedTitle;
    for (std::size_t t = 0; t < kTunes.size(); ++t)
        if (std::strcmp(storedTitle, kTunes[t].title) == 0) return currentWords().tuneTitles[t];
    return storedTitle;
}
