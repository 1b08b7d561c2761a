#include "engine/os/Thread.h"

#include "engine/os/CrashHandler.h"

#include <memory>

cThread::cThread(Function* function, void* argument)
    : m_thread([owned = std::unique_ptr<Function>(function), argument] {
          // A fault in this thread is reported on a stack of its own, as one in the main thread.
          const os::cAlternateSignalStack signalStack;
          if (owned)
              owned->invoke(argument);
      })
{
}

cThread::~cThread()
{
    if (m_thread.joinable())
        m_thread.detach();
}

void cThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}
