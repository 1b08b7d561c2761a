/*
 * Turns libjpeg's errors into a long jump and its warnings into log lines. init installs the
 * callbacks; onErrorExit formats the text for fail, which stores it and jumps, while warnings pass
 * through the saved standard function to onOutputMessage.
 */
#include "engine/graphics/JpegErrorManager.h"

#include "engine/graphics/LogFromCallback.h"

#include <jerror.h>

namespace {

sJpegErrorManager& managerOf(j_common_ptr info) { return *reinterpret_cast<sJpegErrorManager*>(info->err); }

void onErrorExit(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    sJpegErrorManager::fail(info, text);
}

void onEmitMessage(j_common_ptr info, int level)
{
    // libjpeg treats this as a mere warning; error_exit jumps away, so the call below is not
    // reached for it.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        (*info->err->error_exit)(info);
    managerOf(info).standardEmit(info, level);
}

void onOutputMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    logFromCallback(eLogLevel::Warning, "JPEG warning: ", text);
}

} // namespace

void sJpegErrorManager::fail(j_common_ptr info, const char* message)
{
    sJpegErrorManager& error = managerOf(info);
    std::snprintf(error.message, sizeof error.message, "%s", message);
    std::longjmp(error.jump, 1);
}

jpeg_error_mgr* sJpegErrorManager::init()
{
    jpeg_std_error(&manager);
    // Saved before the field is replaced, or onEmitMessage would call itself endlessly.
    standardEmit = manager.emit_message;
    manager.error_exit = &onErrorExit;
    manager.emit_message = &onEmitMessage;
    manager.output_message = &onOutputMessage;
    message[0] = '\0';
    return &manager;
}
