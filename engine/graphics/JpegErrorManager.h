#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg's standard error manager with its exits replaced, so that no libjpeg error ends the
// program and no exception crosses libjpeg. An error formats its message into `message` and
// long-jumps to `jump`, which every call into libjpeg sets first with setjmp in a frame that holds
// no object with a destructor; the caller then throws from ordinary code. Warnings are logged to
// "game" as "JPEG warning: " + message, the first one of an image only. A premature end of the
// data counts as an error: a truncated file never decodes as a partly grey image.
struct sJpegErrorManager
{
    jpeg_error_mgr manager; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    void (*standardEmit)(j_common_ptr, int);

    // Resets the manager; the result goes into the `err` field of a structure before its
    // jpeg_create_compress or jpeg_create_decompress.
    jpeg_error_mgr* init();
    // Ends the libjpeg call in progress as an error with this message (from a libjpeg callback).
    [[noreturn]] static void fail(j_common_ptr info, const char* message);
};
