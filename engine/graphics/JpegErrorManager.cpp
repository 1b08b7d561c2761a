#include "engine/graphics/JpegErrorManager.h"

#include "engine/base/iLogManager.h"

#include <jerror.h>

namespace {

sJpegErrorManager& managerOf(j_common_ptr info) { return *reinterpret_cast<sJpegErrorManager*>(info->err); }

void onErrorExit(j_common_ptr info)
{
    sJpegErrorManager& error = managerOf(info);
    (*info->err->format_message)(info, error.message);
    std::longjmp(error.jump, 1);
}

void onEmitMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        (*info->err->error_exit)(info);
    managerOf(info).standardEmit(info, level);
}

// The log line is made and gone before control returns to libjpeg; nothing may be thrown into it.
void onOutputMessage(j_common_ptr info) noexcept
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    try {
        writeLogLine("game", eLogLevel::Warning, RBS::String("JPEG warning: ") + RBS::String(text));
    } catch (...) {
    }
}

} // namespace

jpeg_error_mgr* sJpegErrorManager::init()
{
    jpeg_std_error(&manager);
    standardEmit = manager.emit_message;
    manager.error_exit = &onErrorExit;
    manager.emit_message = &onEmitMessage;
    manager.output_message = &onOutputMessage;
    message[0] = '\0';
    return &manager;
}
