#!/bin/sh
# Writes the manual page quillspire.6 from the game's own --help (which
# options there are, in its order) and the README's option tables (what each
# one does, at length).
#   tools/man_page.sh GAME README VERSION DATE OUT
set -eu
game=$1 readme=$2 version=$3 date=$4 out=$5

"$game" --help > "$out.help"
awk -v version="$version" -v date="$date" '
  # roff-safe text: backslashes, hyphens, a leading dot or quote; markdown
  # code spans and links become plain words.
  function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    gsub(/\[([^]]*)\]\(#[^)]*\)/, "&", s)
    while (match(s, /\[[^]]*\]\(#[^)]*\)/)) {
      link = substr(s, RSTART, RLENGTH); sub(/\]\(#[^)]*\)$/, "", link); sub(/^\[/, "", link)
      s = substr(s, 1, RSTART - 1) link substr(s, RSTART + RLENGTH)
    }
    gsub(/`/, "", s)
    gsub(/\*\*/, "", s)
    sub(/^[.\047]/, "\\\\\\&&", s)
    return s
  }
  FNR == NR {
    # the README: rows of the tables under "Command-line options"
    if ($0 ~ /^## /) inOptions = ($0 ~ /^## Command-line options/)
    if (inOptions && $0 ~ /^\| `--/) {
      n = split($0, cell, "|")
      head = cell[2]; gsub(/^ *`|` *$/, "", head)
      what = cell[3]; for (i = 4; i < n; ++i) what = what "|" cell[i]
      gsub(/^ +| +$/, "", what)
      split(head, w, " "); name = w[1]
      usage[name] = head; text[name] = what
    }
    next
  }
  # the --help text: "  --name VALUE   what it does" and continuation lines
  /^  --/ {
    name = $1; order[++count] = name
    line = $0; sub(/^  /, "", line)
    if (match(line, /  +/)) { helpUsage[name] = substr(line, 1, RSTART - 1); helpText[name] = substr(line, RSTART + RLENGTH) }
    else { helpUsage[name] = line; helpText[name] = "" }
    next
  }
  /^      / && count > 0 { l = $0; gsub(/^ +/, "", l); helpText[order[count]] = helpText[order[count]] " " l }
  END {
    print ".TH QUILLSPIRE 6 \"" date "\" \"Quillspire " version "\" \"Games\""
    print ".SH NAME"
    print "quillspire \\- a bullet\\-hell shooting game"
    print ".SH SYNOPSIS"
    print ".B quillspire"
    print "[\\fIoptions\\fR]"
    print ".br"
    print ".B quillspire"
    print "\\fIREPLAY\\fR"
    print ".SH DESCRIPTION"
    print "You fly Duzu, an artificial intelligence given a small ship, through twelve"
    print "stages inside computer networks, deleting viruses and rogue programs."
    print "Enemies fly in on fixed timelines and fire dense bullet patterns; every"
    print "stage ends with a boss whose life is split into named attack phases."
    print ".PP"
    print "Arrow keys move, Z fires (hold), X bombs, Shift or C moves fast, Alt+Enter"
    print "toggles full screen. A game controller works too."
    print ".PP"
    print "A lone argument that is a replay file plays it back, as \\fB\\-\\-input\\fR does."
    print ".SH OPTIONS"
    for (i = 1; i <= count; ++i) {
      name = order[i]
      print ".TP"
      print "\\fB" roff(name in usage ? usage[name] : helpUsage[name]) "\\fR"
      print roff(name in text ? text[name] : helpText[name])
    }
    print ".SH FILES"
    print ".TP"
    print ".I ~/.config/quillspire/settings.ini"
    print "the settings and the stages a campaign has reached (\\fB$XDG_CONFIG_HOME\\fR when set)"
    print ".TP"
    print ".I ~/.local/share/quillspire/"
    print "the replays of the last runs (\\fB$XDG_DATA_HOME\\fR when set)"
    print ".TP"
    print ".I /usr/share/games/quillspire/"
    print "the pictures, sounds, tunes and story of the game"
    print ".SH EXIT STATUS"
    print "0 after the title\\(aqs last entry or \\fB\\-\\-frames\\fR; 255 when the window was"
    print "closed or the program got SIGINT or SIGTERM; 2 for a bad command line, input"
    print "script or data folder; 1 when a screenshot was not saved."
  }
' "$readme" "$out.help" > "$out.tmp"
rm -f "$out.help"
mv "$out.tmp" "$out"
