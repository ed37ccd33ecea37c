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
    ReplacementWritten,   // a write whose result would be refused: the program's keys, written
                          // anew beside the file, are ready to take its place
    UserFileSetAside,     // the file as it was also lies under its set-aside name (still at its path)
    PathTaken,            // the written file has taken the path by one rename (the write is done)
    FileRemoved,          // a file the program removes is gone
};

using FileStepObserver = std::function<void(FileStep step, const QString& path)>;

// Sets the observer (an empty one ends the observing). Not while a write runs.
void setFileStepObserver(FileStepObserver observer);
// Tells the observer, if any, that the file at `path` has passed `step`.
void passFileStep(FileStep step, const QString& path);
