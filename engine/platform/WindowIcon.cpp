/*
 * Decodes a picture file into 32-bit texels and hands them to the window as its icon; each failure
 * handled here ends in one warning line and a false result.
 */
#include "engine/platform/WindowIcon.h"

#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"
#include "engine/graphics/ImageDecoder.h"
#include "engine/os/Window.h"

bool loadWindowIcon(os::cWindow& window, const RBS::String& fileName)
{
    // Stands for a decodeFile that returns false without throwing; the later assignments replace
    // it, so the log line names the step that failed.
    RBS::String problem = "not a picture";
    try
    {
        cImageDecoder decoder(false, false);
        sTextureSize imageSize;
        sTextureSize textureSize;
        if (decoder.decodeFile(fileName, TEXTURE_LOAD_FORMAT_A8R8G8B8, imageSize, textureSize))
        {
            const cTexelBuffer& texels = decoder.getTexels();
            if (window.setIcon(texels.getWidth(), texels.getHeight(), texels.getData()))
                return true;
            problem = "the system refused it";
        }
    }
    catch (const Debug::Exception& error)
    {
        problem = error.getMessage();
    }
    writeLogLine("game", eLogLevel::Warning, RBS::format("  no window icon from '%1%': %2%", fileName, problem));
    return false;
}
