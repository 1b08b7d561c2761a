#pragma once

#include "engine/base/iFile.h"

// Opens the name through the file manager, patient with files another program holds for a moment:
// up to kFileAttempts attempts, a pause of kRetryDelayMs after each failed one (RetryPause.h). A
// missing file is not waited for unless it is to be written: null at once. Null when every attempt
// failed or no file manager exists; exceptions of the attempts are swallowed, the last one's message
// kept in *failure when given. The caller owns the file.
iFile* openFileWithRetries(const RBS::String& name, eFileMode mode, RBS::String* failure = nullptr);
