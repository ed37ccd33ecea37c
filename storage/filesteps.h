#pragma once
// The steps at which a write or a removal of one of the program's own files may be cut short,
// announced as they pass, with the path of the file the write or removal is for. A test sets an observer to copy the settings folder as a kill at that
// step would leave it; the program itself sets none, and a step costs a check of a flag then.
// The observer runs on the thread that writes, inside the write, and must not write the files.

#include <QString>

#include <functional>

enum class FileStep {
    WorkingCopyWritten,   // the working copy beside the file holds the write; the file is as it was
    WorkingCopyMeasured,  // the working copy has been read back and judged
    ReplacementWritten,   // a file that replaces the one at the path is ready beside it: the
                          // program's keys written anew (a write whose result would be refused),
                          // a refused slot file's profile, or a refused Config.ini's or
                          // LangConfig.ini's copy of the shipped file
    UserFileSetAside,     // what stood at the path also lies under its set-aside name and still
                          // stands at the path; a directory, or what could not be given a second
                          // name, has been renamed there, and the path is empty until the next step
    PathTaken,            // the written file has taken the path by one rename (the write is done)
    FileRemoved,          // a file the program removes is gone
};

using FileStepObserver = std::function<void(FileStep step, const QString& path)>;

// Sets the observer (an empty one ends the observing). Not while a write runs.
void setFileStepObserver(FileStepObserver observer);
// Tells the observer, if any, that the file at `path` has passed `step`.
void passFileStep(FileStep step, const QString& path);
