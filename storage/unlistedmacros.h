#pragma once
// Macro files the macro list does not name, put into it at the start.
//
// The window knows a macro only through the MACRO_LIST group of the per-user Config.ini, while
// buttons play a macro by its file in MacroDB. A file the list lost (Config.ini replaced by the
// shipped file, a kill between a new macro's file and its list entry, a Config.ini restored from
// an older copy or edited by hand) would be out of the user's reach: not shown, not editable, not
// removable, and an import of its name refused as existing. So the start lists every such file
// again.
//
// A macro file here is an entry of the macro directory (a real directory, not a symbolic link)
// named "<name>.MSMACRO" exactly, whose name passes the file-name rule for a stored name and gives
// back the entry's own bytes when encoded (a name that is not valid in the file system's encoding
// is left out), and which is a regular file. It is never opened. A file counts as listed when a
// list entry is its name, or when the file of a list entry's name is that very file (device and
// inode, so that a file system that ignores letter case or normalises names never gets one file
// listed twice).
//
// The unlisted files take the free entries in order, as a new macro would, sorted by name
// (case-sensitive), until the 50 entries are used; the rest stay unlisted, with one warning. All
// of them are written in one write of Config.ini, or none; nothing is written when every file is
// listed. A Config.ini that fails the screen holds the user's list and is left alone.

// Lists the unlisted macro files as described above. Called by the start once Config.ini was
// repaired, before anything reads the list.
void listUnlistedMacroFiles();
