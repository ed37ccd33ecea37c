#pragma once
// Shipped files, the configuration and the pictures in the application directory, change only when
// the program is installed anew. Building or laying out the window reads them hundreds of times
// within a few milliseconds (every skinned widget asks for its font and its pictures), and the
// stat call that tells whether a file changed is most of what such a read costs.
//
// While a SteadyShippedFiles lives on a thread, shippedFileStamp() takes each path's stamp once
// and gives that stamp again; outside one it takes the stamp at every call, like fileStamp().
// Scopes nest; the stamps are forgotten when the outermost one ends.

#include "storage/filestamp.h"

class SteadyShippedFiles {
public:
    SteadyShippedFiles();
    ~SteadyShippedFiles();
    SteadyShippedFiles(const SteadyShippedFiles&) = delete;
    SteadyShippedFiles& operator=(const SteadyShippedFiles&) = delete;
};

FileStamp shippedFileStamp(const QString& path);
