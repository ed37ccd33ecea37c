#pragma once
// The buttons that use a macro: assignments of the macro functions (a macro or a gun file) whose
// macroname names it, in the live configuration (all five slots) and in every profile file of the
// profile directory (the slots' files and those of the profile list). Profile files are found by
// their names through profileFilePath and read through the program's own reader, which screens
// them; a file that fails is left alone. The functions below walk the same assignments.

#include <QSet>
#include <QString>
#include <QStringList>

// True when any such assignment names the macro.
bool isMacroAssigned(const QString& name);

// Every name such an assignment holds, whether or not a macro of that name exists: the names a
// new macro must not take, lest it reach a button nobody gave it. One walk over the profile
// directory.
QSet<QString> assignedMacroNames();

// Gives every such assignment that names oldName the name newName: in liveConfig, and in each
// profile file only the keys "PROFILE/BUTTON_INFO_<b>_macroname" that hold oldName. Returns the
// number of assignments changed in liveConfig; the paths of profile files that needed the change
// but could not be written are added to `unwritten`.
int renameMacroAssignments(const QString& oldName, const QString& newName, QStringList* unwritten = nullptr);

// For a macro about to be deleted: every such assignment that names it becomes, whole, what the
// default profile (makeDefaultProfile) holds for that entry, in liveConfig and in each profile
// file (all the keys of that entry, none else). savedConfig is left alone, so the next apply
// sends the entries. Returns the number of assignments changed in liveConfig; the paths of
// profile files that needed the change but could not be written are added to `unwritten` (their
// buttons still name the macro, so the caller keeps it).
int resetMacroAssignments(const QString& name, QStringList* unwritten = nullptr);
