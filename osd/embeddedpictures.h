#pragma once
// The OSD's pictures as compiled into the program (the source is generated at build time from
// the rendered BMP files by embed.cmake).

#include <cstddef>

struct EmbeddedPicture {
    int id;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;
